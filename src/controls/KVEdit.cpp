/*
 * Implements the edit's properties, the neutral value queries, the frame button's geometry and
 * painting, the exit check and the drawing of the value while unfocused. Loaded captures the
 * normal state into FNormal. The exit check sets FValid, and a refusal shows the refused state
 * through ShowInvalidState, which RestoreNormalState undoes from that snapshot. While unfocused,
 * Paint hands drawing to PaintValue, which uses the lookup when it draws its items and otherwise
 * draws a glyph and text.
 */
#include "controls/KVEdit.h"

#include "controls/ControlOptions.h"
#include "controls/EditButton.h"
#include "lookups/CustomLookUp.h"
#include "platform/app/Beep.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/rtl/StringTable.h"
#include "text/markup/MarkupDraw.h"
#include "text/plain/TranslateText.h"

#include <algorithm>

namespace kv {

KV_REGISTER(TCustomKVEdit) {}

namespace {

bool HasControlChars(const String& text) {
  // Any UTF-16 unit below 32 counts, so tab, CR and LF are control characters too.
  return std::any_of(text.begin(), text.end(), [](char16_t c) { return c < 32; });
}

}  // namespace

TCustomKVEdit::TCustomKVEdit(TComponent* owner) : TCustomEdit(owner) {
  FControlStyle.Exclude(csSetCaption);
  // A virtual call in the constructor resolves to this class's own empty setter, never a
  // descendant's.
  SetSetTextMode(stmReplace);
}

TCustomKVEdit::~TCustomKVEdit() = default;

TComponent* TCustomKVEdit::LinkedComponent() const { return FLinkedComponent.Get(); }
void TCustomKVEdit::SetLinkedComponent(TComponent* value) { FLinkedComponent = value; }

void TCustomKVEdit::SetDisplayStyle(TDisplayStyle value) {
  // An equal value returns before Invalidate, so repeated assignment costs no repaint.
  if (FDisplayStyle == value) return;
  FDisplayStyle = value;
  Invalidate();
}

void TCustomKVEdit::SetAlignment(TAlignment value) {
  if (FAlignment == value) return;
  FAlignment = value;
  Invalidate();
}

void TCustomKVEdit::SetPictureWidth(int32_t value) {
  if (FPictureWidth == value) return;
  FPictureWidth = value;
  Invalidate();
}

TCustomLookUp* TCustomKVEdit::LookUp() const { return FLookUp.Get(); }

void TCustomKVEdit::SetLookUp(TCustomLookUp* value) {
  if (FLookUp.Get() == value) return;
  // The old lookup drops this edit before the new one adds it, so through this property the edit
  // is a client of at most one lookup.
  if (TCustomLookUp* old = FLookUp.Get()) old->RemoveClient(this);
  FLookUp = value;
  if (value) value->AddClient(this);
  Invalidate();
}

void TCustomKVEdit::Loaded() {
  TCustomEdit::Loaded();
  // Captured after inherited loading, so the snapshot holds the streamed values that a refused
  // state is later restored to.
  FNormal.Capture(*this);
}

// Normal and refused state --------------------------------------------------------------------------

void TCustomKVEdit::RestoreNormalState() {
  FNormal.Restore(*this);
  // Valid again without a check; the next exit check decides anew.
  FValid = true;
}

void TCustomKVEdit::SetNormalHint(const String& text) { FNormal.SetHint(*this, text); }
void TCustomKVEdit::SetNormalColor(TColor color) { FNormal.SetColor(*this, color); }

// Colour and message come from the virtual queries, so a data-aware descendant decides them.
void TCustomKVEdit::ShowInvalidState() { FNormal.ShowRefused(*this, GetErrorColor(), GetErrorMessage()); }

void TCustomKVEdit::ParentShowHintChanged() {
  TCustomEdit::ParentShowHintChanged();
  FNormal.ShowHintChanged(*this);
}

void TCustomKVEdit::HintShow(TMessage& message) {
  if (RefuseHintWhileSwitchedOff(message)) return;
  TCustomEdit::HintShow(message);
}

// Value queries -------------------------------------------------------------------------------------

String TCustomKVEdit::GetErrorMessage() { return String(); }
TColor TCustomKVEdit::GetErrorColor() { return TColor(255); }
TBtnStyleAll TCustomKVEdit::GetButtonStyle() { return btnsNo; }
TTextBoolValues TCustomKVEdit::GetBooleanTexts() { return {LoadStr(3032), LoadStr(3031)}; }
TCustomLookUp* TCustomKVEdit::GetLookUp() { return FLookUp.Get(); }
uint8_t TCustomKVEdit::GetValueKind() { return 0; }
String TCustomKVEdit::GetFieldCaption() { return String(); }
bool TCustomKVEdit::GetRequired() { return false; }
TSetTextMode TCustomKVEdit::GetSetTextMode() { return stmReplace; }
void TCustomKVEdit::SetSetTextMode(TSetTextMode) {}
TReturnStr TCustomKVEdit::GetLookUpReturnStr() { return rsCaption; }
void TCustomKVEdit::SetLookUpReturnStr(TReturnStr) {}
String TCustomKVEdit::GetDisplayText() { return Text(); }
bool TCustomKVEdit::GetDontExitIfWrongData() { return false; }

// A read-only edit beeps instead of firing OnUpClick, but OnAfterUpDownClick fires either way.
void TCustomKVEdit::SpinUp() {
  if (ReadOnly()) {
    MessageBeep();
  } else {
    FireEvent(OnUpClick, this);
  }
  FireEvent(OnAfterUpDownClick, this);
}

void TCustomKVEdit::SpinDown() {
  if (ReadOnly()) {
    MessageBeep();
  } else {
    FireEvent(OnDownClick, this);
  }
  FireEvent(OnAfterUpDownClick, this);
}

TBitmap* TCustomKVEdit::GetEditGlyph() {
  TBitmap* glyph = nullptr;
  bool useDefault = true;
  if (OnGetGlyph) {
    // The handler is copied before the call, so the call still runs even if the handler reassigns
    // OnGetGlyph.
    const TGetGlyphEvent handler = OnGetGlyph;
    handler(this, glyph, useDefault);
    // A handler that clears useDefault decides the result, even a null glyph; otherwise the lookup
    // item named by the text supplies it.
    if (!useDefault) return glyph;
  }
  TCustomLookUp* lookUp = GetLookUp();
  if (!lookUp) return nullptr;
  // Always by caption here, unlike GetLookUpItemIndex, which follows GetLookUpReturnStr.
  TCustomLookUpItem* item = lookUp->GetItem(lookUp->IndexOfCaption(Text()));
  return item ? item->GetLookUpGlyph() : nullptr;
}

TObject* TCustomKVEdit::GetEditPicture() {
  TBitmap* picture = nullptr;
  bool useDefault = true;
  // The same pattern as GetEditGlyph, with OnGetPicture and the item's picture.
  if (OnGetPicture) {
    const TGetGlyphEvent handler = OnGetPicture;
    handler(this, picture, useDefault);
    if (!useDefault) return picture;
  }
  TCustomLookUp* lookUp = GetLookUp();
  if (!lookUp) return nullptr;
  TCustomLookUpItem* item = lookUp->GetItem(lookUp->IndexOfCaption(Text()));
  return item ? item->GetPicture() : nullptr;
}

int32_t TCustomKVEdit::GetLookUpItemIndex() {
  TCustomLookUp* lookUp = GetLookUp();
  if (!lookUp) return -1;
  // Chooses which item text the edit's text is matched against; with rsIdStr, for example, the
  // text is taken as an id string, and any value not listed falls to IndexOfIdText.
  switch (GetLookUpReturnStr()) {
    case rsCaption: return lookUp->IndexOfCaption(Text());
    case rsIdStr: return lookUp->IndexOfIdStr(Text());
    case rsHint: return lookUp->IndexOfHint(Text());
    default: return lookUp->IndexOfIdText(Text());
  }
}

// The button -------------------------------------------------------------------------------------

bool TCustomKVEdit::HasButton() { return !ReadOnly() && GetButtonStyle() != btnsNo; }

TRect TCustomKVEdit::ButtonRect() const { return EditButtonRect(Width(), Height(), BorderStyle() == bsSingle); }

void TCustomKVEdit::NCCalcSize(TRect& r) {
  TCustomEdit::NCCalcSize(r);
  // The button's width comes off the client area so the text never runs under it; max keeps Right
  // from passing Left when the edit is narrower than the button.
  if (HasButton()) r.Right = std::max(r.Left, r.Right - EditButtonWidth);
}

void TCustomKVEdit::NCPaint(TCanvas& canvas) {
  TCustomEdit::NCPaint(canvas);
  if (!HasButton()) return;
  // Drawn after the inherited frame, so the button lies on top of it.
  DrawEditButton(canvas, ButtonRect(), GetButtonStyle(), BorderStyle() != bsSingle, IsEnabledInParents(),
                 FButtonState);
}

intptr_t TCustomKVEdit::NCHitTest(TPoint screenPos) {
  const TRect inset = ClientInWindow();
  const TPoint origin = ClientOrigin();
  // A screen point becomes a window point by subtracting the client origin and adding the client's
  // inset; origin (100,50), inset (2,2) and screen (180,60) give (82,12).
  const TPoint p{screenPos.X - origin.X + inset.Left, screenPos.Y - origin.Y + inset.Top};
  if (HasButton() && PtInRect(ButtonRect(), p)) {
    FButtonHot = true;
    // Reported as frame, so presses over the button arrive as frame messages, which WndProc routes
    // to the button.
    return HTBORDER;
  }
  FButtonHot = false;
  return TCustomEdit::NCHitTest(screenPos);
}

void TCustomKVEdit::InvalidateButton() { Invalidate(); }

void TCustomKVEdit::SetButtonState(uint8_t value) {
  if (FButtonState == value) return;
  FButtonState = value;
  InvalidateButton();
}

// The exit check -----------------------------------------------------------------------------------

bool TCustomKVEdit::CheckLookUpText() {
  TCustomLookUp* lookUp = GetLookUp();
  const String text = Text();
  // A blank text, no lookup or a caption match all pass; only a non-blank text unknown to the
  // lookup fails.
  if (IsBlank(text) || !lookUp || lookUp->IndexOfCaption(text) >= 0) return true;
  // An error message from the queries wins; the generic hint is set only when there is none.
  if (IsBlank(GetErrorMessage())) SetHint(Format(LoadStr(2741), {QuotedExcerpt(text)}));
  return false;
}

void TCustomKVEdit::CheckOnExit() {
  TMessagesEnabledScope quiet(false);
  // Both are reset first, so a disabled edit is always valid and never pending.
  FValid = true;
  FCheckPending = false;
  if (!Enabled()) return;
  const uint8_t kind = GetValueKind();
  // Kinds are tested in order: lookup, boolean, then any code above fkString goes to a descendant,
  // and only the rest reach the optional caption check.
  if (kind == fkLookUp) {
    FValid = CheckLookUpText();
  } else if (IsBooleanKind(kind)) {
    const TTextBoolValues texts = GetBooleanTexts();
    const String text = Text();
    bool value = false;
    const bool required = GetRequired();
    // A required value must parse; an optional one may also stay blank.
    if (required)
      FValid = TextToBoolRequired(text, texts, value);
    else
      FValid = IsBlank(text) || TextToBool(text, texts, value);
    if (FValid && !IsBlank(text)) {
      // The canonical text of the value, without counting as the user's change.
      const bool modified = Modified();
      // texts[0] is the false text and texts[1] the true one, so a text that parses as true is
      // rewritten in texts[1]'s spelling.
      SetText(texts[value ? 1 : 0]);
      SetModified(modified);
    }
    if (!FValid && IsBlank(GetErrorMessage()))
      SetHint(required ? LoadStr(2735) : Format(LoadStr(2723), {QuotedExcerpt(text)}));
  } else if (kind > fkString) {
    FCheckPending = true;
  } else if (FCheckLookUpOnExit && GetLookUp()) {
    FValid = CheckLookUpText();
  }
  // Only a refusal changes the display; a valid result keeps what the edit showed.
  if (!FValid) ShowInvalidState();
}

void TCustomKVEdit::DoExit() {
  // Button, repeat and select-on-click state are cleared first, so a press or a running repeat
  // never outlives the focus.
  FButtonHot = false;
  FButtonState = 0;
  StopRepeat();
  FSelectOnClick = false;
  // The check runs before the inherited exit, so the inherited DoExit already finds Valid set.
  CheckOnExit();
  TCustomEdit::DoExit();
  Invalidate();
  if (!FValid) {
    // The control's own hint follows the refusal as the user reads it: a field reference
    // resolved, never the raw reference.
    const String normal = TranslateText(FNormal.Hint());
    // Appended only when the refusal replaced the hint: error hint E and normal hint N give E, a
    // line break, then N translated.
    if (!IsBlank(normal) && Hint() != FNormal.Hint()) SetHint(Hint() + u"\r\n" + normal);
  }
}

// Text --------------------------------------------------------------------------------------------

void TCustomKVEdit::Change() {
  const String& text = Text();
  // Control characters become spaces and the clean text is stored instead of passing this change
  // on; a pasted "a", tab, "b" becomes "a b".
  if (HasControlChars(text)) {
    String clean = text;
    std::replace_if(clean.begin(), clean.end(), [](char16_t c) { return c < 32; }, u' ');
    StoreText(clean);  // comes back here with the clean text
    return;
  }
  TCustomEdit::Change();
}

// Painting ------------------------------------------------------------------------------------------

void TCustomKVEdit::Paint() {
  // While focused the platform edit paints, so typing shows the real text; unfocused, the rich
  // display replaces it.
  if (Focused()) {
    TCustomEdit::Paint();
    return;
  }
  PaintValue(Canvas());
}

void TCustomKVEdit::PaintValue(TCanvas& c) {
  const TRect client = ClientRect();
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Brush().SetColor(Color());
  c.FillRect(InflateRect(client, 2, 2));
  c.SetFont(Font());
  const uint32_t state = IsEnabledInParents() ? 0 : cgsDisabled;
  TCustomLookUp* lookUp = GetLookUp();
  // Lookup drawing only for a valid edit whose text names an item; otherwise the caption drawing
  // below runs.
  if (FValid && lookUp && lookUp->DrawStyle() == ldsLookUpDraw) {
    const int32_t index = GetLookUpItemIndex();
    if (index >= 0) {
      lookUp->DrawItem(this, &c, FDisplayStyle, index, 0, client, FAlignment, state, FPictureWidth);
      return;
    }
  }
  // Integer division: font size 10 gives 10/5+1 = 3, size 8 gives 2.
  const int margin = Font().Size() / 5 + 1;
  const TBitmap* glyph = IsGlyphStyle(FDisplayStyle) || IsPictureStyle(FDisplayStyle) ? GetEditGlyph() : nullptr;
  // Pure dsGlyph and dsPicture draw no text; other glyph or picture styles draw both.
  const String text = FDisplayStyle == dsGlyph || FDisplayStyle == dsPicture ? String() : GetDisplayText();
  DrawCaptionGlyph(c, margin, client, glyph, text, FAlignment, state, 0, 0);
}

}  // namespace kv
