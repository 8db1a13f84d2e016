// TObjectCollection: the owning, growable array of objects of the framework, itself a line item so
// that collections nest, stream and count lines. Items are plain object pointers (nil entries are
// allowed); only the Free operations (Free, AtFree, FreeAll, Cleanup, RemoveEmptyItems,
// TrimEmptyTail and destruction) destroy items, the Delete operations and Clear only detach them.
// Every change is reported through Notify, Changed and OnChange. A descendant that overrides
// FreeItem or Notify calls FreeAll in its own destructor, while its overrides still apply.
#pragma once

#include "objects/LinesItem.h"
#include "platform/classes/Events.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace kv {

class TObjectStream;
class TXmlDocument;
class TXmlElement;

// Notification actions.
enum : uint8_t {
  cnInserting = 0,  // before an item enters
  cnDeleting = 1,   // before an item leaves without being freed
  cnFreeing = 2,    // before an item is freed
  cnInserted = 3,
  cnDeleted = 4,
  cnFreed = 5,      // after the item was freed: the pointer only identifies it
};

// Largest Limit and Count of a collection.
constexpr int32_t MaxCollectionSize = 0x7FFFFFF;

// What an insert that takes ownership answers: the position, and the item itself when the
// collection did not keep it (a sorted collection refusing an equal key without Duplicates), so
// that a refused item is neither freed behind the caller's back nor lost.
template <class T>
struct TInsertResult {
  int32_t Index = -1;
  std::unique_ptr<T> Refused;
};

using TProgressEvent = std::function<void(TObject* sender, bool& cancel, double percent)>;

class TObjectCollection : public TLinesItem {
  KV_STREAMABLE(TObjectCollection, TLinesItem)

 public:
  explicit TObjectCollection(int32_t limit = 0, const TStreamClass* itemClass = nullptr);
  ~TObjectCollection() override;

  int32_t Count() const { return FCount; }
  int32_t Limit() const { return FLimit; }
  // Items in use, for walking without range checks.
  TObject* const* begin() const { return FItems.get(); }
  TObject* const* end() const { return FItems.get() + FCount; }

  bool Modified = false;  // set by every change, reset at the end of loading
  TProgressEvent OnProgress;
  const TStreamClass* ItemClass;  // class of the items of LoadItems
  TNotifyEvent OnChange;

  // Destroys an item the collection owns (nil is ignored).
  virtual void FreeItem(TObject* item);
  // Raises Limit by one step: 1 up to 17, then 8 up to 33, 16 up to 65, then a quarter.
  virtual void Grow();
  virtual void Notify(TObject* item, uint8_t action);
  // The object actually stored for item.
  virtual TObject* PrepareInsert(TObject* item);
  virtual std::unique_ptr<TObject> GetItem(TObjectStream& stream);
  virtual std::unique_ptr<TObject> GetItemXml(TXmlDocument& reader);
  virtual std::unique_ptr<TObject> GetItemWide(TObjectStream& stream);
  virtual std::unique_ptr<TObject> GetItemShort(TObjectStream& stream);
  virtual void PutItem(TObjectStream& stream, TObject* item);
  virtual void PutItemXml(TXmlDocument& writer, TObject* item);
  virtual void PutItemShort(TObjectStream& stream, TObject* item);
  virtual void PutItemWide(TObjectStream& stream, TObject* item);
  virtual void Changed();
  // Reports progress of a long walk to OnProgress (throttled for large collections); false
  // means the handler asked to stop.
  virtual bool Progress(double percent);
  // Raises EListError with message formatted with data.
  [[noreturn]] static void Error(StringView message, int32_t data);
  // Reads a count and that many items of itemClass stored without class codes (see PutItems).
  virtual void LoadItems(const TStreamClass& itemClass, TObjectStream& stream);
  virtual void PutItems(TObjectStream& stream);
  virtual void PutItemsWide(TObjectStream& stream);
  virtual int32_t IndexOf(const TObject* item);
  // Appends item (nil is stored too); answers its position.
  virtual int32_t Insert(TObject* item);
  // Detaches item; answers its former position or -1 when absent.
  virtual int32_t Delete(TObject* item);
  virtual bool AtDelete(int32_t index);
  // NumberItemsByHash for every item without a name.
  virtual void NumberUnnamed(int32_t& counter);

  void Load(TObjectStream& stream) override;
  void LoadXml(TXmlDocument& reader) override;
  void LoadShort(TObjectStream& stream) override;
  void LoadWide(TObjectStream& stream) override;
  void Store(TObjectStream& stream) override;
  void StoreXml(TXmlDocument& writer) override;
  void StoreShort(TObjectStream& stream) override;
  void StoreWide(TObjectStream& stream) override;
  void WriteText(TTextWriter& writer) override;
  void RemoveEmptyItems() override;
  void TrimEmptyTail() override;
  bool IsEmpty() override;
  TStreamableObject* UpdateAll() override;
  void Cleanup() override;
  int32_t GetLineCount() override;
  void NotifyItemsBusy() override;
  void NotifyItems() override;
  // Detaches every item without freeing it and releases the array.
  void Clear() override;
  String GetCellText(int32_t line, int32_t column) override;
  int32_t GetLineKind(int32_t line) override;
  void NumberItems(int32_t& counter) override;
  void NumberIndexed(int32_t& counter) override;
  TLinesItem* GetLinkRoot() override;
  TLinesItem* PrepareLinkRoot() override;
  void PrepareLinks2() override;
  TLinesItem* GetSelfItem3() override;
  void Process(intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;

  // Range-checked item access.
  TObject* At(int32_t index);
  // Inserts item at index (an index past the end appends); nil raises ECollectionError -1.
  int32_t AtInsert(int32_t index, TObject* item);

  // Insert and AtInsert handing the item over. The collection owns it from the moment it holds
  // it; an item it did not keep comes back in Refused. When the insert raises, an item the
  // collection does not hold is freed. A class that overrides Insert(TObject*) brings these into
  // scope with "using TObjectCollection::Insert;".
  template <class T>
  TInsertResult<T> Insert(std::unique_ptr<T> item) {
    return Hand(std::move(item), [this](TObject* raw) { return Insert(raw); });
  }
  template <class T>
  TInsertResult<T> AtInsert(int32_t index, std::unique_ptr<T> item) {
    return Hand(std::move(item), [this, index](TObject* raw) { return AtInsert(index, raw); });
  }
  bool AtFree(int32_t index);
  // Frees item when it is in the collection; answers its former position or -1.
  int32_t Free(TObject* item);
  void DeleteAll();
  void FreeAll();
  // Removes nil entries and shrinks the array to Count.
  void Pack();
  void SetLimit(int32_t limit);
  void SetCount(int32_t count);
  TObject* FirstThat(const std::function<bool(TObject*)>& test);
  void ForEach(const std::function<void(TObject*)>& action);
  // The item that shows the given line and the first line of that item; nil past the last line.
  TObject* FindItemByLine(int32_t line, int32_t& firstLine);

 protected:
  std::unique_ptr<TStreamableObject> CreateCopy() override;
  void CopyDataTo(TStreamableObject& dest) override;
  // The plain append of Insert; the readers use it so that items keep their stored order.
  int32_t AppendItem(TObject* item);
  // Appends a freshly read item (freed if the append fails).
  void AppendLoaded(std::unique_ptr<TObject> item);
  // Sets Modified and calls Changed and OnChange.
  void DoChange();
  // Replaces the items in use by items, a reordering of some of them (the others have left).
  void ReorderItems(const std::vector<TObject*>& items);
  // The XML element the items are written into (the collection's own element below the current
  // one); sorted collections put their attributes on it.
  virtual void StoreXmlAttributes(TXmlElement& element);
  virtual void LoadXmlAttributes(const TXmlElement& element);

 private:
  // Makes room for the next item read, towards expected items in all.
  void ReserveLoaded(int32_t expected);
  // Reads count items (checked against the bytes that remain) and appends them in their order.
  // get is the item hook of the form, read the stream's own reader that the hook calls by default,
  // minBytes the fewest bytes an item of the form takes (its class code).
  void ReadItems(int32_t count, TObjectStream& stream, std::unique_ptr<TObject> (TObjectCollection::*get)(TObjectStream&),
                 std::unique_ptr<TStreamableObject> (TObjectStream::*read)(), int32_t minBytes);
  // The reading loop of a collection whose hooks are its own; read gives the next item.
  template <class TRead>
  void ReadPlain(int32_t count, int32_t last, TRead read);
  // The writing loop of a collection whose hooks are its own; write puts one item.
  template <class TWrite>
  void WritePlain(TWrite write);
  // Whether this collection's class overrides none of the hooks a load or store goes through.
  bool HooksAreOwn() const;
  // put is the item hook of the form, write the stream's own writer that the hook calls by default.
  void WriteItems(TObjectStream& stream, void (TObjectCollection::*put)(TObjectStream&, TObject*),
                  void (TObjectStream::*write)(TStreamableObject&));
  // Count, capacity and the constant 10 ahead of the items: 16-bit in the short form, else 32-bit.
  void WriteCounts(TObjectStream& stream, bool shortForm);
  static int32_t ReadCount(TObjectStream& stream, bool shortForm);
  // The append itself; when owner is given, it gives up the item once the item is stored.
  int32_t Append(TObject* item, std::unique_ptr<TObject>* owner);
  // Runs insert on item's pointer and gives up ownership once the collection holds it.
  template <class T, class F>
  TInsertResult<T> Hand(std::unique_ptr<T> item, F insert) {
    static_assert(std::is_base_of_v<TObject, T>, "collections hold objects");
    TObject* raw = item.get();
    TInsertResult<T> result;
    try {
      result.Index = insert(raw);
    } catch (...) {
      if (Holds(raw, -1)) item.release();
      throw;
    }
    if (Holds(raw, result.Index))
      item.release();
    else
      result.Refused = std::move(item);
    return result;
  }
  // Whether item is in the collection; index is where an insert said it put it (-1: unknown).
  bool Holds(const TObject* item, int32_t index) const;
  // Frees the items whose entry in taken is true, in order, as AtFree would, and closes up the rest.
  void FreeTaken(const std::vector<bool>& taken);
  void CheckIndex(int32_t index) const;
  void RemoveEntry(int32_t index);

  std::unique_ptr<TObject*[]> FItems;
  int32_t FLimit = 0;
  int32_t FCount = 0;
};

using TNotifyItemEvent = std::function<void(TObject* sender, TObject* item, uint8_t action)>;

// A collection whose OnNotify handler sees every notification.
class TNotifyObjectCollection : public TObjectCollection {
  KV_STREAMABLE(TNotifyObjectCollection, TObjectCollection)

 public:
  using TObjectCollection::TObjectCollection;
  ~TNotifyObjectCollection() override;

  TNotifyItemEvent OnNotify;
  void Notify(TObject* item, uint8_t action) override;
};

}  // namespace kv
