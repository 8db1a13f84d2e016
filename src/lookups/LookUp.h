// TLookUp0 / TLookUp: the lookup with its own stored items (TLookUpItems), an image list for their
// glyphs, and searches that use the sorted collection when the lookup is sorted by the key searched
// for. A sorted search that misses goes on with the linear search, so that an item whose key was
// changed after it was sorted in is still found.
#pragma once

#include "lookups/CustomLookUp.h"
#include "lookups/LookUpItems.h"

#include <memory>

namespace kv {

class TLookUp0 : public TCustomLookUp {
  KV_CLASS(TLookUp0, TCustomLookUp)
 public:
  explicit TLookUp0(TComponent* owner = nullptr);
  ~TLookUp0() override;

  TLookUpItems* Items() const { return FItems.get(); }
  TComponent* PicturesCat() const { return FPicturesCat; }
  void SetPicturesCat(TComponent* value) { FPicturesCat = value; }
  TLookUpSortMethod RuntimeSortMethod() const { return FRuntimeSortMethod; }
  // Stored only while designing; at run time it also puts the items in the new order.
  void SetRuntimeSortMethod(TLookUpSortMethod value);

  // A new item with these texts and Id, added at the end (or at its sorted place).
  TLookUpItem* AddItem(const String& caption, const String& idStr, const String& hint, int32_t id);

  TCustomImageList* GetImages() override { return FImages; }
  void SetImages(TCustomImageList* value) override;
  int32_t GetCount() override { return FItems->Count(); }
  TCustomLookUpItem* GetItem(int32_t index) override { return FItems->Items(index); }
  // Frees every item, then Changed.
  void Clear() override;
  // Adds a copy (Caption, IdStr, Hint, Id) of every item of source.
  void AssignItems(TCustomLookUp* source) override;
  // One item per line, captioned by it (and with it as IdStr when idStrFromText), Id UNDEFINED_INT.
  void AddStrings(const TStrings& strings, bool idStrFromText) override;
  void RemoveItem(TCustomLookUpItem* item) override;
  // Removes and frees the item with this Id.
  void DeleteById(int32_t id) override;
  int32_t IndexOfCaption(StringView text) override;
  int32_t IndexOfHint(StringView text) override;
  int32_t IndexOfIdStr(StringView text) override;
  int32_t IndexOfIdStrIgnoreCase(StringView text) override;
  int32_t IndexOfId(int32_t id) override;
  void ItemKeyChanged(TCustomLookUpItem* item) override;

 protected:
  // The sorted collection may answer for this key.
  bool SortActive(TLookUpSortMethod method) const {
    return FRuntimeSortMethod == method && FItems->SortMethod() == method && !IsDesigning();
  }

 private:
  std::unique_ptr<TLookUpItems> FItems;
  TComponentRef<TCustomImageList> FImages{this};
  TComponentRef<TComponent> FPicturesCat{this};
  TLookUpSortMethod FRuntimeSortMethod = lsNoSort;
};

class TLookUp : public TLookUp0 {
  KV_CLASS(TLookUp, TLookUp0)
 public:
  using TLookUp0::TLookUp0;
  bool GetListAddEditItem() override { return AddEditItem(); }
};

}  // namespace kv
