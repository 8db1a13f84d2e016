// TCustomImageList: an image list as a component, so that lookups, action lists and controls can
// name it in a resource. It holds a platform TImageList; its images travel in the resource as one
// bitmap strip (the images side by side) under the binary property "Bitmap".
#pragma once

#include "platform/classes/Component.h"
#include "platform/graphics/ImageList.h"

#include <cstdint>

namespace kv {

class TStream;

class TCustomImageList : public TComponent {
  KV_CLASS(TCustomImageList, TComponent)
 public:
  explicit TCustomImageList(TComponent* owner = nullptr) : TComponent(owner) {}

  int32_t Width() const { return FImages.Width(); }
  int32_t Height() const { return FImages.Height(); }
  // Changing either size clears the list, as the platform's image list does.
  void SetWidth(int32_t value);
  void SetHeight(int32_t value);
  int32_t Count() const { return FImages.Count(); }
  TImageList& Images() { return FImages; }
  const TImageList& Images() const { return FImages; }

  // The strip: a 32-bit byte count, then the images side by side as one BMP. Reading checks the
  // count against the bytes there are (EReadError) and leaves the list unchanged on failure.
  void ReadBitmap(TStream& stream);
  void WriteBitmap(TStream& stream) const;

 private:
  TImageList FImages;
};

// The published image list component.
class TImageListComponent : public TCustomImageList {
  KV_CLASS(TImageListComponent, TCustomImageList)
 public:
  using TCustomImageList::TCustomImageList;
};

}  // namespace kv
