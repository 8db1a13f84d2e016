/*
 * Implements the lookup that stores its own items. It publishes TLookUp's properties to the
 * registry. It adds, copies and removes items, and it searches them by caption, hint, IdStr and
 * Id. Each search first asks the sorted collection when SortActive holds for that key. The caption
 * search can then answer from the collection's caption index, and otherwise it walks the items in
 * order, so the first match wins.
 */
#include "lookups/LookUp.h"

#include "lookups/LookUpGroup.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/classes/Strings.h"
#include "text/plain/TextParts.h"

namespace kv {

// Registers nothing: only TLookUp publishes properties.
KV_REGISTER(TLookUp0) {}

KV_REGISTER(TLookUp) {
  P.Boolean(u"AddEditItem", &TLookUp::AddEditItem, &TLookUp::SetAddEditItem).Default(false);
  // GetImages is a non-const virtual, so the const getter the registry expects reaches it through
  // const_cast.
  P.Component(
      u"Images", [](const TLookUp& lookUp) { return const_cast<TLookUp&>(lookUp).GetImages(); }, &TLookUp::SetImages);
  P.Component(u"PicturesCat", &TLookUp::PicturesCat, &TLookUp::SetPicturesCat);
  P.Object(u"Items", &TLookUp::Items);
  P.Enum(u"DisplayStyle", &TLookUp::DisplayStyle, &TLookUp::SetDisplayStyle).Default(dsCaptionGlyph);
  P.Event(u"OnEditItems", &TLookUp::OnEditItems);
  P.Component(u"LookUpGroup", &TLookUp::LookUpGroup, &TLookUp::SetLookUpGroup);
  P.Enum(u"RuntimeSortMethod", &TLookUp::RuntimeSortMethod, &TLookUp::SetRuntimeSortMethod).Default(lsNoSort);
}

TLookUp0::TLookUp0(TComponent* owner) : TCustomLookUp(owner), FItems(std::make_unique<TLookUpItems>(this)) {}

TLookUp0::~TLookUp0() = default;

void TLookUp0::SetRuntimeSortMethod(TLookUpSortMethod value) {
  FRuntimeSortMethod = value;
  // While designing, only the value is stored and the items keep their order; SortActive also
  // refuses while designing, so searches walk.
  if (!IsDesigning()) FItems->SetSortMethod(value);
}

void TLookUp0::SetImages(TCustomImageList* value) {
  // Assigning the same list returns early, so dependants are not told of a change that did not
  // happen.
  if (FImages == value) return;
  FImages = value;
  Changed();
}

TLookUpItem* TLookUp0::AddItem(const String& caption, const String& idStr, const String& hint, int32_t id) {
  auto item = std::make_unique<TLookUpItem>();
  item->StoreCaption(caption);
  item->StoreHint(hint);
  item->StoreId(id);
  item->StoreIdStr(idStr);
  TLookUpItem* raw = item.get();
  FItems->Add(std::move(item));
  return raw;
}

void TLookUp0::Clear() { FItems->Clear(); }

void TLookUp0::ItemKeyChanged(TCustomLookUpItem* item) {
  // The collection's index is dropped before the base tells the sub-lookups, so no later search
  // answers by the key the item had when it was indexed.
  if (FItems) FItems->Collection().InvalidateIndex();
  TCustomLookUp::ItemKeyChanged(item);
}

void TLookUp0::AssignItems(TCustomLookUp* source) {
  // The count is read once before the loop, so items added while copying are not read again;
  // copying itself would duplicate every item, so it is refused.
  if (!source || source == this) return;
  const int32_t count = source->GetCount();
  for (int32_t i = 0; i < count; ++i)
    if (TCustomLookUpItem* item = source->GetItem(i))
      AddItem(item->GetCaption(), item->GetIdStr(), item->GetHint(), item->GetLookUpId());
}

void TLookUp0::AddStrings(const TStrings& strings, bool idStrFromText) {
  for (int i = 0; i < strings.Count(); ++i) {
    const String line = strings.Strings(i);
    // Lines "a" and "b" with idStrFromText give two items captioned "a" and "b", each with the
    // same text as IdStr, an empty hint and Id UNDEFINED_INT.
    AddItem(line, idStrFromText ? line : String(), String(), UNDEFINED_INT);
  }
}

void TLookUp0::RemoveItem(TCustomLookUpItem* item) {
  if (FItems) FItems->Remove(item);
}

void TLookUp0::DeleteById(int32_t id) {
  // Removing alone would leave the item with nobody to free it: the lookup owns its items.
  TCustomLookUpItem* item = ItemById(id);
  // The item is freed only when Remove reports that the collection held it.
  if (item && FItems->Remove(item)) delete item;
}

// --- Searches ----------------------------------------------------------------------------------

namespace {
// The text equals ignoring case, or holds markup whose plain text does.
bool SameMarkupText(const String& value, StringView text) {
  if (SameText(value, text)) return true;
  // Only a value containing "!" is reduced to its plain text, so ordinary captions cost one
  // comparison.
  return value.find(u'!') != String::npos && SameText(LookUpPlainText(value), text);
}
}  // namespace

int32_t TLookUp0::IndexOfCaption(StringView text) {
  TLookUpItemsCollection& items = FItems->Collection();
  int32_t index = -1;
  // index is used only when FindText succeeds; a miss goes on to the index or the walk.
  if (SortActive(lsSortByCaption) && items.FindText(text, index)) return index;
  if (const TLookUpCaptionIndex* captions = items.CaptionIndex()) {
    // The walk below answers the first item matching either way: the lower of the two.
    const String key = UpperCase(text);
    const int32_t byCaption = captions->Caption(key);
    const int32_t byPlain = captions->PlainCaption(key);
    if (byCaption >= 0 || byPlain >= 0)
      return byPlain < 0 || (byCaption >= 0 && byCaption < byPlain) ? byCaption : byPlain;
    // Reached only when neither table matched, mirroring the walk's second pass for a
    // one-character search.
    return text.size() == 1 ? captions->Letter(text[0]) : -1;
  }
  const int32_t count = items.Count();
  for (int32_t i = 0; i < count; ++i)
    if (SameMarkupText(items.Item(i)->Caption(), text)) return i;
  // The letter pass runs only after no full caption matched: "b" then finds the first item whose
  // short text, markup removed, starts with B or b, such as "Beta|x".
  if (text.size() == 1)
    for (int32_t i = 0; i < count; ++i) {
      const String& caption = items.Item(i)->Caption();
      if (caption.empty()) continue;
      const String shortText = LookUpPlainText(GetShortText(caption));
      if (!shortText.empty() && UpCase(shortText[0]) == UpCase(text[0])) return i;
    }
  return -1;
}

int32_t TLookUp0::IndexOfHint(StringView text) {
  TLookUpItemsCollection& items = FItems->Collection();
  int32_t index = -1;
  if (SortActive(lsSortByHint) && items.FindText(text, index)) return index;
  const int32_t count = items.Count();
  for (int32_t i = 0; i < count; ++i)
    if (SameMarkupText(items.Item(i)->GetHint(), text)) return i;
  // A miss here answers UNDEFINED_INT, unlike the other searches' -1.
  return UNDEFINED_INT;
}

int32_t TLookUp0::IndexOfIdStr(StringView text) {
  TLookUpItemsCollection& items = FItems->Collection();
  int32_t index = -1;
  if (SortActive(lsSortByIdStr) && items.FindText(text, index)) return index;
  const int32_t count = items.Count();
  for (int32_t i = 0; i < count; ++i)
    if (SameMarkupText(items.Item(i)->IdStr(), text)) return i;
  return -1;
}

int32_t TLookUp0::IndexOfIdStrIgnoreCase(StringView text) {
  TLookUpItemsCollection& items = FItems->Collection();
  const String lower = LowerCase(text);
  int32_t index = -1;
  if (SortActive(lsSortByIdStr)) {
    // The lower-cased comparison for this search only, put back also when it fails.
    struct TIgnoreCaseScope {
      TLookUpItemsCollection& Items;
      ~TIgnoreCaseScope() { Items.IgnoreCase = false; }
    } scope{items};
    items.IgnoreCase = true;
    if (items.FindText(lower, index)) return index;
  }
  const int32_t count = items.Count();
  for (int32_t i = 0; i < count; ++i) {
    const String& idStr = items.Item(i)->IdStr();
    const String value = idStr.find(u'!') != String::npos ? LookUpPlainText(idStr) : idStr;
    // Both sides are lower-cased before SameText, matching the lower-cased key the sorted search
    // used.
    if (SameText(LowerCase(value), lower)) return i;
  }
  return -1;
}

int32_t TLookUp0::IndexOfId(int32_t id) {
  TLookUpItemsCollection& items = FItems->Collection();
  int32_t index = -1;
  // Ids are compared exactly, with no text or markup handling.
  if (SortActive(lsSortById) && items.FindId(id, index)) return index;
  const int32_t count = items.Count();
  for (int32_t i = 0; i < count; ++i)
    if (items.Item(i)->LookUpId() == id) return i;
  return -1;
}

}  // namespace kv
