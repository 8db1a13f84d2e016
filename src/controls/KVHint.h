// The markup hint window: hints pass through the hint-text hook (TranslateTextProc), so a control
// hint reference ("@$" and a field's id) shows the field's current hint, and a hint holding "!" is
// measured and drawn as inline markup with its link codes removed. The KVHint unit makes it the
// application's hint window class at start-up.
#pragma once

#include "platform/controls/HintWindow.h"

namespace kv {

// Shows hints as inline markup. ActivateHint is the platform's: the rectangle comes from
// CalcHintRect, the text is translated again when painted.
class TKVHintWindow : public THintWindow {
  KV_CLASS(TKVHintWindow, THintWindow)
 public:
  using THintWindow::THintWindow;

  // The size of the translated hint. A markup hint is measured without its links (RemoveHintLinks)
  // on one line; one
  // wider than half of maxWidth is measured again wrapped at that half (rounded to even). Room for
  // the frame and margins: 6 pixels in width, 2 in height. A plain hint is measured by the
  // platform.
  TRect CalcHintRect(int maxWidth, const String& hint, void* data) override;

 protected:
  // Translates the window text (and keeps the translation as the text), then draws it without
  // links (RemoveHintLinks) as markup, wrapped at the client width, 2 pixels in from the left and the top.
  void Paint() override;
};

// The hint text as the window measures and draws it: RemoveMarkupLinks, except that the "¤" ending
// the parameter of a colour, background, size or font code ("!C255¤") is kept as that code's end
// rather than taken for the start of a hidden section, so such codes still work in hints.
String RemoveHintLinks(StringView text);

// Half of a maximum hint width, rounded to the nearest integer with halves going to the even one.
int HalfHintWidth(int maxWidth);

// Start-up of the KVHint unit: TKVHintWindow becomes Application.HintWindowClass; shutdown puts the
// previous class back.
void InitializeKVHintUnit();
void FinalizeKVHintUnit();

}  // namespace kv
