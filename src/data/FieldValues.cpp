// Typed access, edit and display text, text setting and the default-value test.
#include "data/CustomField.h"

#include "data/FieldsUnit.h"
#include "data/FormulaField.h"
#include "platform/classes/Events.h"
#include "text/boxes/MessageBoxes.h"
#include "text/verdicts/CheckResult.h"
#include "text/verdicts/ValueParse.h"

namespace kv {

// Every base accessor reports through here: an error from the resource strings that names the
// field and the requested type.
void TCustomKVField::TypeError(const char16_t* typeName) const { ShowErrorRes(1662, {QualifiedName(), typeName}); }

// The base refusals: the message, then the no-value answer.
TFieldVariant TCustomKVField::GetAsVariant() {
  // Shows the type error and answers the no-value variant. This is also what IsDefaultValue reads
  // unless GetAsVariant is overridden.
  TypeError(u"Variant");
  return TFieldVariant();
}
// The base setters only report; the field is left untouched. The getters report and return the
// matching UNDEFINED_ constant.
void TCustomKVField::SetAsBoolean(bool) { TypeError(u"Boolean"); }
void TCustomKVField::SetAsBooleanExt(uint8_t) { TypeError(u"BooleanExt"); }
void TCustomKVField::SetAsFloat(double) { TypeError(u"Float"); }
void TCustomKVField::SetAsInteger(int32_t) { TypeError(u"Integer"); }
void TCustomKVField::SetAsWord(uint16_t) { TypeError(u"Word"); }
void TCustomKVField::SetAsByte(uint8_t) { TypeError(u"Byte"); }
void TCustomKVField::SetAsString(const String&) { TypeError(u"String"); }
void TCustomKVField::SetFromVariant(const TFieldVariant&) { TypeError(u"Variant"); }
bool TCustomKVField::GetAsBoolean() {
  TypeError(u"Boolean");
  return false;
}
uint8_t TCustomKVField::GetAsBooleanExt() {
  TypeError(u"BooleanExt");
  return UNDEFINED_BOOL3;
}
double TCustomKVField::GetAsFloat() {
  TypeError(u"Double");
  return UNDEFINED_FLOAT;
}
int32_t TCustomKVField::GetAsInteger() {
  TypeError(u"Integer");
  return UNDEFINED_INT;
}
uint16_t TCustomKVField::GetAsWord() {
  TypeError(u"Word");
  return UNDEFINED_WORD;
}
uint8_t TCustomKVField::GetAsByte() {
  TypeError(u"Byte");
  return UNDEFINED_BYTE;
}
String TCustomKVField::GetAsString() {
  TypeError(u"String");
  return String();
}

// The Alt accessors forward to the plain ones, so a field that overrides only GetAs* answers both
// the same way.
TFieldVariant TCustomKVField::GetAltAsVariant() { return GetAsVariant(); }
bool TCustomKVField::GetAltAsBoolean() { return GetAsBoolean(); }
uint8_t TCustomKVField::GetAltAsBooleanExt() { return GetAsBooleanExt(); }
double TCustomKVField::GetAltAsFloat() { return GetAsFloat(); }
int32_t TCustomKVField::GetAltAsInteger() { return GetAsInteger(); }
uint16_t TCustomKVField::GetAltAsWord() { return GetAsWord(); }
uint8_t TCustomKVField::GetAltAsByte() { return GetAsByte(); }
String TCustomKVField::GetAltAsString() { return GetAsString(); }

void TCustomKVField::SetAsVariant(const TFieldVariant& value) {
  // A null variant clears the field instead of going to SetFromVariant.
  if (value.IsNull()) {
    Clear();
    return;
  }
  // Only EVariantError becomes a message naming the field; any other exception propagates.
  try {
    SetFromVariant(value);
  } catch (const EVariantError&) {
    ShowErrorRes(1661, {QualifiedName()});
  }
}

// The base field holds no value and always counts as empty, so IsEmptyOrDefault returns true
// without running the default test.
bool TCustomKVField::IsEmpty() { return true; }
bool TCustomKVField::IsEmptyOrDefault() { return IsEmpty() || IsDefaultValue(); }

bool TCustomKVField::IsDefaultValue() {
  // While a validation runs the answer is read once and kept (Answers[0]: 0 unknown, 1 no, 2 yes).
  if (FValidatingData && FValidatingData->Answers[0] != 0) return FValidatingData->Answers[0] == 2;
  // Both flags are reset and GetAsVariant is read only for its side effect. The result is whatever
  // fsIsDefault holds after that read, and the base GetAsVariant leaves it false.
  SetState(fsDefaultPending, false);
  SetState(fsIsDefault, false);
  GetAsVariant();
  const bool result = State(fsIsDefault);
  // The answer is cached only while a validation runs; outside one, every call reads again.
  if (FValidatingData) FValidatingData->Answers[0] = result ? 2 : 1;
  return result;
}

void TCustomKVField::Clear() {
  // An empty string is written only to a writable field that is not already empty or default.
  // Linked control values are refreshed even when nothing was written.
  if (!ReadOnly() && !IsEmptyOrDefault()) SetAsString(String());
  UpdateLinkedControls(false, false, false);
}

bool TCustomKVField::GetValueFromFormula(const String&) { return true; }

bool TCustomKVField::CalculateFormula(const String& text) {
  // The base evaluation succeeds without changing anything. Change fires and the controls are
  // refreshed whatever the result.
  const bool result = GetValueFromFormula(text);
  Change();
  UpdateLinkedControls(false, false, false);
  return result;
}

String TCustomKVField::GetMinValueText() const { return String(); }
String TCustomKVField::GetMaxValueText() const { return String(); }
// The base limits are open, and the increment and limit texts are undefined or empty.
double TCustomKVField::GetMinValue() const { return NO_LOWER_LIMIT; }
double TCustomKVField::GetMaxValue() const { return NO_UPPER_LIMIT; }
double TCustomKVField::GetIncrement() const { return UNDEFINED_FLOAT; }
bool TCustomKVField::GetDecimalsFlag() const { return false; }

// ---- Glyphs ---------------------------------------------------------------------------------------
// OnGetGlyph / OnGetPicture first; else the lookup item that matches the value.

TBitmap* TCustomKVField::GetGlyph() {
  // OnGetGlyph is called with onlyID false and supplies the bitmap unless it sets useDefaultProc.
  // In that case the lookup item matching the value supplies it.
  if (OnGetGlyph) {
    TBitmap* glyph = nullptr;
    int64_t id = -1;
    bool useDefaultProc = false;
    FireEvent(OnGetGlyph, this, false, glyph, id, useDefaultProc);
    if (!useDefaultProc) return glyph;
  }
  TCustomLookUpItem* item = LookUpItemOfValue();
  return item ? item->GetLookUpGlyph() : nullptr;
}

// Calls the same handler with onlyID true. The result is -1 when no handler answers and no item
// matches.
int64_t TCustomKVField::GetGlyphId() {
  if (OnGetGlyph) {
    TBitmap* glyph = nullptr;
    int64_t id = -1;
    bool useDefaultProc = false;
    FireEvent(OnGetGlyph, this, true, glyph, id, useDefaultProc);
    if (!useDefaultProc) return id;
  }
  TCustomLookUpItem* item = LookUpItemOfValue();
  return item ? item->GetGlyphId() : -1;
}

TBitmap* TCustomKVField::GetPicture() {
  if (OnGetPicture) {
    TBitmap* picture = nullptr;
    int64_t id = -1;
    bool useDefaultProc = false;
    FireEvent(OnGetPicture, this, false, picture, id, useDefaultProc);
    if (!useDefaultProc) return picture;
  }
  TCustomLookUpItem* item = LookUpItemOfValue();
  // A lookup picture that is not a TBitmap gives null.
  return item ? dynamic_cast<TBitmap*>(item->GetPicture()) : nullptr;
}

int64_t TCustomKVField::GetPictureId() {
  if (OnGetPicture) {
    TBitmap* picture = nullptr;
    int64_t id = -1;
    bool useDefaultProc = false;
    FireEvent(OnGetPicture, this, true, picture, id, useDefaultProc);
    if (!useDefaultProc) return id;
  }
  TCustomLookUpItem* item = LookUpItemOfValue();
  return item ? item->GetPictureId() : -1;
}

// A plain field holds no value to look up (asking would show the 1662 refusal).
int TCustomKVField::GetLookUpItemIndex() {
  // Without a lookup, or for a plain field, the index is -1.
  if (!LookUp() || GetFieldKind() == fkPlain) return -1;
  return IndexOfText(GetAsString());
}

TCustomLookUpItem* TCustomKVField::LookUpItemOfValue() {
  TCustomLookUp* lookUp = LookUp();
  if (!lookUp) return nullptr;
  const int index = GetLookUpItemIndex();
  return index >= 0 ? lookUp->GetItem(index) : nullptr;
}

int TCustomKVField::IndexOfText(const String& text) {
  TCustomLookUp* lookUp = LookUp();
  if (!lookUp) return -1;
  int32_t index = -1;
  // The text is matched against the part of the items that the return mode names: hint, numeric
  // Id, Id string, or else caption.
  switch (FLookUpReturnStr) {
    case rsHint:
      index = lookUp->IndexOfHint(text);  // UNDEFINED_INT when none
      break;
    case rsId: {
      int32_t id = UNDEFINED_INT;
      // The text is parsed with messages silenced; a text that is not an integer gives -1.
      TMessagesEnabledScope silent(false);
      index = TryTextToInt(text, id) ? lookUp->IndexOfId(id) : -1;
      break;
    }
    case rsIdStr:
      index = lookUp->IndexOfIdStr(text);
      break;
    default:
      index = lookUp->IndexOfCaption(text);
      break;
  }
  // Any negative answer, including UNDEFINED_INT, becomes -1.
  return index >= 0 ? index : -1;
}

// ---- Text -----------------------------------------------------------------------------------------

String TCustomKVField::ApplyFormat(const String& format, const String& value) {
  // Only "%s" takes the value and "%%" is a percent sign; any other "%" stays as it is written, so
  // a format such as "%d" or "%n" neither throws nor reads an argument that is not there.
  String result;
  result.reserve(format.size() + value.size());
  // E.g. format "%s%%" with value "5" gives "5%". A lone "%" at the very end of the format is
  // copied as it is.
  for (size_t i = 0; i < format.size(); ++i) {
    const Char c = format[i];
    if (c == u'%' && i + 1 < format.size()) {
      const Char next = format[i + 1];
      if (next == u's' || next == u'S') {
        result += value;
        ++i;
        continue;
      }
      if (next == u'%') {
        result += u'%';
        ++i;
        continue;
      }
    }
    result += c;
  }
  return result;
}

String TCustomKVField::ApplyCharCase(const String& text) const {
  // Only the upper-case and lower-case modes change the text.
  switch (FCharCase) {
    case ecUpperCase:
      return UpperCase(text);
    case ecLowerCase:
      return LowerCase(text);
    default:
      return text;
  }
}

void TCustomKVField::FormatText(String& text, bool forDisplay) {
  // The incoming text is ignored and replaced by the string value.
  text = GetAsString();
  if (forDisplay) {
    const String format = GetDisplayFormat();
    if (!format.empty()) text = ApplyFormat(format, text);
    // Display path: the format is applied, then the text is padded to FDisplayLength when that is
    // positive.
    if (FDisplayLength > 0) text = PadText(text, FDisplayLength, FAlignment);
  } else {
    const String format = GetEditFormat();
    if (!format.empty()) text = ApplyFormat(format, text);
    // A substituted default is shown, never offered for editing.
    if (State(fsIsDefault)) text.clear();
  }
}

String TCustomKVField::GetText() {
  // fsIsDefault is cleared first, so FormatText blanks the edit text only if the flag is set again
  // during this read.
  SetState(fsIsDefault, false);
  String text;
  if (OnGetText) {
    bool useDefaultProc = false;
    FireEvent(OnGetText, this, text, false, useDefaultProc);
    // A handler that leaves useDefaultProc false supplies the final, unformatted text. Otherwise
    // its text is discarded.
    if (!useDefaultProc) return text;
    text.clear();
  }
  FormatText(text, false);
  return text;
}

String TCustomKVField::GetDisplayText() {
  String text;
  bool done = false;
  if (OnGetText) {
    bool useDefaultProc = false;
    FireEvent(OnGetText, this, text, true, useDefaultProc);
    if (!useDefaultProc) {
      // A handler's display text is padded to FDisplayLength. Otherwise caption styles format the
      // value, and other styles show a part of its lookup item.
      text = PadText(text, FDisplayLength, FAlignment);
      done = true;
    } else {
      text.clear();
    }
  }
  if (!done) {
    if (FDisplayStyle == dsCaption || FDisplayStyle == dsCaptionGlyph || FDisplayStyle == dsCaptionPicture)
      FormatText(text, true);
    else
      text = GetTextByDisplayStyle(FDisplayStyle);
  }
  if (text == u"-0") text.erase(0, 1);  // "-0" shows as "0"
  return text;
}

String TCustomKVField::GetTextByDisplayStyle(TDisplayStyle style) {
  auto captionStyle = [](TDisplayStyle s) { return s == dsCaption || s == dsCaptionGlyph || s == dsCaptionPicture; };
  // When both styles are caption styles, the ordinary display text is returned. GetDisplayText
  // then formats directly, so there is no loop.
  if (captionStyle(FDisplayStyle) && captionStyle(style)) return GetDisplayText();
  // The other styles show a part of the lookup item of the value; without one there is nothing.
  TCustomLookUpItem* item = LookUpItemOfValue();
  if (!item) return String();
  switch (style) {
    case dsGlyph:
      // dsGlyph has no text.
      return String();
    case dsIdStr:
    case dsIdStrGlyph:
    case dsIdStrPicture:
      return item->GetIdStr();
    case dsId:
    case dsIdGlyph:
    case dsIdPicture: {
      const int32_t id = item->GetLookUpId();
      return id == UNDEFINED_INT ? String() : IntToStr(id);  // an item without Id shows none
    }
    default:
      // Also reached for a caption style requested while the field's own style is not one: the
      // item caption.
      return item->GetCaption();
  }
}

void TCustomKVField::SetText(const String& text) {
  // While loading the declared text is the stored value, whatever the order of ReadOnly and Text
  // in the resource.
  if (IsLoading()) {
    SetTextInternal(text);
    return;
  }
  // Outside loading, a read-only field ignores the text.
  if (ReadOnly()) return;
  if (OnSetText) {
    bool useDefaultProc = false;
    // The value is compared before and after the handler, so a handler that changes it fires
    // Change. With useDefaultProc set, the text is then also stored the normal way.
    const TFieldVariant before = GetAsVariant();
    FireEvent(OnSetText, this, ApplyCharCase(text), useDefaultProc);
    const TFieldVariant after = GetAsVariant();
    if (!(before == after)) Change();
    if (!useDefaultProc) return;
  }
  SetTextInternal(text);
}

void TCustomKVField::SetTextInternal(const String& text) {
  // Nothing is stored while the field's current text is the leave-unchanged marker. This is
  // checked only when an OnGetText handler exists or the field allows the marker.
  if ((OnGetText || TextMayBeLeaveUnchanged()) && IsLeaveUnchanged(GetText())) return;
  if (FCharCase == ecNormal)
    SetAsString(text);
  else
    SetAsString(ApplyCharCase(text));
}

bool TCustomKVField::SetTextAndFormula(const String& text) {
  SetText(text);
  // For a writable formula field whose formula is off, the same text also becomes the formula
  // text. The method always returns true.
  if (auto* formula = dynamic_cast<TKVFormulaField*>(this))
    if (!formula->FormulaEnabled() && !ReadOnly()) formula->SetFormulaText(text);
  return true;
}

void TCustomKVField::SetTextFromHelper(TObject*, const String& newText, const String& textPrefix) {
  String text = newText;
  // The prefix is added only when both texts are non-blank and newText already contains it.
  if (!IsBlank(newText) && !IsBlank(textPrefix) && newText.find(textPrefix) != String::npos) text = textPrefix + newText;
  SetTextInternal(text);
}

void TCustomKVField::Change() {
  // Change fires only when change events are enabled, the field is neither streaming nor loading,
  // and a handler exists.
  if (FieldChangeEventsDisabled || State(fsStreaming) || IsLoading() || !OnChange) return;
  FireEvent(OnChange, this);
}

}  // namespace kv
