// Tree items: line items with owned children, texts from the string table, and attachment to a
// view format (view formats are tree items whose Children own what is attached). Object links are
// tree items that stand for another streamable object and store that object when streamed.
#pragma once

#include "objects/ObjectCollection.h"

#include <cstdint>
#include <memory>

namespace kv {

class TCustomTreeItem : public TLinesItem {
  KV_STREAMABLE(TCustomTreeItem, TLinesItem)

 public:
  // String-table numbers of caption and hint; negative means none. Id starts at -1.
  explicit TCustomTreeItem(int32_t captionId = -1, int32_t hintId = -1);
  // Leaves its view format and frees its children.
  ~TCustomTreeItem() override;

  int32_t CaptionId;
  int32_t HintId;
  TCustomTreeItem* ViewFormat() const { return FViewFormat; }
  // The owned children.
  TObjectCollection& Children() const { return *FChildren; }

  // Inserts the item and then its subtree into collection, in order.
  virtual void AddToList(TObjectCollection& collection);
  // Leaves the current format's Children (without being freed) and joins format's Children
  // (which then own it); nil only leaves.
  void SetViewFormat(TCustomTreeItem* format);

  TStreamableObject* UpdateAll() override;
  // The view format's name; empty when not attached.
  String GetName() override;
  String GetCaption() override;
  String GetHint() override;
  // Attaches one new object link per item of the subtree to format; a nil format creates none.
  void LinkToFormat(TCustomTreeItem* format) override;
  // Clears the linked item and every child, then frees the children.
  void Clear() override;
  // Visits the subtree depth-first, parents before children, with the depth in level.
  void IterateItems(int32_t level, int32_t param, void* data, TIterateItemsProc visitor, bool skipSelf) override;

 protected:
  std::unique_ptr<TStreamableObject> CreateCopy() override;
  // Copies the children (each by its own CopyTo) and Id; caption, hint and view format stay.
  void CopyDataTo(TStreamableObject& dest) override;

 private:
  TCustomTreeItem* FViewFormat = nullptr;
  std::unique_ptr<TObjectCollection> FChildren;
};

// A tree item that stands for another object (registration code 155): it forwards the line-item
// questions to that object and stores it, class code first. The object is not owned, except one
// the link read from a stream itself.
class TTreeItemObjectLink : public TCustomTreeItem {
  KV_STREAMABLE(TTreeItemObjectLink, TCustomTreeItem)

 public:
  explicit TTreeItemObjectLink(int32_t captionId = -1, int32_t hintId = -1) : TCustomTreeItem(captionId, hintId) {}

  bool OwnsLinkedObject() const { return FOwned != nullptr; }

  TObject* GetLinkedObject() override { return FLinkedObject; }
  // Replacing an object the link owns frees it.
  void SetLinkedObject(TObject* object) override;

  TLinesItem* GetParentItem() override;
  TLinesItem* GetRootItem() override;
  TLinesItem* GetSelfItem() override;
  bool GetVisible() override;
  bool GetItemFlag() override;
  int32_t GetLineCount() override;
  int32_t GetLinkNumber() override;
  void SetLinkNumber(int32_t value) override;
  String GetPlainCaption() override;
  String GetPlainHint() override;
  TGraphic* GetGlyph() override;
  TCustomKVDBRecord* GetRecord() override;
  TCustomKVDBRecord* GetColumnsRecord() override;
  String GetName() override;
  int32_t GetNameHash() override;
  String GetDisplayName() override;
  TObject* GetDataObject() override;
  TLinesItem* GetLinkedItem() override;
  int32_t GetIndexNumber() override;
  int32_t GetId() override;
  String GetCaption() override;
  String GetHint() override;

  // The linked object, class code first; a link without a streamable object raises EObjectStream.
  void Store(TObjectStream& stream) override;
  void StoreShort(TObjectStream& stream) override;
  void StoreWide(TObjectStream& stream) override;
  void StoreXml(TXmlDocument& writer) override;
  void Load(TObjectStream& stream) override;
  void LoadShort(TObjectStream& stream) override;
  void LoadWide(TObjectStream& stream) override;
  void LoadXml(TXmlDocument& reader) override;

 protected:
  void CopyDataTo(TStreamableObject& dest) override;

 private:
  // The linked object as a line item, or nil.
  TLinesItem* Linked() const;
  TStreamableObject& StreamedObject() const;
  void TakeLoaded(std::unique_ptr<TStreamableObject> object);

  TObject* FLinkedObject = nullptr;
  std::unique_ptr<TStreamableObject> FOwned;
};

}  // namespace kv
