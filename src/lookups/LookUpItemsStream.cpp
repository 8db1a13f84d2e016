// The resource form of a lookup's items ("Items"), read whole before it replaces anything.
#include "lookups/CustomLookUp.h"
#include "lookups/LookUpItems.h"
#include "platform/classes/Component.h"
#include "platform/classes/Filer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/io/Stream.h"

#include <cstring>
#include <vector>

namespace kv {

namespace {

// An ancestor's instance neither reads nor writes the values inside its list.
bool IsAncestorInstance(const TCustomLookUp* owner) {
  // Only a non-null owner in the csAncestor state counts; without an owner, items are read and
  // written.
  return owner && owner->ComponentState().Contains(csAncestor);
}

// The glyph of the binary value: a 32-bit byte count within the bytes there are, then a BMP.
std::unique_ptr<TBitmap> ReadGlyph(TReader& reader, int itemNumber) {
  // The binary value is read in full first, and its first 4 bytes, in host byte order, give the
  // BMP's length. For example, 104 bytes announcing 100 give a 100-byte bitmap, while announcing
  // 101 is reported as too many.
  const std::vector<uint8_t> bytes = reader.ReadBinary();
  const String where = u"the glyph of item " + IntToStr(itemNumber);
  if (bytes.size() < 4) reader.Error(where + u" has " + IntToStr(bytes.size()) + u" bytes, not even its byte count");
  int32_t size = 0;
  std::memcpy(&size, bytes.data(), 4);
  if (size < 0 || static_cast<uint64_t>(size) > bytes.size() - 4)
    reader.Error(where + u" announces " + IntToStr(size) + u" bytes, " + IntToStr(bytes.size() - 4) + u" follow");
  auto glyph = std::make_unique<TBitmap>();
  // Any exception the bitmap raises while loading is reported through the reader, with the item's
  // number in its message.
  try {
    TReadOnlyMemoryStream stream(bytes.data() + 4, size);
    glyph->LoadFromStream(stream);
  } catch (const Exception& e) {
    reader.Error(where + u" is not a bitmap: " + e.Message());
  }
  return glyph;
}

}  // namespace

// The items are read in the order WriteItems writes them: caption, hint, IdStr, Id, enabled, image
// index, a has-glyph flag and then, only when that flag is set, the glyph's binary value.
void TLookUpItems::ReadItems(TReader& reader) {
  if (IsAncestorInstance(FOwner)) {
    reader.SkipValue();
    return;
  }
  // Items are collected here first, so if a read throws, the vector frees them and the current
  // items stay as they were.
  std::vector<std::unique_ptr<TLookUpItem>> read;
  reader.ReadListBegin();
  while (!reader.EndOfList()) {
    auto item = std::make_unique<TLookUpItem>();
    item->StoreCaption(reader.ReadString());
    item->StoreHint(reader.ReadString());
    item->StoreIdStr(reader.ReadString());
    item->StoreId(reader.ReadInteger());
    const bool enabled = reader.ReadBoolean();
    const int32_t imageIndex = reader.ReadInteger();
    const bool hasGlyph = reader.ReadBoolean();
    // Enabled is set only when false, so a true value leaves the new item as constructed.
    if (!enabled) item->SetEnabled(false);
    item->SetImageIndex(imageIndex);
    // The number in glyph errors is the 1-based position of the item being read, e.g. 3 for the
    // third.
    if (hasGlyph) item->SetGlyph(ReadGlyph(reader, static_cast<int>(read.size()) + 1).get());
    read.push_back(std::move(item));
  }
  reader.ReadListEnd();
  // Only after the whole list is read are the old items unlinked and freed and the new ones handed
  // over, each given the owner first.
  Unlink();
  FItems->FreeAll();
  for (auto& item : read) {
    item->SetOwnerLookUp(FOwner);
    FItems->Insert(std::move(item));
  }
  // The owner hears of the change once, after all items are in.
  if (FOwner) FOwner->Changed();
}

// An ancestor's instance writes an empty list.
void TLookUpItems::WriteItems(TWriter& writer) {
  writer.WriteListBegin();
  if (!IsAncestorInstance(FOwner)) {
    for (TObject* object : *FItems) {
      auto& item = *static_cast<TLookUpItem*>(object);
      writer.WriteString(item.Caption());
      writer.WriteString(item.StoredHint());
      writer.WriteString(item.IdStr());
      writer.WriteInteger(item.LookUpId());
      writer.WriteBoolean(item.GetEnabled());
      writer.WriteInteger(item.GetImageIndex());
      // Only the item's own glyph is stored; the image index travels separately.
      writer.WriteBoolean(item.OwnGlyph() != nullptr);
      if (item.OwnGlyph()) {
        TMemoryStream bmp;
        item.OwnGlyph()->SaveToStream(bmp);
        // The binary value is the bitmap's bytes after a 4-byte length in host byte order, the
        // layout ReadGlyph checks.
        std::vector<uint8_t> bytes(4 + bmp.Bytes().size());
        const int32_t size = static_cast<int32_t>(bmp.Bytes().size());
        std::memcpy(bytes.data(), &size, 4);
        std::memcpy(bytes.data() + 4, bmp.Bytes().data(), bmp.Bytes().size());
        writer.WriteBinary(bytes.data(), bytes.size());
      }
    }
  }
  writer.WriteListEnd();
}

}  // namespace kv
