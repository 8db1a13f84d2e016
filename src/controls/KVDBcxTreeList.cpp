/*
 * Registers the tree list's streamed properties and implements its record binding. Columns come
 * from the record's fields, either in Loaded or in SetKVDBRecord once loading is over, and only
 * while the list has no column. Rows hold either a program item, or a row item that the list owns
 * in FRowItems. SetFocusedLookUpText writes picked text through the focused cell's field.
 */
#include "controls/KVDBcxTreeList.h"

#include "data/KVDB.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {

KV_REGISTER_STREAMABLE(TKVRecordRowItem) {}

KV_REGISTER(TKVDBcxTreeList) {
  // Bound straight to the field with no setter, unlike AutoColumns, whose setter is named.
  P.Component(u"KVDBRecord", &TKVDBcxTreeList::FRecord);
  P.Boolean(u"AutoColumns", &TKVDBcxTreeList::AutoColumns, &TKVDBcxTreeList::SetAutoColumns).Default(false);
}

KV_UNIT_CLASSES(KeepKVDBcxTreeListClasses, TKVRecordRowItem, TKVDBcxTreeList)

TKVDBcxTreeList::TKVDBcxTreeList(TComponent* owner) : TcxTreeList(owner) {}

// The rows go before the items they point to.
TKVDBcxTreeList::~TKVDBcxTreeList() = default;

void TKVDBcxTreeList::SetKVDBRecord(TCustomKVDBRecord* value) {
  FRecord.Set(value);
  // A record that arrives after loading (a reference to another module) gets its columns too.
  if (FAutoColumns && ColumnCount() == 0 && !ComponentState().Contains(csLoading)) CreateFieldColumns();
  // Runs even when no columns were made, since every row without a record of its own shows the new
  // one.
  LayoutChanged();
}

TcxTreeListColumn* TKVDBcxTreeList::CreateColumn() {
  // The column's owner is the list's owner when the list has one, else the list; either way the
  // list becomes its parent component.
  auto* column = new TKVcxTreeListColumn(Owner() ? Owner() : this);
  column->SetParentComponent(this);
  return column;
}

void TKVDBcxTreeList::CreateFieldColumns() {
  TCustomKVDBRecord* record = FRecord.Get();
  if (!record) return;
  for (int i = 0; i < record->GetFieldCount(); ++i) {
    TCustomKVField* field = record->GetField(i);
    // Skipped fields still advance i, so FieldIndex stays the field's index in the record, not the
    // column's position.
    if (!field || !field->GetColumnVisible()) continue;
    auto* column = static_cast<TKVcxTreeListColumn*>(CreateColumn());
    column->SetFieldIndex(i);
    const String caption = field->GetTabCaption();
    column->SetCaption(IsBlank(caption) ? field->Name() : caption);
    const int chars = field->GetColumnDisplayLength();
    // Seven pixels a character plus 8, at least 40: 10 characters give 78, 4 give 36 and so 40. A
    // zero or negative length keeps the default width.
    if (chars > 0) column->SetWidth(std::max(40, chars * 7 + 8));
  }
}

TcxTreeListNode* TKVDBcxTreeList::AddRow(TLinesItem* item, TcxTreeListNode* parent) {
  TcxTreeListNode* node = parent ? parent->AddChild() : Add();
  // The node keeps only the pointer, so the item must outlive the row.
  node->SetData(item);
  return node;
}

TcxTreeListNode* TKVDBcxTreeList::AddRecordRow(TCustomKVDBRecord* record, TcxTreeListNode* parent) {
  // Row items are only ever appended, so each stays until the list is destroyed.
  FRowItems.push_back(std::make_unique<TKVRecordRowItem>(record));
  return AddRow(FRowItems.back().get(), parent);
}

bool TKVDBcxTreeList::SetFocusedLookUpText(const String& text) {
  auto* column = dynamic_cast<TKVcxTreeListColumn*>(FocusedColumn());
  if (!column || !FocusedNode()) return false;
  TKVcxTreeListColumn::TRowLink link(*column, FocusedNode());
  // A field under the column that is not a lookup field leaves the row untouched and returns
  // false.
  auto* field = dynamic_cast<TCustomLookUpField*>(link.Field());
  if (!field) return false;
  field->SetText(text);
  LayoutChanged();
  return true;
}

void TKVDBcxTreeList::Loaded() {
  TcxTreeList::Loaded();
  // Runs after inherited loading, when declared columns are known; any declared column suppresses
  // the automatic ones.
  if (FAutoColumns && ColumnCount() == 0) CreateFieldColumns();
}

}  // namespace kv
