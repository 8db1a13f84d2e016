// Lookup items: what a lookup holds for each choice, tying an integer Id, a string IdStr, a caption,
// a hint and a glyph or picture together. TCustomLookUpItem answers everything with the base's
// empty values and asks its owner lookup for glyphs; TLookUpItem stores its own texts and glyph;
// TLookUpItemId64 is the reusable item of lookups that build their items on demand.
#pragma once

#include "objects/LinesItem.h"
#include "platform/rtl/NoValue.h"

#include <cstdint>
#include <memory>

namespace kv {

class TBitmap;
class TCustomLookUp;

class TCustomLookUpItem : public TLinesItem {
  KV_STREAMABLE(TCustomLookUpItem, TLinesItem)

 public:
  // Bits of Flags.
  static constexpr uint16_t ifEnabled = 1;
  static constexpr uint16_t ifItemFlag = 2;
  static constexpr uint16_t ifSpare = 4;
  static constexpr uint16_t ifVisible = 8;

  TCustomLookUpItem() = default;
  // Leaves its owner lookup first (RemoveItem), so no lookup keeps a freed item.
  ~TCustomLookUpItem() override;

  // Picture answered by GetPicture when set (not owned); cleared whenever the IdStr is stored.
  TObject* CachedPicture = nullptr;
  TCustomLookUp* OwnerLookUp() const { return FOwnerLookUp; }
  // Set by the item list of the owner lookup; nil when the item is free.
  void SetOwnerLookUp(TCustomLookUp* lookUp) { FOwnerLookUp = lookUp; }
  uint16_t Flags() const { return FFlags; }

  // Replaces the glyph by a copy of bitmap (nil: none).
  virtual void SetGlyph(const TBitmap* bitmap);
  // Stores a text as it is, without comparing or telling anyone (the setters do that).
  virtual void StoreCaption(const String& text);
  virtual void StoreHint(const String& text);
  virtual void StoreId(int32_t id);
  // Clears the cached picture; items that keep an IdStr store it.
  virtual void StoreIdStr(const String& text);
  virtual void SetSpareFlag(bool value);
  virtual void SetImageIndex(int32_t index);
  // Position in the owner lookup's image list; -1: none.
  virtual int32_t GetImageIndex();
  // The item's Id; UNDEFINED_INT: none.
  virtual int32_t GetLookUpId();
  virtual String GetIdStr();
  // The owner's OnGetGlyph when it takes over, else the item's own glyph (none here).
  virtual TBitmap* GetLookUpGlyph();
  // The owner's OnGetPicture when it takes over, else the cached picture, else GetLookUpGlyph.
  virtual TObject* GetPicture();
  // A number that identifies the glyph (for caches of drawn glyphs); -1: none.
  virtual int64_t GetGlyphId();
  virtual int64_t GetPictureId();

  bool GetVisible() override;
  void SetVisible(bool value) override;
  bool GetItemFlag() override;
  void SetItemFlag(bool value) override;
  String GetCaption() override;
  String GetHint() override;
  // Compare with the current text; when it differs, store it and call Changed.
  void SetCaption(const String& text) override;
  void SetHint(const String& text) override;

  void SetId(int32_t id);
  void SetIdStr(const String& text);
  void SetEnabled(bool value);
  bool GetEnabled() const { return (FFlags & ifEnabled) != 0; }
  bool GetSpareFlag() const { return (FFlags & ifSpare) != 0; }
  // Asks the owner lookup to tell its dependants.
  void Changed();
  // Cuts the IdStr at its first "|".
  void TrimIdStr();

 protected:
  // The owner's OnGetGlyph: true when the handler answered (left UseDefaultProc false).
  bool AskOwnerGlyph(bool onlyId, int64_t& id);
  bool AskOwnerPicture(bool onlyId, TObject*& picture, int64_t& id);
  void SetFlag(uint16_t bit, bool value);

 private:
  TCustomLookUp* FOwnerLookUp = nullptr;
  uint16_t FFlags = ifEnabled | ifSpare | ifVisible;  // 13
};

// The stored item: caption, hint (kept only when it differs from the caption), an own glyph or an
// index into the owner's image list, Id and IdStr.
class TLookUpItem : public TCustomLookUpItem {
  KV_STREAMABLE(TLookUpItem, TCustomLookUpItem)

 public:
  TLookUpItem() = default;
  ~TLookUpItem() override;

  void SetGlyph(const TBitmap* bitmap) override;
  void StoreCaption(const String& text) override;
  // A hint equal to the caption is not kept: GetHint answers the caption then.
  void StoreHint(const String& text) override;
  void StoreId(int32_t id) override;
  void StoreIdStr(const String& text) override;
  // Also frees the own glyph: an item shows one or the other.
  void SetImageIndex(int32_t index) override;
  int32_t GetImageIndex() override { return FImageIndex; }
  int32_t GetLookUpId() override { return FId; }
  String GetIdStr() override { return FIdStr; }
  TBitmap* GetLookUpGlyph() override;
  int64_t GetGlyphId() override;
  String GetCaption() override { return FCaption; }
  String GetHint() override { return FHint.empty() ? FCaption : FHint; }

  // The texts as stored, for searches and streams that must not copy them.
  const String& Caption() const { return FCaption; }
  const String& StoredHint() const { return FHint; }
  const String& IdStr() const { return FIdStr; }
  int32_t LookUpId() const { return FId; }
  TBitmap* OwnGlyph() const { return FGlyph.get(); }

 protected:
  // Tells the owner lookup that a key the searches use was stored.
  void KeyChanged();
  // The glyph of image FImageIndex of the owner's image list, through the shared glyph bitmap.
  TBitmap* ImageListGlyph(int64_t* key);

 private:
  String FCaption;
  String FHint;
  std::unique_ptr<TBitmap> FGlyph;
  int32_t FImageIndex = -1;
  int32_t FId = UNDEFINED_INT;
  String FIdStr;
};

// An item whose glyph and picture keys are set by whoever fills it (the actions lookup), and whose
// glyph may be a bitmap it does not own (the shared glyph bitmap).
class TLookUpItemId64 : public TLookUpItem {
  KV_STREAMABLE(TLookUpItemId64, TLookUpItem)

 public:
  TLookUpItemId64() = default;
  int64_t GlyphId64 = -1;
  int64_t PictureId64 = -1;
  // A glyph the item shows without owning it; valid as long as its owner keeps it.
  TBitmap* SharedGlyph = nullptr;

  TBitmap* GetLookUpGlyph() override;
  int64_t GetGlyphId() override { return GlyphId64; }
  int64_t GetPictureId() override { return PictureId64; }
};

}  // namespace kv
