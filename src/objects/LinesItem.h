// TLinesItem: the base of everything shown as a line of a list or tree (lookup items, view formats,
// tree items, object links, models, collections). It answers a long table of queries with harmless
// defaults, so that a list or column can ask any item for its caption, hint, identifier, line count
// or linked object without knowing its class; each item kind overrides only what it has.
#pragma once

#include "objects/StreamableObject.h"

#include <cstdint>

namespace kv {

class TGraphic;
class TCustomKVDBRecord;
class TCustomTreeItem;
class TLinesItem;

// Visitor of IterateItems: called with the caller's data, the depth and the item.
using TIterateItemsProc = void (*)(void* data, int32_t level, TLinesItem* item);

class TLinesItem : public TStreamableObject {
  KV_STREAMABLE(TLinesItem, TStreamableObject)

 public:
  TLinesItem() = default;

  // Identifier; 0 and UNDEFINED_INT mean unset (GetId then hashes the display name).
  int32_t Id = 0;

  bool IsEmpty() override;

  virtual TGraphic* GetDefaultGlyph();
  virtual TLinesItem* GetParentItem();
  // The item reached by following GetParentItem to its end (the item itself without a parent).
  virtual TLinesItem* GetRootItem();
  virtual TLinesItem* GetSelfItem();
  virtual bool GetVisible();
  virtual void SetVisible(bool value);
  virtual bool GetItemFlag();
  virtual void SetItemFlag(bool value);
  virtual int32_t GetLineCount();
  virtual int32_t GetLinkNumber();
  virtual void SetLinkNumber(int32_t value);
  // GetCaption without markup links.
  virtual String GetPlainCaption();
  // "[¤©®" + the object's address in decimal + "®©¤]".
  virtual String GetObjectTag();
  virtual TLinesItem* GetModel();
  virtual void CreateModel();
  virtual void FreeModel();
  virtual bool HasModel();
  virtual bool GetModelActive();
  virtual void SetModelActive(bool value);
  virtual String GetModelName();
  virtual TLinesItem* GetSelfItem2();
  // GetHint without markup links, cut before the first carriage return.
  virtual String GetPlainHint();
  virtual TGraphic* GetGlyph();
  virtual TCustomKVDBRecord* GetRecord();
  virtual TCustomKVDBRecord* GetColumnsRecord();
  virtual String GetName();
  virtual String GetName2();
  // TextCrc32 of GetName, or of GetDisplayName when the name is empty.
  virtual int32_t GetNameHash();
  virtual void SetName(const String& text);
  virtual String GetAltName();
  virtual void SetAltName(const String& text);
  virtual String GetDisplayName();
  virtual String GetName3();
  virtual String GetDisplayName2();
  virtual TObject* GetLinkedObject();
  virtual void SetLinkedObject(TObject* object);
  virtual TObject* GetDataObject();
  virtual void SetDataObject(TObject* object);
  // GetLinkedObject when it is a line item, else nil.
  virtual TLinesItem* GetLinkedItem();
  virtual int32_t GetIndexNumber();
  virtual int32_t GetId();
  virtual void SetIndexNumber(int32_t value);
  virtual String GetCaption();
  virtual String GetHint();
  virtual void SetCaption(const String& text);
  virtual void SetHint(const String& text);
  // Attaches links to this item (and its subtree) to a view format; tree items implement it.
  virtual void LinkToFormat(TCustomTreeItem* format);
  virtual void NotifyItemsBusy();
  virtual void NotifyItems();
  virtual void Clear();
  virtual String GetCellText(int32_t line, int32_t column);
  virtual int32_t GetLineKind(int32_t line);
  // Visits the item (unless skipSelf) and, in tree items, its subtree depth-first.
  virtual void IterateItems(int32_t level, int32_t param, void* data, TIterateItemsProc visitor, bool skipSelf);
  // Id := counter, counter + 1 (collections number their items, not themselves).
  virtual void NumberItems(int32_t& counter);
  // Id := TextCrc32(#1 + counter in decimal), counter + 1.
  virtual void NumberItemsByHash(int32_t& counter);
  virtual void NumberIndexed(int32_t& counter);
  // Queries answered by the item whose linked item is itself; others forward them to their
  // linked item, and an item linked to something that is not a line item answers false.
  virtual bool AskLinked1(bool& answer);
  virtual bool AskLinked2(int32_t a, int32_t b, int32_t c);
  virtual bool AskLinked3(bool& answer, int64_t& value);
  virtual bool AskLinked4();
  virtual bool AskLinked5(bool& answer, int64_t& value);
  virtual bool AskLinked6();
  virtual TLinesItem* GetLinkRoot();
  virtual void PrepareLinks();
  virtual TLinesItem* PrepareLinkRoot();
  virtual void PrepareLinks2();
  virtual TLinesItem* GetSelfItem3();
  virtual void Process(intptr_t a, intptr_t b, intptr_t c, intptr_t d);
  virtual void ProcessItem(intptr_t a, intptr_t b, intptr_t c, intptr_t d);
  // Walks lines: true (line decreased by one) when line < GetLineCount, else false with line
  // decreased by GetLineCount, so a caller can walk a list of items with the same variable.
  virtual bool FindLine(int32_t& line, TCustomKVDBRecord*& record, TObject*& dataObject);
  // Search by key in sorted collections; false here.
  virtual bool Search(const void* key, int32_t& index);

  // Creates or frees the model when flag differs from HasModel.
  void SetHasModel(bool flag);
};

}  // namespace kv
