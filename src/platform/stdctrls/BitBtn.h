// Buttons with a picture: the bitmap button (a push button with a glyph, or one of the standard
// kinds, OK, Cancel, Help and so on, each with its caption, picture and modal result) and the speed
// button (a windowless button for tool bars that can stay down, alone or one of a group).
#pragma once

#include "platform/controls/GraphicControl.h"
#include "platform/graphics/Bitmap.h"
#include "platform/stdctrls/Buttons.h"

#include <memory>

namespace kv {

class TStream;

// Where a button's glyph and caption go. The glyph strip holds NumGlyphs pictures side by side:
// up, disabled, pressed, down (the missing ones are made from the first).
struct TButtonGlyphLayout {
  TButtonLayout Layout = blGlyphLeft;
  int Margin = -1;   // -1: glyph and caption centred together
  int Spacing = 4;   // between glyph and caption; -1: centred in the room left
};

// Draws glyph and caption inside rect for a button in state.
void DrawButtonGlyphAndCaption(TCanvas& canvas, const TRect& rect, const TBitmap* glyph, int numGlyphs,
                               StringView caption, const TButtonGlyphLayout& layout, TButtonState state);

class TBitBtn : public TButton {
  KV_CLASS(TBitBtn, TButton)
 public:
  explicit TBitBtn(TComponent* owner);
  ~TBitBtn() override;

  // Setting a kind other than bkCustom sets Caption (unless loading a caption of its own),
  // ModalResult, Default and Cancel to the kind's.
  TBitBtnKind Kind() const { return FKind; }
  void SetKind(TBitBtnKind value);
  TBitmap& Glyph() { return *FGlyph; }
  const TBitmap& Glyph() const { return *FGlyph; }
  void SetGlyph(const TBitmap& value);
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int value);
  TButtonLayout Layout() const { return FLayout.Layout; }
  void SetLayout(TButtonLayout value);
  int Margin() const { return FLayout.Margin; }
  void SetMargin(int value);
  int Spacing() const { return FLayout.Spacing; }
  void SetSpacing(int value);

 protected:
  void Paint() override;

 private:
  friend struct KvDeclare_TBitBtn;
  void ReadGlyph(TStream& stream);
  void WriteGlyph(TStream& stream) const;
  // The glyph drawn: the user's, or the kind's built-in one.
  const TBitmap* ShownGlyph() const;
  TBitBtnKind FKind = bkCustom;
  std::unique_ptr<TBitmap> FGlyph;
  mutable std::unique_ptr<TBitmap> FKindGlyph;
  int FNumGlyphs = 1;
  TButtonGlyphLayout FLayout;
};

class TSpeedButton : public TGraphicControl {
  KV_CLASS(TSpeedButton, TGraphicControl)
 public:
  explicit TSpeedButton(TComponent* owner);
  ~TSpeedButton() override;

  // Buttons of the same parent and the same non-zero GroupIndex: one of them is down at a time.
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int value);
  bool Down() const { return FDown; }
  void SetDown(bool value);
  // A group may have none of its buttons down.
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool value);
  TBitmap& Glyph() { return *FGlyph; }
  const TBitmap& Glyph() const { return *FGlyph; }
  void SetGlyph(const TBitmap& value);
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int value);
  TButtonLayout Layout() const { return FLayout.Layout; }
  void SetLayout(TButtonLayout value);
  int Margin() const { return FLayout.Margin; }
  void SetMargin(int value);
  int Spacing() const { return FLayout.Spacing; }
  void SetSpacing(int value);
  // The state drawn: up, disabled, pressed (bsDown while the mouse holds it), down (bsExclusive).
  TButtonState State() const;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseEnter() override;
  void MouseLeave() override;

 private:
  friend struct KvDeclare_TSpeedButton;
  void ReadGlyph(TStream& stream);
  void WriteGlyph(TStream& stream) const;
  void UpdateGroup();
  std::unique_ptr<TBitmap> FGlyph;
  int FNumGlyphs = 1;
  TButtonGlyphLayout FLayout;
  int FGroupIndex = 0;
  bool FDown = false;
  bool FAllowAllUp = false;
  bool FFlat = false;
  bool FPressed = false;
  bool FMouseInside = false;
};

}  // namespace kv
