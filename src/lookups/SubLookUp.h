// TSubLookUp: a subset of another lookup (its source, LookUp), chosen by Ids or by positions in the
// source and kept as an integer set (TSubSetItems). Its items are the source's own items, shown in
// the source's order; every refresh rebuilds the view and drops subset members that name no item.
#pragma once

#include "lookups/CustomLookUp.h"
#include "lookups/LookUpCaptionIndex.h"
#include "objects/SortedCollection.h"
#include "text/sets/IntSet.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TSubLookUp;
class TStream;

// The subset of a sub-lookup, stored in a resource as the binary property "SubSet" in the integer
// set's stream form.
class TSubSetItems : public TPersistent {
  KV_CLASS(TSubSetItems, TPersistent)
 public:
  explicit TSubSetItems(TSubLookUp* owner = nullptr) : FOwner(owner) {}

  TIntSet& Set() { return FSet; }
  const TIntSet& Set() const { return FSet; }
  TPersistent* GetOwner() const override;
  void Assign(const TPersistent* source) override;

  void ReadSubSet(TStream& stream);
  void WriteSubSet(TStream& stream) const { FSet.WriteData(stream); }
  bool HasSubSet() const { return !FSet.IsEmpty(); }

 private:
  TSubLookUp* FOwner;
  TIntSet FSet;
};

// Every member of set but UNDEFINED_INT, ascending.
std::vector<int32_t> IntSetMembers(const TIntSet& set);

// The view of a sub-lookup: the source's items (not owned), ordered by their positions in the
// source (found by Id). Without a source every item compares equal.
class TLookUpItemsSortedCollection : public TCustomSortedCollection {
  KV_STREAMABLE(TLookUpItemsSortedCollection, TCustomSortedCollection)

 public:
  explicit TLookUpItemsSortedCollection(TSubLookUp* owner = nullptr);
  ~TLookUpItemsSortedCollection() override;

  int32_t Compare(const void* key1, const void* key2) override;
  // The items belong to the source lookup: nothing is freed here.
  void FreeItem(TObject* item) override;
  TCustomLookUpItem* Item(int32_t index) { return static_cast<TCustomLookUpItem*>(At(index)); }

 private:
  TSubLookUp* FOwner;
};

class TSubLookUp : public TCustomLookUp, public ILookUpClient {
  KV_CLASS(TSubLookUp, TCustomLookUp)
 public:
  explicit TSubLookUp(TComponent* owner = nullptr);
  // Leaves its source's dependants (also when not freed by delete).
  ~TSubLookUp() override;

  TGetItemEvent OnGetItemFromLookUp;

  TCustomLookUp* LookUp() const { return FLookUp; }
  // Moves this sub-lookup to the new source's dependants and updates; itself is stored as none.
  void SetLookUp(TCustomLookUp* value);
  TSubSetType SubSetType() const { return FSubSetType; }
  // Translates the subset to the other kind through the source (cleared without one), then updates.
  void SetSubSetType(TSubSetType value);
  TSubSetItems* ItemsSubSet() const { return FItemsSubSet.get(); }
  // Copies the set in and updates.
  void SetItemsSubSet(const TSubSetItems* value);

  // Adds to or removes from the subset, then updates.
  void Include(int32_t id);
  void DeleteById(int32_t id) override;
  // Empties the subset (the view follows at the next update).
  void Clear() override;
  // Asks the subset, not the view.
  bool HasId(int32_t id) override;
  // The base search, answered from a caption index of the view once it has been searched often
  // enough since the view was rebuilt or one of its items' keys was stored.
  int32_t IndexOfCaption(StringView text) override;
  void ItemKeyChanged(TCustomLookUpItem* item) override;
  // Whether the caption index answers now (tests check that a change dropped it).
  bool CaptionIndexBuilt() const { return FCaptionIndex.Valid(); }

  int32_t GetCount() override;
  TCustomLookUpItem* GetItem(int32_t index) override;
  // The source's image list: the items are the source's.
  TCustomImageList* GetImages() override;
  int32_t GetPictureWidth() override;
  int32_t GetItemHeight() override;
  bool GetListAddEditItem() override { return AddEditItem(); }
  // Rebuilds the view from the subset and the source (see the source file for the rules).
  void Refresh() override;
  // Refresh and Changed, unless already updating or loading.
  void Update() override;

  void LookUpChanged(TCustomLookUp* lookUp) override;
  // The source goes: the view empties, the subset stays for a later source.
  void LookUpDestroying(TCustomLookUp* lookUp) override;
  void Loaded() override;
  // A subset read from a resource.
  void SubSetRead();

 protected:
  void BeforeDestruction() override;
  int32_t FallbackPictureWidth() override;
  int32_t FallbackItemHeight() override;

 private:
  void RefreshOrdinals(TCustomLookUp& source);
  void RefreshIds(TCustomLookUp& source);
  TCustomLookUpItem* FindById(TCustomLookUp& source, int32_t id);
  // Whether every item of the view tells this sub-lookup when its key is stored (ItemKeyChanged),
  // so that a caption index of the view can be trusted.
  bool ItemsReportKeyChanges() const;

  TSubSetType FSubSetType = ss_IdSubset;
  std::unique_ptr<TSubSetItems> FItemsSubSet;
  std::unique_ptr<TLookUpItemsSortedCollection> FView;
  TComponentRef<TCustomLookUp> FLookUp{this};
  bool FUpdating = false;
  bool FKeyChanging = false;  // passing a key change on (a chain of sub-lookups that loops ends)
  TLookUpCaptionIndex FCaptionIndex;
};

}  // namespace kv
