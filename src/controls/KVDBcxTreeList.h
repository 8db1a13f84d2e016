// The record-bound tree list: a tree list that holds a record of its own, whose columns follow
// that record's fields. A row whose data item names no record of its own shows this record,
// linked to the row's data object while the row is read or written, so one record serves every
// row (an application fills the fields from the linked object in the record's OnFLinkObject and
// writes them back in the fields' OnChange, where the record's GetLinkObject is the row's object).
// A row may also carry a record of its own (AddRecordRow). Text picked in a cell's pull-down is
// written at once into a lookup field of the focused row.
//
// In a resource:
//   object Rows: TKVDBcxTreeList
//     KVDBRecord = RowsModule.Row
//     AutoColumns = True          // one column per field shown as a column, when none is declared
//     object Amount: TKVcxTreeListColumn
//       FieldIndex = 2            // or declare the columns one by one
//     end
//   end
#pragma once

#include "controls/KVcxTreeListColumn.h"
#include "data/KVDBRecord.h"
#include "objects/LinesItem.h"
#include "platform/treelist/TreeList.h"

#include <memory>
#include <vector>

namespace kv {

// A row item that answers a record of its own (AddRecordRow makes them).
class TKVRecordRowItem : public TLinesItem {
  KV_STREAMABLE(TKVRecordRowItem, TLinesItem)
 public:
  TKVRecordRowItem() = default;
  explicit TKVRecordRowItem(TCustomKVDBRecord* record) { FRecord.Set(record); }
  TCustomKVDBRecord* GetRecord() override { return FRecord.Get(); }

 private:
  TComponentRef<TCustomKVDBRecord> FRecord;
};

class TKVDBcxTreeList : public TcxTreeList {
  KV_CLASS(TKVDBcxTreeList, TcxTreeList)
 public:
  explicit TKVDBcxTreeList(TComponent* owner);
  ~TKVDBcxTreeList() override;

  // The tree list's own record (not owned; cleared when it goes).
  TCustomKVDBRecord* KVDBRecord() const { return FRecord.Get(); }
  void SetKVDBRecord(TCustomKVDBRecord* value);
  // When loaded without declared columns, make one per field of the record shown as a column.
  bool AutoColumns() const { return FAutoColumns; }
  void SetAutoColumns(bool value) { FAutoColumns = value; }

  TcxTreeListColumn* CreateColumn() override;
  // One column per field of the record that is shown as a column (caption from the field).
  void CreateFieldColumns();
  // A row for the program's item (not owned): the record is the item's, or the tree list's.
  TcxTreeListNode* AddRow(TLinesItem* item, TcxTreeListNode* parent = nullptr);
  // A row showing a record of its own (the row item is the tree list's).
  TcxTreeListNode* AddRecordRow(TCustomKVDBRecord* record, TcxTreeListNode* parent = nullptr);
  // Writes text into the field of the focused row under the focused column when it is a lookup
  // field (the pull-down's choice); false when there is no such field.
  bool SetFocusedLookUpText(const String& text);

  void Loaded() override;

 private:
  TComponentRef<TCustomKVDBRecord> FRecord{this};
  bool FAutoColumns = false;
  std::vector<std::unique_ptr<TKVRecordRowItem>> FRowItems;
};

}  // namespace kv
