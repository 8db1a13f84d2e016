// A tree-list column that shows and edits a field of a record. Each row's data item (a
// TLinesItem) names the record through its linked item's GetColumnsRecord, or the row falls back
// to the record of a record-bound tree list; the column shows the record's field at FieldIndex.
// While the column reads a row, the record is linked (FLinkObject, no refresh) to the linked
// item's data object, and its previous link object comes back afterwards (Push/PopLinkObject).
//
// The field decides the cell's editor: a check box for a Boolean (unless the tree list draws
// Booleans as images), a spin edit for a number with a spin button, else the framework's button
// edit with the field's button style; its alignment, read-only state and limits come along.
#pragma once

#include "controls/KVcxEditProperties.h"
#include "platform/treelist/TreeList.h"

namespace kv {

class TCustomKVDBRecord;
class TCustomKVField;
class TLinesItem;

class TKVcxTreeListColumn : public TcxTreeListColumn {
  KV_CLASS(TKVcxTreeListColumn, TcxTreeListColumn)
 public:
  explicit TKVcxTreeListColumn(TComponent* owner) : TcxTreeListColumn(owner) {}

  // Which field of the record the column shows.
  int32_t FieldIndex() const { return FFieldIndex; }
  void SetFieldIndex(int32_t value);

  // The record a row shows and the object it is linked to for the row; nullptr when none.
  TCustomKVDBRecord* RecordFor(TcxTreeListNode* node, TPersistent*& dataObject);
  // The row's field, found with the record linked for the row (nullptr when the index is not
  // below the record's field count). Use it inside a TRowLink to read the row's value.
  TCustomKVField* FieldFor(TcxTreeListNode* node);

  // Links a row's record for the life of the scope and puts the previous link object back.
  class TRowLink {
   public:
    TRowLink(TKVcxTreeListColumn& column, TcxTreeListNode* node);
    ~TRowLink();
    TRowLink(const TRowLink&) = delete;
    TRowLink& operator=(const TRowLink&) = delete;
    TCustomKVField* Field() const { return FField; }
    TLinesItem* Item() const { return FItem; }

   private:
    TCustomKVDBRecord* FRecord = nullptr;
    TCustomKVField* FField = nullptr;
    TLinesItem* FItem = nullptr;
  };

  void GetCellInfo(TcxTreeListNode* node, TcxCellInfo& cell) override;
  String GetDisplayText(TcxTreeListNode* node) override;
  TcxEditValue GetEditValue(TcxTreeListNode* node) override;
  // Writes the posted text into the row's field (SetText); without a field the platform's.
  void SetEditValue(TcxTreeListNode* node, const TcxEditValue& value) override;
  // The cell's text measured as markup within the cell width less 4 (and less a glyph): the base
  // height plus the text height plus 5.
  int GetCellHeight(TcxTreeListNode* node, int cellWidth, int baseHeight, TCanvas& canvas) override;

 protected:
  TcxCustomEditProperties* DoGetEditProperties(TcxTreeListNode* node) override;
  // The properties for a field (the record linked already); nullptr: the platform's.
  TcxCustomEditProperties* PropertiesForField(TCustomKVField* field);
  TLinesItem* RowItem(TcxTreeListNode* node) const;

 private:
  int32_t FFieldIndex = 0;
};

}  // namespace kv
