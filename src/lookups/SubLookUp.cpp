/*
 * Keeps a sub-lookup's view in step with its integer subset and its source lookup. A change to the
 * source, to the subset or to its kind goes through Update. Update blocks re-entry and does
 * nothing while loading or destroying. Otherwise Refresh rebuilds the sorted view and prunes the
 * subset, and then Changed follows. The view only points at the source's items and orders them by
 * their position in the source. The sub-lookup registers as a client of its source to hear of
 * changes and of its destruction, and keeps a caption index of the view that is dropped on every
 * refresh or key change.
 */
#include "lookups/SubLookUp.h"

#include "lookups/LookUp.h"
#include "lookups/LookUpGroup.h"
#include "platform/classes/PropertyRegistry.h"

#include <algorithm>

namespace kv {

KV_REGISTER(TSubSetItems) {
  P.Binary(u"SubSet", &TSubSetItems::ReadSubSet, &TSubSetItems::WriteSubSet, &TSubSetItems::HasSubSet);
}

KV_REGISTER_STREAMABLE(TLookUpItemsSortedCollection) {}

KV_REGISTER(TSubLookUp) {
  P.Component(u"LookUpGroup", &TSubLookUp::LookUpGroup, &TSubLookUp::SetLookUpGroup);
  P.Boolean(u"AddEditItem", &TSubLookUp::AddEditItem, &TSubLookUp::SetAddEditItem).Default(false);
  P.Component(u"LookUp", &TSubLookUp::LookUp, &TSubLookUp::SetLookUp);
  P.Enum(u"DisplayStyle", &TSubLookUp::DisplayStyle, &TSubLookUp::SetDisplayStyle).Default(dsCaptionGlyph);
  P.Enum(u"SubSetType", &TSubLookUp::SubSetType, &TSubLookUp::SetSubSetType).Default(ss_IdSubset);
  P.Object(u"ItemsSubSet", &TSubLookUp::ItemsSubSet);
  P.Event(u"OnEditItems", &TSubLookUp::OnEditItems);
  P.Event(u"OnGetItemFromLookUp", &TSubLookUp::OnGetItemFromLookUp);
}

// --- TSubSetItems ------------------------------------------------------------------------------

TPersistent* TSubSetItems::GetOwner() const { return FOwner; }

// Only the set is copied; the owner stays, and no update follows here.
void TSubSetItems::Assign(const TPersistent* source) {
  if (auto* other = dynamic_cast<const TSubSetItems*>(source)) {
    other->FSet.CopyTo(FSet);
    return;
  }
  TPersistent::Assign(source);
}

// The owner is told so that it updates; Update itself returns while the owner is loading.
void TSubSetItems::ReadSubSet(TStream& stream) {
  FSet.ReadData(stream);
  if (FOwner) FOwner->SubSetRead();
}

// Values 0 to 255 are checked directly. Then each set bit of each block yields two candidates,
// base plus bit and base minus bit, and a candidate is kept only when it is in int32 range, is not
// UNDEFINED_INT and is confirmed by Contains. For example, block 2, bit 5 tries 517 and 507.
std::vector<int32_t> IntSetMembers(const TIntSet& set) {
  std::vector<int32_t> members;
  for (int32_t v = 0; v <= 255; ++v)
    if (set.Contains(v)) members.push_back(v);
  if (TByteSetsCollection* blocks = set.Blocks())
    for (int32_t b = 0; b < blocks->Count(); ++b) {
      const TIntSetByteSubSet& block = *blocks->Block(b);
      for (int32_t bit = 0; bit < 256; ++bit) {
        if (!(block.Bits[static_cast<size_t>(bit / 8)] & (1u << (bit % 8)))) continue;
        // A block's bit is the distance from the block's base, below it for negative values.
        for (const int64_t v : {int64_t(block.Block) * 256 + bit, int64_t(block.Block) * 256 - bit})
          if (v >= INT32_MIN && v <= INT32_MAX && v != UNDEFINED_INT && set.Contains(static_cast<int32_t>(v)))
            members.push_back(static_cast<int32_t>(v));
      }
    }
  // Sorting and unique remove repeats: bit 0 gives the block's base twice, and a value may come
  // from both the direct scan and a block.
  std::sort(members.begin(), members.end());
  members.erase(std::unique(members.begin(), members.end()), members.end());
  return members;
}

// --- TLookUpItemsSortedCollection --------------------------------------------------------------

TLookUpItemsSortedCollection::TLookUpItemsSortedCollection(TSubLookUp* owner) : FOwner(owner) {}

// DeleteAll only drops the pointers, as FreeItem frees nothing.
TLookUpItemsSortedCollection::~TLookUpItemsSortedCollection() { DeleteAll(); }

int32_t TLookUpItemsSortedCollection::Compare(const void* key1, const void* key2) {
  TCustomLookUp* source = FOwner ? FOwner->LookUp() : nullptr;
  if (!source) return 0;
  auto* a = static_cast<TCustomLookUpItem*>(const_cast<void*>(key1));
  auto* b = static_cast<TCustomLookUpItem*>(const_cast<void*>(key2));
  // Items compare by the source position of their Id, so equal positions compare equal and the
  // view follows the source's order.
  const int32_t pa = source->IndexOfId(a->GetLookUpId());
  const int32_t pb = source->IndexOfId(b->GetLookUpId());
  return pa < pb ? -1 : (pa > pb ? 1 : 0);
}

void TLookUpItemsSortedCollection::FreeItem(TObject*) {}

// --- TSubLookUp --------------------------------------------------------------------------------

TSubLookUp::TSubLookUp(TComponent* owner)
    : TCustomLookUp(owner),
      FItemsSubSet(std::make_unique<TSubSetItems>(this)),
      FView(std::make_unique<TLookUpItemsSortedCollection>(this)) {}

TSubLookUp::~TSubLookUp() {
  if (TCustomLookUp* source = FLookUp) source->RemoveClient(this);
}

void TSubLookUp::BeforeDestruction() {
  if (TCustomLookUp* source = FLookUp) source->RemoveClient(this);
  TCustomLookUp::BeforeDestruction();
}

// A sub-lookup cannot be its own source. The view is emptied before the switch so that it never
// holds the old source's items. Registering as a client brings LookUpChanged and LookUpDestroying
// calls from the new source.
void TSubLookUp::SetLookUp(TCustomLookUp* value) {
  if (value == this) value = nullptr;
  TCustomLookUp* old = FLookUp;
  if (old == value) return;
  if (old) old->RemoveClient(this);
  FView->DeleteAll();
  FLookUp = value;
  if (value) value->AddClient(this);
  Update();
}

// For example, with source items of Ids 10, 20 and 30, positions {0, 2} become Ids {10, 30}, and
// those Ids become positions {0, 2} again. Members that name no item are lost in either direction.
void TSubLookUp::SetSubSetType(TSubSetType value) {
  if (value == FSubSetType) return;
  if (IsLoading()) {
    // The subset read with it is already of this kind.
    FSubSetType = value;
    return;
  }
  TIntSet& set = FItemsSubSet->Set();
  if (TCustomLookUp* source = FLookUp) {
    // The translation is built apart and copied over at the end, because both loops still read the
    // old set.
    TIntSet translated;
    if (value == ss_IdSubset) {
      for (int32_t index : IntSetMembers(set))
        if (TCustomLookUpItem* item = index >= 0 && index < source->GetCount() ? source->GetItem(index) : nullptr)
          translated.Include(item->GetLookUpId());
    } else {
      const int32_t count = source->GetCount();
      for (int32_t i = 0; i < count; ++i)
        if (TCustomLookUpItem* item = source->GetItem(i); item && set.Contains(item->GetLookUpId())) translated.Include(i);
    }
    translated.CopyTo(set);
  } else {
    set.Clear();
  }
  FSubSetType = value;
  Update();
}

// Passing its own subset copies nothing but still updates; nil clears the subset.
void TSubLookUp::SetItemsSubSet(const TSubSetItems* value) {
  if (value && value != FItemsSubSet.get()) value->Set().CopyTo(FItemsSubSet->Set());
  if (!value) FItemsSubSet->Set().Clear();
  Update();
}

void TSubLookUp::Include(int32_t id) {
  FItemsSubSet->Set().Include(id);
  Update();
}

void TSubLookUp::DeleteById(int32_t id) {
  FItemsSubSet->Set().Exclude(id);
  Update();
}

void TSubLookUp::Clear() { FItemsSubSet->Set().Clear(); }

bool TSubLookUp::HasId(int32_t id) { return FItemsSubSet->Set().Contains(id); }

int32_t TSubLookUp::GetCount() { return FView->Count(); }

TCustomLookUpItem* TSubLookUp::GetItem(int32_t index) {
  if (index < 0 || index >= FView->Count()) return nullptr;
  return FView->Item(index);
}

TCustomImageList* TSubLookUp::GetImages() {
  TCustomLookUp* source = FLookUp;
  return source ? source->GetImages() : nullptr;
}

int32_t TSubLookUp::GetPictureWidth() {
  TCustomLookUp* source = FLookUp;
  // A width of zero or less defers to the source, but only a negative height does, so a height of
  // 0 stays this lookup's own.
  if (PictureWidth <= 0 && source) return source->PictureWidth;
  return TCustomLookUp::GetPictureWidth();
}

int32_t TSubLookUp::GetItemHeight() {
  TCustomLookUp* source = FLookUp;
  if (ItemHeight < 0 && source) return source->ItemHeight;
  return TCustomLookUp::GetItemHeight();
}

int32_t TSubLookUp::FallbackPictureWidth() {
  TCustomLookUp* source = FLookUp;
  return source ? source->PictureWidth : 0;
}

int32_t TSubLookUp::FallbackItemHeight() {
  TCustomLookUp* source = FLookUp;
  return source ? source->ItemHeight : 0;
}

// Refresh. Without a source the subset is cleared. An ordinal subset takes source item i for each
// member i below the source's count and drops the others. An Id subset takes the item of each
// member Id (UNDEFINED_INT first, then ascending; OnGetItemFromLookUp may supply it) and drops the
// members that find none or whose item has another Id; then it holds exactly the view's Ids.
void TSubLookUp::Refresh() {
  // The caption index is dropped first, since the view it indexed is rebuilt.
  FCaptionIndex.Invalidate();
  FView->DeleteAll();
  if (TCustomLookUp* source = FLookUp) {
    if (FSubSetType == ss_OrdSubset)
      RefreshOrdinals(*source);
    else
      RefreshIds(*source);
  } else {
    FItemsSubSet->Set().Clear();
  }
  TCustomLookUp::Refresh();
}

// Negative members are skipped but kept, and members at or past the source's count are removed.
// For example, count 3 and subset {-1, 1, 5} give a view of item 1 and a subset of {-1, 1}.
void TSubLookUp::RefreshOrdinals(TCustomLookUp& source) {
  TIntSet& set = FItemsSubSet->Set();
  const int32_t count = source.GetCount();
  for (int32_t i : IntSetMembers(set)) {
    if (i < 0) continue;
    TCustomLookUpItem* item = i < count ? source.GetItem(i) : nullptr;
    if (item)
      FView->Insert(item);
    else
      set.Exclude(i);
  }
}

// When the event is set it answers for every defined Id, even with nil; UNDEFINED_INT is always
// looked up in the source.
TCustomLookUpItem* TSubLookUp::FindById(TCustomLookUp& source, int32_t id) {
  if (OnGetItemFromLookUp && id != UNDEFINED_INT) {
    TCustomLookUpItem* item = nullptr;
    FireEvent(OnGetItemFromLookUp, this, id, item);
    return item;
  }
  return source.ItemById(id);
}

void TSubLookUp::RefreshIds(TCustomLookUp& source) {
  TIntSet& set = FItemsSubSet->Set();
  // UNDEFINED_INT is handled apart because IntSetMembers leaves it out.
  if (set.HasUndefined()) {
    if (TCustomLookUpItem* item = source.ItemById(UNDEFINED_INT))
      FView->Insert(item);
    else
      set.Exclude(UNDEFINED_INT);
  }
  for (int32_t id : IntSetMembers(set)) {
    TCustomLookUpItem* item = FindById(source, id);
    if (!item) {
      set.Exclude(id);
      continue;
    }
    FView->Insert(item);
    // An item found under another Id replaces its member. For example, member 5 answered by an
    // item with Id 7 removes 5 here, and the last loop adds 7.
    if (item->GetLookUpId() != id) set.Exclude(id);
  }
  for (TObject* item : *FView) set.Include(static_cast<TCustomLookUpItem*>(item)->GetLookUpId());
}

void TSubLookUp::Update() {
  if (FUpdating || IsLoading() || IsDestroying()) return;
  // The flag blocks re-entry during Refresh and Changed, and the guard object clears it even when
  // one of them throws.
  FUpdating = true;
  struct TReset {
    bool& Flag;
    ~TReset() { Flag = false; }
  } reset{FUpdating};
  Refresh();
  Changed();
}

void TSubLookUp::LookUpChanged(TCustomLookUp* lookUp) {
  if (lookUp == FLookUp) Update();
}

// The source is going, so the reference is dropped without RemoveClient and without a refresh,
// which would clear the subset.
void TSubLookUp::LookUpDestroying(TCustomLookUp* lookUp) {
  if (lookUp != FLookUp) return;
  FCaptionIndex.Invalidate();
  FView->DeleteAll();
  FLookUp = nullptr;
  Changed();
}

// Update is skipped during loading, so a loaded sub-lookup refreshes here, after the base's
// Loaded.
void TSubLookUp::Loaded() {
  TCustomLookUp::Loaded();
  // Without its source yet (a reference into a module still to come) the subset waits for it.
  if (FLookUp) Update();
}

void TSubLookUp::SubSetRead() { Update(); }

bool TSubLookUp::ItemsReportKeyChanges() const {
  // A chain of sub-lookups ends at a lookup with stored items, whose items tell it (and it tells
  // us) when a key is stored. Items handed out by OnGetItemFromLookUp, or by a lookup that makes
  // them on request, may change unseen. A chain that loops has no stored items at all.
  const TSubLookUp* sub = this;
  // The walk stops after 64 links and then answers false.
  for (int hops = 0; hops < 64; ++hops) {
    if (sub->OnGetItemFromLookUp) return false;
    TCustomLookUp* source = sub->FLookUp;
    if (dynamic_cast<TLookUp0*>(source)) return true;
    sub = dynamic_cast<const TSubLookUp*>(source);
    if (!sub) return false;
  }
  return false;
}

int32_t TSubLookUp::IndexOfCaption(StringView text) {
  bool mustBuild = false;
  // Without items that report key changes, or before the index is ready, the base search answers;
  // mustBuild asks for the index to be filled from the current view.
  if (!ItemsReportKeyChanges() || !FCaptionIndex.Ready(mustBuild)) return TCustomLookUp::IndexOfCaption(text);
  if (mustBuild) {
    const int32_t count = GetCount();
    FCaptionIndex.Clear(count);
    for (int32_t i = 0; i < count; ++i)
      if (TCustomLookUpItem* item = GetItem(i)) FCaptionIndex.Add(i, item->GetCaption());
    FCaptionIndex.Done();
  }
  // In the base's order: captions, then a single letter, then plain texts of markup.
  const String key = UpperCase(text);
  if (const int32_t index = FCaptionIndex.Caption(key); index >= 0) return index;
  if (text.size() == 1)
    if (const int32_t index = FCaptionIndex.Letter(text[0]); index >= 0) return index;
  return FCaptionIndex.PlainCaption(key);
}

// The index is dropped before the base passes the change on; a key change that comes back round
// while it is being passed returns at once.
void TSubLookUp::ItemKeyChanged(TCustomLookUpItem* item) {
  if (FKeyChanging) return;
  FKeyChanging = true;
  FCaptionIndex.Invalidate();
  TCustomLookUp::ItemKeyChanged(item);
  FKeyChanging = false;
}

}  // namespace kv
