/*
 * A tree-list column that shows and edits one field of a record for each node. Every per-node call
 * builds a TRowLink. It finds the node's line item and picks the record: the linked item's columns
 * record, otherwise the tree list's own. It then pushes the record's link object, binds the row's
 * data object and takes the field at FFieldIndex. The destructor pops the link object again. Edit
 * properties come from the shared repository items, so the same objects are reconfigured for each
 * field asked about.
 */
#include "controls/KVcxTreeListColumn.h"

#include "controls/KVDBcxTreeList.h"
#include "controls/KVcxRepository.h"
#include "data/KVDB.h"
#include "objects/LinesItem.h"
#include "platform/classes/PropertyRegistry.h"
#include "text/markup/MarkupDraw.h"

#include <algorithm>

namespace kv {

KV_REGISTER(TKVcxTreeListColumn) {
  // FieldIndex is published with 0 as its default.
  P.Integer(u"FieldIndex", &TKVcxTreeListColumn::FieldIndex, &TKVcxTreeListColumn::SetFieldIndex).Default(0);
}

KV_UNIT_CLASSES(KeepKVcxTreeListColumnClasses, TKVcxTreeListColumn)

namespace {

TAlignment ToAlignment(TAlignmentEx value) {
  // Every alignment other than right and centre maps to left.
  if (value == taRightJustify) return TAlignment::taRightJustify;
  if (value == taCenter) return TAlignment::taCenter;
  return TAlignment::taLeftJustify;
}

TcxEditValue ToEditValue(const TFieldVariant& v) {
  const auto& value = v.Get();
  if (const bool* b = std::get_if<bool>(&value)) return *b;
  // An int32 value is handed on as a double. A variant holding any other type gives an empty edit
  // value.
  if (const int32_t* i = std::get_if<int32_t>(&value)) return double(*i);
  if (const double* d = std::get_if<double>(&value)) return *d;
  if (const String* s = std::get_if<String>(&value)) return *s;
  return {};
}

// The numeric kinds a spin edit serves, and those of them that hold integers.
bool IsSpinKind(uint8_t kind) { return (kind >= 2 && kind <= 5) || (kind >= 7 && kind <= 10); }
// Kinds 7 and 10 use a spin edit but count as non-integer, so they get vtFloat.
bool IsIntegerSpinKind(uint8_t kind) { return (kind >= 2 && kind <= 5) || kind == 8 || kind == 9; }

}  // namespace

void TKVcxTreeListColumn::SetFieldIndex(int32_t value) {
  if (FFieldIndex == value) return;
  FFieldIndex = value;
  Changed();
}

TLinesItem* TKVcxTreeListColumn::RowItem(TcxTreeListNode* node) const {
  return node ? dynamic_cast<TLinesItem*>(node->Data()) : nullptr;
}

TCustomKVDBRecord* TKVcxTreeListColumn::RecordFor(TcxTreeListNode* node, TPersistent*& dataObject) {
  dataObject = nullptr;
  TLinesItem* item = RowItem(node);
  // With no line item, or a column not bound to an item index, there is no record and dataObject
  // stays null.
  if (!item || ItemIndex() < 0) return nullptr;
  TLinesItem* linked = item->GetLinkedItem();
  TCustomKVDBRecord* record = linked ? linked->GetColumnsRecord() : nullptr;
  if (!record)
    if (auto* list = dynamic_cast<TKVDBcxTreeList*>(TreeList())) record = list->KVDBRecord();
  // An item linked to something that is not a line item stands for itself.
  dataObject = dynamic_cast<TPersistent*>(linked ? linked->GetDataObject() : item->GetDataObject());
  return record;
}

TKVcxTreeListColumn::TRowLink::TRowLink(TKVcxTreeListColumn& column, TcxTreeListNode* node) {
  FItem = column.RowItem(node);
  TPersistent* dataObject = nullptr;
  FRecord = column.RecordFor(node, dataObject);
  if (!FRecord) return;
  // The push here is matched by the pop in the destructor, so every return path of a caller
  // restores the record's previous link object.
  FRecord->PushLinkObject();
  FRecord->FLinkObject(dataObject);
  const int index = column.FFieldIndex;
  // An out-of-range index leaves the field null, and callers then fall back to the base column's
  // behaviour.
  if (index >= 0 && index < FRecord->GetFieldCount()) FField = FRecord->GetField(index);
}

TKVcxTreeListColumn::TRowLink::~TRowLink() {
  if (FRecord) FRecord->PopLinkObject();
}

TCustomKVField* TKVcxTreeListColumn::FieldFor(TcxTreeListNode* node) {
  TRowLink link(*this, node);
  return link.Field();
}

TcxCustomEditProperties* TKVcxTreeListColumn::DoGetEditProperties(TcxTreeListNode* node) {
  TRowLink link(*this, node);
  TcxCustomEditProperties* props = PropertiesForField(link.Field());
  return props ? props : TcxTreeListColumn::DoGetEditProperties(node);
}

TcxCustomEditProperties* TKVcxTreeListColumn::PropertiesForField(TCustomKVField* field) {
  if (!field) return nullptr;
  TcxTreeList* list = TreeList();
  const bool images = list && list->ShowBooleansAsImages();
  const uint8_t kind = field->GetFieldKind();
  const bool boolean = IsBooleanKind(kind);
  const bool shown = field->GetColumnVisible();
  // Each call also resets the column's Options. The column can be focused only for an enabled,
  // visible field, and cannot be edited for a boolean shown as an image.
  Options()->Focusing = field->Enabled() && shown;
  Options()->Editing = shown && field->Enabled() && Options()->Focusing && !(images && boolean);

  TcxCustomEditProperties* props = nullptr;
  // A check box is used only for a boolean not shown as an image. A boolean shown as an image
  // falls through to the button edit with its button hidden.
  if (boolean && !images) {
    TKVDBcxCheckBoxProperties* check = KVcxCheckBoxItem()->Properties();
    // The shared properties are one object for every cell, so after this call they are bound to
    // this field.
    check->SetField(field);
    check->ReadOnly = field->ReadOnly();
    check->AllowGrayed = false;
    props = check;
  } else {
    TKVDBcxEditProperties* edit = KVcxButtonItem()->Properties();
    edit->SetField(field);
    edit->ReadOnly = field->ReadOnly();
    if (IsSpinKind(kind) && field->BtnStyle() == btnsSpin) {
      TKVDBcxSpinEditProperties* spin = KVcxSpinItem()->Properties();
      spin->ValueType = IsIntegerSpinKind(kind) ? vtInt : vtFloat;
      spin->DisplayFormat = field->GetDisplayFormat();
      spin->EditFormat = field->GetEditFormat();
      spin->ReadOnly = field->ReadOnly();
      spin->MaxValue = field->GetMaxValue();
      spin->MinValue = field->GetMinValue();
      spin->Increment = field->GetIncrement();
      spin->SetFieldKind(kind);
      props = spin;
    } else {
      TcxEditButtons* buttons = edit->Buttons();
      // Makes sure a default first button exists before it is configured.
      if (buttons->Count() == 0) buttons->AddButton()->Default = true;
      TcxEditButton* first = buttons->Button(0);
      switch (field->BtnStyle()) {
        case btnsDots: first->Kind = bkEllipsis; break;
        case btnsArrowDown:
        case btnsArrowUp:
        case btnsArrowRight:
        // All four arrow styles give a drop-down button.
        case BtnsArrowLeft: first->Kind = bkDown; break;
        default: break;
      }
      // The button is hidden for booleans, for btnsNo, and for btnsSpin on a kind that is not a
      // spin kind.
      first->Visible = !boolean && field->BtnStyle() != btnsNo && field->BtnStyle() != btnsSpin;
      props = edit;
    }
  }
  // props is never null here, because both branches above assign it.
  props->VertAlignment = taVCenter;
  props->Alignment = ToAlignment(field->Alignment());
  return props;
}

void TKVcxTreeListColumn::GetCellInfo(TcxTreeListNode* node, TcxCellInfo& cell) {
  // One link for the whole cell: properties, value, text and glyph of the same row.
  TRowLink link(*this, node);
  TCustomKVField* field = link.Field();
  if (!field) return TcxTreeListColumn::GetCellInfo(node, cell);
  cell.Properties = GetEditProperties(node);
  // A boolean cell holds its variant value, and every other cell holds the field's text.
  cell.Value = IsBooleanKind(field->GetFieldKind()) ? ToEditValue(field->GetAsVariant()) : TcxEditValue(field->GetText());
  cell.Text = field->GetDisplayText();
  cell.Glyph = field->GetGlyph();
}

String TKVcxTreeListColumn::GetDisplayText(TcxTreeListNode* node) {
  TRowLink link(*this, node);
  // A line item without a field shows empty text. Only a node without an item falls back to the
  // base column.
  if (!link.Field()) return link.Item() ? String() : TcxTreeListColumn::GetDisplayText(node);
  return link.Field()->GetDisplayText();
}

TcxEditValue TKVcxTreeListColumn::GetEditValue(TcxTreeListNode* node) {
  TRowLink link(*this, node);
  TCustomKVField* field = link.Field();
  if (!field) return link.Item() ? TcxEditValue() : TcxTreeListColumn::GetEditValue(node);
  if (IsBooleanKind(field->GetFieldKind())) return ToEditValue(field->GetAsVariant());
  // The editor starts from the field's text: an editor opened on a value shows that value.
  return field->GetText();
}

void TKVcxTreeListColumn::SetEditValue(TcxTreeListNode* node, const TcxEditValue& value) {
  TRowLink link(*this, node);
  TCustomKVField* field = link.Field();
  if (!field) {
    if (!link.Item()) TcxTreeListColumn::SetEditValue(node, value);
    return;
  }
  if (field->ReadOnly()) return;
  // A bool is written as a boolean only to a boolean field. Every other value goes through text.
  if (const bool* b = std::get_if<bool>(&value); b && IsBooleanKind(field->GetFieldKind())) {
    field->SetAsBoolean(*b);
    return;
  }
  // The text passes the field's check first: a refused text is not written (the field reports it).
  const String text = EditValueToText(value);
  // A nonzero result from CheckText means the text was refused.
  if (field->CheckText(text, true, true) != 0) return;
  field->SetText(text);
}

int TKVcxTreeListColumn::GetCellHeight(TcxTreeListNode* node, int cellWidth, int baseHeight, TCanvas& canvas) {
  TcxTreeList* list = TreeList();
  if (!list || !list->CellAutoHeight() || !node)
    return TcxTreeListColumn::GetCellHeight(node, cellWidth, baseHeight, canvas);
  TRowLink link(*this, node);
  TCustomKVField* field = link.Field();
  const String text = field ? field->GetDisplayText() : TcxTreeListColumn::GetDisplayText(node);
  // 4 pixels of padding are removed, plus the glyph and 2 more pixels. For example, a cell 100
  // wide with a 16-pixel glyph leaves 78.
  int width = cellWidth - 4;
  if (field)
    if (TBitmap* glyph = field->GetGlyph(); glyph && !glyph->Empty()) width -= glyph->Width() + 2;
  // Clamped to at least 1, so a narrow cell still gives a valid width for word breaking.
  TRect r = Rect(0, 0, std::max(width, 1), 0);
  const TAlignment alignment = field ? ToAlignment(field->Alignment()) : TAlignment::taLeftJustify;
  // DT_CALCRECT only measures the wrapped markup text into r and draws nothing.
  const int height = DrawMarkupText(canvas, text, r, 1.0, DT_CALCRECT | DT_WORDBREAK, alignment);
  // The text height plus 5 pixels is added to the base row height.
  return baseHeight + height + 5;
}

}  // namespace kv
