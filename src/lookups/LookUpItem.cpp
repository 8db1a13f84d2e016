/*
 * Implements the lookup item hierarchy. The base item answers empty defaults and stores nothing.
 * Its setters compare, store and then call Changed on the owner lookup, and it asks the owner's
 * OnGetGlyph and OnGetPicture handlers before using its own glyph or picture. TLookUpItem keeps
 * its own texts, Id and glyph or image index, and each store reports a key change to the owner.
 * TLookUpItemId64 shows a shared bitmap first. Caption and Hint are streamed through the virtual
 * getters.
 */
#include "lookups/LookUpItem.h"

#include "lookups/CustomLookUp.h"
#include "lookups/SharedGlyph.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/graphics/Bitmap.h"

namespace kv {

namespace {
// Getters of the published texts: the item's virtual answers.
String CaptionOf(const TCustomLookUpItem& item) { return const_cast<TCustomLookUpItem&>(item).GetCaption(); }
// The getters are non-const virtuals, so the registry's const item is cast.
String HintOf(const TCustomLookUpItem& item) { return const_cast<TCustomLookUpItem&>(item).GetHint(); }
}  // namespace

KV_REGISTER_STREAMABLE(TCustomLookUpItem) {
  P.String(u"Caption", CaptionOf, &TCustomLookUpItem::SetCaption);
  P.String(u"Hint", HintOf, &TCustomLookUpItem::SetHint);
}
KV_REGISTER_STREAMABLE(TLookUpItem) {}
KV_REGISTER_STREAMABLE(TLookUpItemId64) {}

// --- TCustomLookUpItem -------------------------------------------------------------------------

TCustomLookUpItem::~TCustomLookUpItem() {
  // Leaving the owner first means the lookup's list never holds this freed item.
  if (FOwnerLookUp) FOwnerLookUp->RemoveItem(this);
}

// The base item stores nothing. SetCaption on a base item can therefore call Changed while
// GetCaption still answers empty.
void TCustomLookUpItem::SetGlyph(const TBitmap*) {}
void TCustomLookUpItem::StoreCaption(const String&) {}
void TCustomLookUpItem::StoreHint(const String&) {}
void TCustomLookUpItem::StoreId(int32_t) {}
// Storing an IdStr drops CachedPicture, so GetPicture falls back to the owner's handler or the
// glyph.
void TCustomLookUpItem::StoreIdStr(const String&) { CachedPicture = nullptr; }
void TCustomLookUpItem::SetSpareFlag(bool value) { SetFlag(ifSpare, value); }
void TCustomLookUpItem::SetImageIndex(int32_t) {}
int32_t TCustomLookUpItem::GetImageIndex() { return -1; }
int32_t TCustomLookUpItem::GetLookUpId() { return UNDEFINED_INT; }
String TCustomLookUpItem::GetIdStr() { return String(); }

bool TCustomLookUpItem::AskOwnerGlyph(bool onlyId, int64_t& id) {
  // Without an owner or a handler this answers false, and id keeps what the caller set. Otherwise
  // id is set to -1 before the call, so a handler that does not touch it answers -1.
  if (!FOwnerLookUp || !FOwnerLookUp->OnGetGlyph) return false;
  bool useDefault = false;
  id = -1;
  const TLookUpGetGlyphEvent handler = FOwnerLookUp->OnGetGlyph;
  handler(FOwnerLookUp, onlyId, this, nullptr, id, useDefault);
  // A handler declines by setting useDefault to true.
  return !useDefault;
}

bool TCustomLookUpItem::AskOwnerPicture(bool onlyId, TObject*& picture, int64_t& id) {
  if (!FOwnerLookUp || !FOwnerLookUp->OnGetPicture) return false;
  bool useDefault = false;
  picture = nullptr;
  id = -1;
  const TLookUpGetPictureEvent handler = FOwnerLookUp->OnGetPicture;
  handler(FOwnerLookUp, onlyId, this, picture, id, useDefault);
  return !useDefault;
}

TBitmap* TCustomLookUpItem::GetLookUpGlyph() {
  int64_t id = -1;
  // The owner's handler runs, but the base item has no glyph, so the answer is always nullptr.
  AskOwnerGlyph(false, id);
  return nullptr;
}

TObject* TCustomLookUpItem::GetPicture() {
  TObject* picture = nullptr;
  int64_t id = -1;
  // The order is the owner's handler, then CachedPicture, then the glyph.
  if (AskOwnerPicture(false, picture, id)) return picture;
  if (CachedPicture) return CachedPicture;
  return GetLookUpGlyph();
}

int64_t TCustomLookUpItem::GetGlyphId() {
  int64_t id = -1;
  if (AskOwnerGlyph(true, id)) return id;
  return -1;
}

int64_t TCustomLookUpItem::GetPictureId() {
  TObject* picture = nullptr;
  int64_t id = -1;
  if (AskOwnerPicture(true, picture, id)) return id;
  // The object's address serves as the id, so two live cached pictures never share an id.
  if (CachedPicture) return static_cast<int64_t>(reinterpret_cast<intptr_t>(CachedPicture));
  return GetGlyphId();
}

bool TCustomLookUpItem::GetVisible() { return (FFlags & ifVisible) != 0; }

void TCustomLookUpItem::SetVisible(bool value) { SetFlag(ifVisible, value); }

bool TCustomLookUpItem::GetItemFlag() { return (FFlags & ifItemFlag) != 0; }

void TCustomLookUpItem::SetItemFlag(bool value) { SetFlag(ifItemFlag, value); }

String TCustomLookUpItem::GetCaption() { return String(); }

String TCustomLookUpItem::GetHint() { return String(); }

void TCustomLookUpItem::SetCaption(const String& text) {
  // Equal text returns early, so the owner gets no Changed and its indexes are not dropped.
  if (GetCaption() == text) return;
  StoreCaption(text);
  Changed();
}

void TCustomLookUpItem::SetHint(const String& text) {
  if (GetHint() == text) return;
  StoreHint(text);
  Changed();
}

void TCustomLookUpItem::SetId(int32_t id) {
  if (GetLookUpId() == id) return;
  StoreId(id);
  Changed();
}

void TCustomLookUpItem::SetIdStr(const String& text) {
  if (GetIdStr() == text) return;
  StoreIdStr(text);
  Changed();
}

void TCustomLookUpItem::SetEnabled(bool value) {
  if (GetEnabled() == value) return;
  SetFlag(ifEnabled, value);
  Changed();
}

void TCustomLookUpItem::Changed() {
  if (FOwnerLookUp) FOwnerLookUp->Changed();
}

void TCustomLookUpItem::TrimIdStr() {
  // For example, "abc|def" becomes "abc" and "|x" becomes "". A text without "|" is left alone.
  const String idStr = GetIdStr();
  const size_t bar = idStr.find(u'|');
  if (bar != String::npos) SetIdStr(idStr.substr(0, bar));
}

void TCustomLookUpItem::SetFlag(uint16_t bit, bool value) {
  FFlags = value ? uint16_t(FFlags | bit) : uint16_t(FFlags & ~bit);
}

// --- TLookUpItem -------------------------------------------------------------------------------

TLookUpItem::~TLookUpItem() = default;

void TLookUpItem::SetGlyph(const TBitmap* bitmap) {
  // A null bitmap frees the own glyph but leaves the image index as it was.
  if (!bitmap) {
    FGlyph.reset();
    return;
  }
  // Passing the item's own glyph would copy from an object that make_unique is about to replace,
  // so it is ignored.
  if (bitmap == FGlyph.get()) return;
  FGlyph = std::make_unique<TBitmap>(*bitmap);
  // After a new own glyph the image index is cleared, so the own glyph is what shows.
  FImageIndex = -1;
}

void TLookUpItem::KeyChanged() {
  // This lets the owner drop the search indexes that hold this item's keys.
  if (OwnerLookUp()) OwnerLookUp()->ItemKeyChanged(this);
}

void TLookUpItem::StoreCaption(const String& text) {
  FCaption = text;
  KeyChanged();
}

void TLookUpItem::StoreHint(const String& text) {
  // Example: with caption "Save", the hint "Save" is stored empty. GetHint then answers the
  // caption, even after the caption changes later.
  if (text == FCaption)
    FHint.clear();
  else
    FHint = text;
  KeyChanged();
}

void TLookUpItem::StoreId(int32_t id) {
  FId = id;
  KeyChanged();
}

void TLookUpItem::StoreIdStr(const String& text) {
  // The base call clears CachedPicture as well as storing the text.
  TCustomLookUpItem::StoreIdStr(text);
  FIdStr = text;
  KeyChanged();
}

void TLookUpItem::SetImageIndex(int32_t index) {
  FImageIndex = index;
  FGlyph.reset();
}

TBitmap* TLookUpItem::ImageListGlyph(int64_t* key) {
  if (FImageIndex < 0 || !OwnerLookUp()) return nullptr;
  TCustomImageList* images = OwnerLookUp()->GetImages();
  if (!images || FImageIndex >= images->Count()) return nullptr;
  // With a key pointer, this only computes the cache key and answers nullptr. An index out of
  // range leaves *key untouched.
  if (key) {
    *key = ImageGlyphKey(*images, FImageIndex);
    return nullptr;
  }
  return SharedImageGlyph(*images, FImageIndex);
}

TBitmap* TLookUpItem::GetLookUpGlyph() {
  int64_t id = -1;
  // When the owner's handler answered, the item shows no glyph of its own.
  if (AskOwnerGlyph(false, id)) return nullptr;
  if (FGlyph) return FGlyph.get();
  return ImageListGlyph(nullptr);
}

int64_t TLookUpItem::GetGlyphId() {
  int64_t id = -1;
  if (AskOwnerGlyph(true, id)) return id;
  // The own glyph's address serves as its id.
  if (FGlyph) return static_cast<int64_t>(reinterpret_cast<intptr_t>(FGlyph.get()));
  // The reset is needed because a handler that declined may still have written id.
  id = -1;
  ImageListGlyph(&id);
  return id;
}

// --- TLookUpItemId64 ---------------------------------------------------------------------------

TBitmap* TLookUpItemId64::GetLookUpGlyph() {
  // SharedGlyph wins over the owner's handler, the own glyph and the image list.
  if (SharedGlyph) return SharedGlyph;
  return TLookUpItem::GetLookUpGlyph();
}

}  // namespace kv
