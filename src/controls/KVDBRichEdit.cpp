/*
 * Registers the rich edits and implements margin printing and the template operations of the
 * record-bound edit. Printing turns millimetre margins into a page rectangle in printer dots
 * before the base Print runs. FillFromRecord calls ReplaceTag once per named field of the record.
 * ReplaceTag replaces plain tags in one ReplaceAll pass and handles block tags one at a time
 * through ReplaceBlock. ReplaceBlock either removes the two markers or replaces the whole block
 * and removes a line the replacement left empty.
 */
#include "controls/KVDBRichEdit.h"

#include "data/CustomField.h"
#include "data/KVDBRecord.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/device/Printer.h"
#include "platform/rtl/FloatText.h"

#include <cmath>

namespace kv {

KV_REGISTER(TCustomKVRichEdit) {}

KV_REGISTER(TKVDBRichEdit) {
  using T = TKVDBRichEdit;
  P.Component(u"KVDBRecord", &T::KVDBRecord, &T::SetKVDBRecord);
  P.Enum(u"BorderStyle", &T::BorderStyle, &T::SetBorderStyle).Default(bsSingle);
  P.Boolean(u"HideSelection", &T::HideSelection, &T::SetHideSelection).Default(true);
  P.Object(u"Lines", &T::Lines);
  P.Integer(u"MaxLength", &T::MaxLength, &T::SetMaxLength).Default(0);
  P.Boolean(u"PlainText", &T::PlainText, &T::SetPlainText).Default(false);
  P.Boolean(u"ReadOnly", &T::ReadOnly, &T::SetReadOnly).Default(false);
  P.Boolean(u"WantReturns", &T::WantReturns, &T::SetWantReturns).Default(true);
  P.Boolean(u"WantTabs", &T::WantTabs, &T::SetWantTabs).Default(false);
  P.Boolean(u"WordWrap", &T::WordWrap, &T::SetWordWrap).Default(true);
  P.Event(u"OnChange", &T::OnChange);
  P.Event(u"OnSelectionChange", &T::OnSelectionChange);
  P.Event(u"OnProtectChange", &T::OnProtectChange);
  P.Event(u"OnResizeRequest", &T::OnResizeRequest);
  P.Event(u"OnSaveClipboard", &T::OnSaveClipboard);
  P.Event(u"OnMouseWheel", &T::OnMouseWheel);
}

KV_UNIT_CLASSES(KeepKVDBRichEditClasses, TCustomKVRichEdit, TKVDBRichEdit)

// Printing ---------------------------------------------------------------------------------------

TRect TCustomKVRichEdit::PageRectForMargins(double left, double top, double right, double bottom) {
  const TPrinter& p = Printer();
  // All four margins are checked before any is converted; NaN, infinities and negatives are
  // refused.
  for (double m : {left, top, right, bottom})
    if (!std::isfinite(m) || m < 0) throw EPrinter(u"A page margin must be a number of millimetres, not below 0");
  // Millimetres to dots, rounded: a 10 mm margin at 600 dpi is 10 / 25.4 * 600 = 236.2, so 236
  // dots; with a physical offset of 100 the left edge is at 136.
  auto dots = [](double mm, int dpi) { return int(std::lround(mm / 25.4 * dpi)); };
  const int dx = p.PixelsPerInchX(), dy = p.PixelsPerInchY();
  // Margins are measured on the paper; the canvas starts at the physical offsets.
  TRect r;
  r.Left = dots(left, dx) - p.PhysicalOffsetX();
  r.Top = dots(top, dy) - p.PhysicalOffsetY();
  r.Right = p.PhysicalWidth() - dots(right, dx) - p.PhysicalOffsetX();
  r.Bottom = p.PhysicalHeight() - dots(bottom, dy) - p.PhysicalOffsetY();
  if (r.Width() <= 0 || r.Height() <= 0)
    throw EPrinter(u"Margins of " + FloatToStr(left) + u", " + FloatToStr(top) + u", " + FloatToStr(right) + u", " +
                   FloatToStr(bottom) + u" mm leave no room on a page of " + IntToStr(p.PhysicalWidth()) + u" x " +
                   IntToStr(p.PhysicalHeight()) + u" dots");
  return r;
}

int TCustomKVRichEdit::PrintWithMargins(const String& caption, double left, double top, double right, double bottom) {
  // The rectangle is computed before the assignment, so margins that raise EPrinter leave PageRect
  // as it was and nothing prints; a valid rectangle stays in PageRect after printing.
  PageRect = PageRectForMargins(left, top, right, bottom);
  return Print(caption);
}

// The record --------------------------------------------------------------------------------------

TKVDBRichEdit::TKVDBRichEdit(TComponent* owner) : TCustomKVRichEdit(owner) {}

void TKVDBRichEdit::SetKVDBRecord(TCustomKVDBRecord* value) {
  if (FKVDBRecord.Get() == value) return;
  FKVDBRecord = value;
  // While loading, the lines may still be RTF source: Loaded fills the document they become.
  if (!ComponentState().Contains(csLoading)) FillFromRecord();
}

void TKVDBRichEdit::Loaded() {
  TCustomKVRichEdit::Loaded();
  FillFromRecord();
}

void TKVDBRichEdit::FillFromRecord() {
  TCustomKVDBRecord* record = FKVDBRecord;
  if (!record) return;
  // Null fields and fields without a name are skipped; a field City gives ReplaceTag the name
  // {City}, which becomes the tag {{City}}.
  for (int i = 0; i < record->GetFieldCount(); ++i)
    if (TCustomKVField* field = record->GetField(i); field && !field->Name().empty())
      ReplaceTag(u"{" + field->Name() + u"}", field->GetDisplayText());
}

// Tags -------------------------------------------------------------------------------------------

void TKVDBRichEdit::ReplaceTag(const String& tagName, const String& replacement, const String& fontName, bool bold,
                               int fontSize, TColor color, bool markersOnly) {
  const String tag = u"{" + tagName + u"}";
  TRichAttrChange change;
  if (color >= 0) change.Color = color;
  if (fontSize >= 0) change.Size = fontSize;
  if (bold) change.Bold = true;
  if (!fontName.empty()) change.Name = fontName;
  if (!StartsWith(tagName, u"<<")) {
    // Every occurrence in one pass: the search covers the whole document, also where earlier
    // replacements moved it, and never looks inside a replacement.
    ReplaceAll(tag, replacement, change);
    return;
  }
  // Blocks one by one; each search runs to the end of the document as it is then.
  int from = 0;
  while (true) {
    const int at = FindText(tag, from, -1, {});
    if (at < 0) return;
    ReplaceBlock(at, tag, tagName, replacement, change, markersOnly, from);
  }
}

void TKVDBRichEdit::ReplaceBlock(int at, const String& tag, const String& tagName, const String& replacement,
                                 const TRichAttrChange& change, bool markersOnly, int& next) {
  // The closing tag drops the two-character prefix: for tagName <<Notes the block runs from
  // {<<Notes} to {Notes>>}.
  const String closing = u"{" + tagName.substr(2) + u">>}";
  const int end = FindText(closing, at + int(tagName.size()), -1, {});
  if (end < 0) {
    // No closing tag: the block is left as it is and the search goes on after its opening tag.
    next = at + int(tag.size());
    return;
  }
  if (markersOnly) {
    // The closing tag goes first, so at still points at the opening tag when that is removed.
    RemoveTagText(end, int(closing.size()));
    RemoveTagText(at, int(tag.size()));
    // The search resumes where the opening tag was, so the kept text is searched again and an
    // inner block of the same name is found too.
    next = at;
    return;
  }
  // This is checked before the replacement, which removes the closing tag's text.
  const bool closingAlone = SameText(LineText(LineFromChar(end)), closing);
  // count spans the opening tag, the contents and the closing tag: opening at 10 and {Notes>>} at
  // 40 give 40 + 9 - 10 = 39 characters.
  const int count = end + int(closing.size()) - at;
  ApplyAttributes(at, count, change);
  ReplaceRange(at, count, replacement);
  next = at + int(replacement.size());
  // The closing tag's line emptied by the replacement goes with it.
  if (closingAlone) {
    const int line = LineFromChar(next);
    // An emptied line is removed only when it is not the document's last line; next is then
    // clamped because the deletion can leave it past the end.
    if (LineText(line).empty() && LineCount() > 1) {
      DeleteLine(line);
      next = std::min(next, Document().Length());
    }
  }
}

void TKVDBRichEdit::RemoveTagText(int pos, int count) {
  const int line = LineFromChar(pos);
  // The tag's line goes only when its whole text, compared without regard to case, is the tag and
  // other lines remain; otherwise only the tag's characters are cut.
  if (SameText(LineText(line), StringView(Document().Text()).substr(size_t(pos), size_t(count))) && LineCount() > 1)
    DeleteLine(line);
  else
    ReplaceRange(pos, count, StringView());
}

void TKVDBRichEdit::RemoveBlock(const String& name) {
  // A name without the prefix gets it: RemoveBlock(u"Notes") replaces the block {<<Notes} ..
  // {Notes>>} with nothing and changes no attributes.
  ReplaceTag(StartsWith(name, u"<<") ? name : u"<<" + name, String(), String(), false, -1, -1, false);
}

void TKVDBRichEdit::KeepBlock(const String& name) {
  ReplaceTag(StartsWith(name, u"<<") ? name : u"<<" + name, String(), String(), false, -1, -1, true);
}

bool TKVDBRichEdit::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  if (shift.Contains(ssLeft)) return true;
  return TCustomKVRichEdit::DoMouseWheel(shift, wheelDelta, mousePos);
}

}  // namespace kv
