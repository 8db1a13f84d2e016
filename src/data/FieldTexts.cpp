// Captions, tab captions, units, formats, hints and the composed texts of table cells.
#include "data/CustomField.h"

#include "platform/classes/Events.h"
#include "platform/rtl/StringTable.h"
#include "text/plain/MarkupPlain.h"

#include <array>
#include <utility>

namespace kv {

namespace {

// Unit texts as typed (Latin, with markup for exponents) and as stored.
const std::array<std::pair<const char16_t*, const char16_t*>, 38> kUnitsTable = {{
    {u"m!+2!-", u"м!+2!-"},
    {u"m!+2!=", u"м!+2!="},
    {u"m!+3!-", u"м!+3!-"},
    {u"m!+3!=", u"м!+3!="},
    {u"m!+3!-/h", u"м!+3!-/ч"},
    {u"m!+3!=/h", u"м!+3!=/ч"},
    {u"m", u"м"},
    {u"m/s", u"м/с"},
    {u"Pa/m", u"Па/м"},
    {u"mm", u"мм"},
    {u"Pa", u"Па"},
    {u"kPa", u"кПа"},
    {u"MPa", u"MПа"},  // Latin M
    {u"bar", u"бар"},
    {u"wym.", u"обм."},
    {u"el.", u"сек."},
    {u"°C", u"°C"},
    {u"s", u"с"},
    {u"l/h", u"л/ч"},
    {u"l", u"л"},
    {u"l/s", u"л/с"},
    {u"kg/s", u"кг/с"},
    {u"kg/m3", u"кг/м!+3!="},
    {u"kg/m!+3!=", u"кг/м!+3!="},
    {u"kg/m!+3!-", u"кг/м!+3!-"},
    {u"l/min", u"л/мин"},
    {u"cm", u"см"},
    {u"K", u"K"},
    {u"kg", u"кг"},
    {u"h", u"ч"},
    {u"PLN", u""},
    {u"W", u"Вт"},
    {u"W/m!+2!-", u"Вт/м!+2!-"},
    {u"W/m!+2!=", u"Вт/м!+2!="},
    {u"szt.", u"шт."},
    {u"m!+3!-/h; -; Pa", u"м!+3!-/ч; -; Па"},
    {u"m!+2!-K/W", u"м!+2!-K/Вт"},
    {u"kJ", u"кДж"},
}};

// Replaces every "%U" with the units followed by the "!=" markup code. A text without the mark
// comes back unchanged. E.g. "Flow %U" with units "l/s" gives "Flow l/s!=".
String ReplaceUnitsMark(const String& text, const String& units) {
  if (PosText(u"%U", text) == String::npos) return text;
  return ReplaceAllText(text, u"%U", units + u"!=");
}

}  // namespace

// Strips square brackets, then swaps a unit found in kUnitsTable for that entry's stored text;
// e.g. "[kPa]" becomes "kPa" and then the stored form. The match is exact and case-sensitive, and
// a unit not in the table is kept as typed, minus its brackets.
String TCustomKVField::TranslateUnits(const String& value) {
  String result;
  result.reserve(value.size());
  for (Char c : value)
    if (c != u'[' && c != u']') result += c;
  for (const auto& [source, stored] : kUnitsTable)
    if (result == source) return stored;
  return result;
}

// Fits text to exactly `width` characters. A blank text becomes all spaces, a longer one is cut at
// the right, and a shorter one is padded according to the alignment. Trimming is skipped for
// taNoJustify, and a width of zero or less returns the text untouched.
String TCustomKVField::PadText(const String& text, int width, TAlignmentEx alignment) {
  if (width <= 0) return text;
  const size_t w = static_cast<size_t>(width);
  if (IsBlank(text)) return String(w, u' ');
  const String t = alignment == taNoJustify ? text : Trim(text);
  if (t.size() >= w) return t.substr(0, w);
  const size_t missing = w - t.size();
  switch (alignment) {
    case taRightJustify:
      return String(missing, u' ') + t;
    case taCenter:
      // The odd space goes on the right: 5 missing gives 2 spaces before and 3 after.
      return String(missing / 2, u' ') + t + String(missing - missing / 2, u' ');
    default:
      return t + String(missing, u' ');
  }
}

// ---- Caption, tab caption, units --------------------------------------------------------------------

String TCustomKVField::GetCaption() const {
  // An inherited caption is read from the live source, which resolves "%U" with its own units.
  if (TCustomKVField* source = LiveSource(io_Caption)) return source->GetCaption();
  // In design the "%U" mark is shown as written, so it survives editing and storing.
  if (IsDesigning()) return FCaption;
  return ReplaceUnitsMark(FCaption, GetUnits());
}

void TCustomKVField::SetCaption(const String& value) {
  // The value is compared with the resolved caption, so assigning the text already shown changes
  // nothing and refreshes no control.
  if (value == GetCaption()) return;
  FCaption = value;
  // During loading the value is only kept here; afterwards an inherited caption is also pushed to
  // the source. Only the properties of linked controls are refreshed.
  if (!IsLoading())
    if (TCustomKVField* source = LiveSource(io_Caption)) source->SetCaption(value);
  UpdateLinkedControls(true, false, false);
}

bool TCustomKVField::IsCaptionStored() const { return !IsInherited(io_Caption); }

String TCustomKVField::GetTabCaption() const {
  if (TCustomKVField* source = LiveSource(io_TabCaption)) return source->GetTabCaption();
  // An empty tab caption falls back to the caption, whose own "%U" is already resolved by
  // GetCaption.
  const String text = FTabCaption.empty() ? GetCaption() : FTabCaption;
  if (IsDesigning()) return text;
  return ReplaceUnitsMark(text, GetUnits());
}

void TCustomKVField::SetTabCaption(const String& value) {
  if (value == GetTabCaption()) return;
  FTabCaption = value;
  if (!IsLoading())
    if (TCustomKVField* source = LiveSource(io_TabCaption)) source->SetTabCaption(value);
  UpdateLinkedControls(true, false, false);
}

bool TCustomKVField::IsTabCaptionStored() const {
  // Saved only when it adds something: it is non-empty, differs from the raw caption and is not
  // inherited.
  return !FTabCaption.empty() && FTabCaption != FCaption && !IsInherited(io_TabCaption);
}

String TCustomKVField::GetUnits() const {
  if (TCustomKVField* source = LiveSource(io_Units)) return source->GetUnits();
  return FUnits;
}

void TCustomKVField::SetUnits(const String& value) {
  if (value == GetUnits()) return;
  // Stored after TranslateUnits, so bracketed or typed units end up in their stored form.
  FUnits = TranslateUnits(value);
  UpdateLinkedControls(true, false, false);
}

String TCustomKVField::GetDisplayFormat() const { return FDisplayFormat; }

void TCustomKVField::SetDisplayFormat(const String& value) {
  // Outside design the units are resolved into the format when it is assigned; a later change of
  // units does not alter a format already set.
  FDisplayFormat = IsDesigning() ? value : ReplaceUnitsMark(value, GetUnits());
}

String TCustomKVField::GetEditFormat() const {
  // Without an edit format of its own, a field that edits with its display format uses that format
  // converted to plain text.
  if (FEditFormat.empty() && UseDisplayFormatWhenEditing()) return MarkupToPlainText(GetDisplayFormat(), false);
  return FEditFormat;
}

void TCustomKVField::SetEditFormat(const String& value) {
  // Here "%U" becomes the units converted to plain text, with no trailing markup code.
  if (IsDesigning() || PosText(u"%U", value) == String::npos)
    FEditFormat = value;
  else
    FEditFormat = ReplaceAllText(value, u"%U", MarkupToPlainText(GetUnits(), false));
}

// ---- Hints --------------------------------------------------------------------------------------------

String TCustomKVField::ReplacePlaceholders(const String& text) {
  // Resolves "%U", then "%C" (caption), then "%T" (display text), each followed by the "!=" code.
  // Because every step scans the whole result, a "%T" brought in by the caption is resolved too.
  String result = ReplaceUnitsMark(text, GetUnits());
  if (PosText(u"%C", result) != String::npos) result = ReplaceAllText(result, u"%C", GetCaption() + u"!=");
  if (PosText(u"%T", result) != String::npos) result = ReplaceAllText(result, u"%T", GetDisplayText() + u"!=");
  return result;
}

String TCustomKVField::GetRawHint() {
  // An OnGetHint handler supplies the hint unless it sets useDefaultProc. In that case the
  // inherited source's raw hint or this field's FHint is used.
  if (OnGetHint) {
    String text;
    bool useDefaultProc = false;
    FireEvent(OnGetHint, this, text, useDefaultProc);
    if (!useDefaultProc) return text;
  }
  if (TCustomKVField* source = LiveSource(io_Hint)) return source->GetRawHint();
  return FHint;
}

String TCustomKVField::GetHint() {
  // Resolution order: the raw hint; outside design, an inherited source's own hint or its caption;
  // then this field's caption, which in design is returned with no further additions.
  String text = GetRawHint();
  if (text.empty() && !IsDesigning())
    if (TCustomKVField* source = LiveSource(io_Hint)) text = source->FHint.empty() ? source->GetCaption() : source->FHint;
  if (text.empty()) {
    text = GetCaption();
    if (IsDesigning()) return text;
  }
  text = ReplacePlaceholders(text);
  // Editable numeric fields add a block with the range and units and a block with the edit text
  // beside the display text, each under a label from the resource strings.
  if (IsNumericKind(GetFieldKind()) && !ReadOnly()) {
    const String range = GetRangeText();
    if (!range.empty())
      text += u"!=\r\n\r\n" + LoadStr(3121) + u": = !B" + range + u"!b " + GetUnits() + u"!=";
    const String value = GetText();
    if (!IsBlank(value))
      text += u"\r\n\r\n" + LoadStr(3120) + u":!=\r\n!B" + value + u" = " + Trim(GetDisplayText()) + u"!b " + GetUnits() +
              u"!=";
  }
  // At run time every hint ends with the trimmed display text between markup codes.
  text += u"\r\n\r\n!B" + Trim(GetDisplayText()) + u"!b";
  return text;
}

void TCustomKVField::SetHint(const String& value) {
  // The value is compared with the raw stored hint. The source gets the value as given, before the
  // local copy is normalized.
  if (value == FHint) return;
  if (!IsLoading())
    if (TCustomKVField* source = LiveSource(io_Hint)) source->SetHint(value);
  // A hint equal to the caption is stored empty, since GetHint falls back to the caption anyway. A
  // hint starting with "@" is dropped entirely.
  FHint = value == GetCaption() ? String() : value;
  if (StartsWith(FHint, u"@")) FHint.clear();
}

bool TCustomKVField::IsHintStored() const {
  return !FHint.empty() && FHint != FCaption && !IsInherited(io_Hint);
}

String TCustomKVField::GetHintOrCaption() {
  const String hint = GetHint();
  // Ampersands are removed from a hint, and placeholders are resolved on whichever text was
  // chosen.
  String text = IsBlank(hint) ? GetCaption() : ReplaceAll(hint, u"&", u"");
  return ReplacePlaceholders(text);
}

String TCustomKVField::GetRangeText() const {
  const String low = GetMinValueText(), high = GetMaxValueText();
  // E.g. "1" and "10" give "1 .. 10". With one side empty only the other is shown; with both empty
  // the result is empty.
  return low + (!low.empty() && !high.empty() ? u" .. " : u"") + high;
}

// The caption followed by the "!_" markup code.
String TCustomKVField::GetMessageCaption() const { return GetCaption() + u"!_"; }

// ---- Composed texts -------------------------------------------------------------------------------------

String TCustomKVField::ComposeExtText(bool forDisplay, int style, const String& sep) {
  // A style of 0 means the field's own FTabTextDisplayStyle. E.g. texds_Caption_Text_Units with
  // caption "Flow", text "5", units "l/s" and sep " " gives "Flow 5 l/s".
  if (style == 0) style = FTabTextDisplayStyle;
  const String text = forDisplay ? GetDisplayText() : GetText();
  switch (style) {
    case texds_Caption_Text:
      return GetCaption() + sep + text;
    case texds_Caption_Units:
      return GetCaption() + sep + GetUnits();
    case texds_Caption_Text_Units:
      return GetCaption() + sep + text + sep + GetUnits();
    case texds_Caption_Text_Hint:
      return GetCaption() + sep + text + sep + GetHint();
    case texds_TabCaption_Text:
      return GetTabCaption() + sep + text;
    case texds_TabCaption_Units:
      return GetTabCaption() + sep + GetUnits();
    case texds_TabCaption_Text_Units:
      return GetTabCaption() + sep + text + sep + GetUnits();
    case texds_TabCaption_Text_Hint:  // the caption, not the tab caption
      return GetCaption() + sep + text + sep + GetHint();
    case texds_Text_Units:
      return text + sep + GetUnits();
    case texds_Hint_Text:
      return GetHint() + sep + text;
    case texds_Hint_Text_Units:
      return GetHint() + sep + text + sep + GetUnits();
    // Covers texds_Text and texds_AsFields: only the value text.
    default:
      return text;
  }
}

int32_t TCustomKVField::GetTabDisplayLength() const {
  // Taken from a live source if there is one. Otherwise the tab length is used when positive, else
  // the display length.
  if (TCustomKVField* source = LiveSource(io_TabDisplayLength)) return source->GetTabDisplayLength();
  return FTabDisplayLength > 0 ? FTabDisplayLength : FDisplayLength;
}

int32_t TCustomKVField::GetTreeDisplayLength() const {
  // Falls back to the tab length, and through it to the display length.
  return FTreeDisplayLength > 0 ? FTreeDisplayLength : GetTabDisplayLength();
}

String TCustomKVField::GetTabText() {
  const int width = GetTabDisplayLength();
  // The OnGetText handler is asked for display text. Its result is padded to the tab width unless
  // it sets useDefaultProc.
  if (OnGetText) {
    String text;
    bool useDefaultProc = false;
    FireEvent(OnGetText, this, text, true, useDefaultProc);
    if (!useDefaultProc) return PadText(text, width, FAlignment);
  }
  // texds_Text shows the value by the field's display style, padded like a plain cell.
  if (FTabTextDisplayStyle == texds_Text) return PadText(GetTextByDisplayStyle(FDisplayStyle), width, FAlignment);
  String text = ComposeExtText(true, FTabTextDisplayStyle, u" ");
  if (width <= 0) return text;
  // A text without "!" carries no markup, so PadText can measure and cut it directly.
  if (text.find(u'!') == String::npos) return PadText(text, width, FAlignment);
  // Markup: measure what is seen, not the codes.
  text = Trim(text);
  // Markup text is never cut; it only gets padding. E.g. width 10 and 5 visible characters with
  // taCenter give 3 spaces before and 2 after, so the odd space goes left, unlike PadText.
  // taNoJustify adds nothing.
  const int missing = width - static_cast<int>(MarkupToPlainText(text, false).size());
  if (missing <= 0) return text;
  switch (FAlignment) {
    case taLeftJustify:
      return text + String(static_cast<size_t>(missing), u' ');
    case taRightJustify:
      return String(static_cast<size_t>(missing), u' ') + text;
    case taCenter:
      return String(static_cast<size_t>((missing + 1) / 2), u' ') + text + String(static_cast<size_t>(missing / 2), u' ');
    default:
      return text;
  }
}

String TCustomKVField::GetTabTextEscaped() {
  const String text = GetTabText();
  // A text starting with "%" gets "%%" put in front, e.g. "%5" becomes "%%%5".
  return StartsWith(text, u"%") ? u"%%" + text : text;
}

String TCustomKVField::GetExportText() {
  // The display length is widened to 255 for the composition and restored on normal and
  // exceptional exit; the result is stripped of markup. GetTabDisplayLength uses this length only
  // when the tab length is not positive.
  const int32_t saved = FDisplayLength;
  FDisplayLength = 255;
  String text;
  try {
    text = FTabTextDisplayStyle == texds_Text ? GetTabText() : ComposeExtText(true, FTabTextDisplayStyle, u" ");
  } catch (...) {
    FDisplayLength = saved;
    throw;
  }
  FDisplayLength = saved;
  return MarkupToPlainText(text, false);
}

String TCustomKVField::GetExtText() {
  // Like the export text, but built from the edit text, with no padding and with markup kept.
  if (FTabTextDisplayStyle == texds_Text) return GetText();
  return ComposeExtText(false, FTabTextDisplayStyle, u" ");
}

}  // namespace kv
