// TCollection: an owned, ordered list of items of one class (TCollectionItem descendants), the
// platform's form of list-valued published properties ("Columns = < item ... end >"). Items know
// their collection; freeing an item takes it out, freeing the collection frees its items. Changes
// reach the virtual Update (nullptr: the whole collection) unless an update is in progress.
// Create items with Add or Insert: Notify then sees the complete item (an item constructed
// directly on a collection is announced from its base constructor, before its own part exists).
#pragma once

#include "platform/classes/Persistent.h"

#include <vector>

namespace kv {

class TCollection;

class TCollectionItem : public TPersistent {
  KV_CLASS(TCollectionItem, TPersistent)
 public:
  // What the metaclass hands a new instance: items are made in their collection.
  using TOwnerClass = TCollection;
  // Joins collection (when given) as its last item.
  explicit TCollectionItem(TCollection* collection);
  ~TCollectionItem() override;

  TCollection* Collection() const { return FCollection; }
  // Moves the item from its collection into another (nullptr: none; the caller then owns it).
  void SetCollection(TCollection* value);
  // Unique within the collection, never reused; kept when the item moves inside it.
  int ID() const { return FID; }
  int Index() const;
  virtual void SetIndex(int value);
  virtual String GetDisplayName() const { return ClassName(); }
  TPersistent* GetOwner() const override;

 protected:
  // Tells the collection this item (or, with allItems, everything) changed.
  void Changed(bool allItems);

 private:
  friend class TCollection;
  TCollection* FCollection = nullptr;
  int FID = 0;
};

// What a collection is told about an item.
enum class TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

// The class of a collection's items and how to create one.
struct TCollectionItemClass {
  const TMetaClass* Class;
  TCollectionItem* (*Create)(TCollection* collection);
};
template <class T>
TCollectionItemClass CollectionItemClassOf() {
  return {&T::StaticClass(), [](TCollection* c) -> TCollectionItem* { return new T(c); }};
}

class TCollection : public TPersistent {
  KV_CLASS(TCollection, TPersistent)
 public:
  explicit TCollection(TCollectionItemClass itemClass);
  ~TCollection() override;

  const TMetaClass& ItemClass() const { return *FItemClass.Class; }
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises EListError outside 0..Count-1.
  TCollectionItem* Items(int index) const;
  template <class T>
  T* ItemAs(int index) const {
    return dynamic_cast<T*>(Items(index));
  }
  TCollectionItem* Add();
  TCollectionItem* Insert(int index);
  void Delete(int index);
  void Clear();
  TCollectionItem* FindItemID(int id) const;
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }
  // Replaces the items by copies of source's items (each through the item's Assign).
  void Assign(const TPersistent* source) override;

 protected:
  // Called after a change unless updating: item, or nullptr when more than one item changed.
  virtual void Update(TCollectionItem* item);
  virtual void Notify(TCollectionItem* item, TCollectionNotification action);
  void Changed();

 private:
  friend class TCollectionItem;
  void InsertItem(TCollectionItem* item);
  void RemoveItem(TCollectionItem* item);

  TCollectionItemClass FItemClass;
  std::vector<TCollectionItem*> FItems;
  int FUpdateCount = 0;
  int FNextID = 0;
  bool FAdding = false;
};

// A collection that belongs to an object (a component, usually): GetOwner answers it.
class TOwnedCollection : public TCollection {
  KV_CLASS(TOwnedCollection, TCollection)
 public:
  TOwnedCollection(TPersistent* owner, TCollectionItemClass itemClass) : TCollection(itemClass), FOwner(owner) {}
  TPersistent* GetOwner() const override { return FOwner; }

 private:
  TPersistent* FOwner;
};

}  // namespace kv
