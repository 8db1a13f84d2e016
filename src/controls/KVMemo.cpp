/*
 * Extends the platform memo with a refused state, text written back from lists, and help hooks.
 * Loaded records the form's colour, hint and ShowHint in FNormal. ShowError swaps in the error
 * colour and message and clears FValid, and the next DoEnter puts the recorded values back through
 * RestoreNormalState. ButtonClick and Help hand OnPullDown or OnHelp a callback from
 * SetTextCallback, which writes a chosen value back by replacing the whole text or inserting at
 * the caret.
 */
#include "controls/KVMemo.h"

#include "controls/ControlOptions.h"
#include "platform/app/Application.h"
#include "platform/app/Beep.h"
#include "platform/app/VirtualKeys.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/controls/ControlView.h"
#include "text/boxes/ControlHelp.h"
#include "text/boxes/MessageBoxes.h"
#include "text/boxes/MessageSwitch.h"

#include <algorithm>

namespace kv {

KV_REGISTER(TKVCustomMemo) {}

namespace {

// A list passes exactly two line feeds to mean "keep the text": both list callbacks return without
// touching the memo for it.
bool IsLeaveUnchanged(const String& text) { return text == u"\n\n"; }

}  // namespace

TKVCustomMemo::TKVCustomMemo(TComponent* owner) : TCustomMemo(owner) {
  SetSetTextMode(stmReplace);
}

void TKVCustomMemo::Loaded() {
  TCustomMemo::Loaded();
  // Taken after the base Loaded, so the recorded normal values are the ones read from the form.
  FNormal.Capture(*this);
  // The old bitmap font is not on every system: a bold one becomes Arial.
  if (Font().Name() == u"MS Sans Serif" && Font().Style().Contains(TFontStyle::fsBold)) Font().SetName(u"Arial");
}

void TKVCustomMemo::RestoreNormalState() {
  FNormal.Restore(*this);
  FValid = true;
}

void TKVCustomMemo::SetNormalHint(const String& text) { FNormal.SetHint(*this, text); }
void TKVCustomMemo::SetNormalColor(TColor color) { FNormal.SetColor(*this, color); }

String TKVCustomMemo::GetErrorMessage() { return String(); }
TColor TKVCustomMemo::GetErrorColor() { return TColor(255); }
TSetTextMode TKVCustomMemo::GetSetTextMode() { return stmReplace; }
void TKVCustomMemo::SetSetTextMode(TSetTextMode) {}
uint8_t TKVCustomMemo::GetValueKind() { return 0; }
String TKVCustomMemo::GetFieldCaption() { return String(); }
bool TKVCustomMemo::GetRequired() { return false; }
String TKVCustomMemo::GetDisplayText() { return Text(); }

void TKVCustomMemo::SetDisplayStyle(TDisplayStyle value) {
  if (FDisplayStyle == value) return;
  FDisplayStyle = value;
  Invalidate();
}

bool TKVCustomMemo::CheckNotBlank(bool showMessages) {
  if (!IsBlank(Text())) return true;
  if (showMessages) {
    TMessagesEnabledScope messages(true);
    ShowErrorId(2737);
    // Focus is only moved to a visible memo; a hidden blank one still reports false.
    if (Visible()) FocusControlInView(this);
  }
  return false;
}

void TKVCustomMemo::ShowError() {
  MessageBeep();
  FValid = false;
  FNormal.ShowRefused(*this, GetErrorColor(), GetErrorMessage());
  Invalidate();
}

void TKVCustomMemo::ReplaceTextFromList(TObject*, const String& newText, const String& textPrefix) {
  if (ReadOnly() || IsLeaveUnchanged(newText)) return;
  String text = newText;
  if (!IsBlank(textPrefix) && !IsBlank(newText) && newText.find(textPrefix) != String::npos)
    text = textPrefix + newText;
  const String old = Text();
  SetText(text);
  // Modified is set from this change alone: picking the current text again sets it false.
  SetModified(text != old);
  // The whole new text ends selected, so typing replaces it.
  SelectAll();
}

void TKVCustomMemo::InsertTextFromList(TObject*, const String& newText, const String&) {
  if (ReadOnly() || IsLeaveUnchanged(newText)) return;
  // Focus is taken before the blank check, so even a blank pick moves focus to the memo.
  if (CanFocus() && !Focused()) SetFocus();
  if (IsBlank(newText)) return;
  // Line breaks stay: a memo holds lines.
  String inserted = newText;
  // Other control characters become spaces, e.g. "a\tb" goes in as "a b", at the current
  // selection.
  std::replace_if(inserted.begin(), inserted.end(), [](char16_t c) { return c < 32 && c != u'\r' && c != u'\n'; }, u' ');
  SetSelText(inserted);
}

TSetTextEvent TKVCustomMemo::SetTextCallback() {
  // Both callbacks capture this, so they must not be called once the memo is gone.
  if (GetSetTextMode() == stmInsert)
    return [this](TObject* sender, const String& text, const String& prefix) { InsertTextFromList(sender, text, prefix); };
  return [this](TObject* sender, const String& text, const String& prefix) { ReplaceTextFromList(sender, text, prefix); };
}

void TKVCustomMemo::ButtonClick(int x, int y, int w, int h) {
  if (ReadOnly()) return;
  if (CanFocus() && !Focused()) SetFocus();
  Application.ProcessMessages();
  if (OnPullDown) {
    const TKVEditPullDownEvent handler = OnPullDown;
    handler(this, SetTextCallback(), Text(), x, y, w, h);
  } else {
    Help();
  }
}

void TKVCustomMemo::Help() {
  // The help context of the topmost parent is zeroed while help runs and restored afterwards, on
  // the exception path as well.
  TControl* top = this;
  while (top->Parent()) top = top->Parent();
  const int32_t saved = top->HelpContext();
  top->SetHelpContext(0);
  try {
    // A read-only memo, or one without OnHelp, falls back to its hint; with no hint nothing is
    // shown.
    if (!ReadOnly() && OnHelp) {
      const TKVEditHelpEvent handler = OnHelp;
      handler(this, SetTextCallback(), Text());
    } else if (!IsBlank(Hint())) {
      ShowControlHelp(this);
    }
  } catch (...) {
    top->SetHelpContext(saved);
    throw;
  }
  top->SetHelpContext(saved);
}

void TKVCustomMemo::EditKeyDown(uint16_t& key, TShiftState shift) {
  if (key == VK_F1 && !IsBlank(Hint())) {
    HandleHelpKey(this, key);
    // Zeroing the key keeps the base memo from handling F1 again; without a hint F1 goes to the
    // base.
    key = 0;
    return;
  }
  TCustomMemo::EditKeyDown(key, shift);
}

void TKVCustomMemo::DoEnter() {
  // Only a refused memo has anything to put back.
  if (!FValid) RestoreNormalState();
  TCustomMemo::DoEnter();
  Invalidate();
}

void TKVCustomMemo::DoExit() {
  // Valid stays as the last check left it: a refused memo is put back when it is entered again.
  TCustomMemo::DoExit();
  Invalidate();
}

void TKVCustomMemo::HintShow(TMessage& message) {
  // While the hint switch is off, the request is refused and the base never sees it.
  if (RefuseHintWhileSwitchedOff(message)) return;
  TCustomMemo::HintShow(message);
}

void TKVCustomMemo::ParentShowHintChanged() {
  TCustomMemo::ParentShowHintChanged();
  // FNormal is notified only after the base has applied the parent's ShowHint.
  FNormal.ShowHintChanged(*this);
}

}  // namespace kv
