// The platform's image list: equally sized images kept by index, each with an optional
// transparent colour, drawn enabled (transparently) or disabled (embossed).
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Object.h"

#include <vector>

namespace kv {

class TImageList : public TObject {
  KV_CLASS(TImageList, TObject)
 public:
  explicit TImageList(int width = 16, int height = 16);

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // Changing the size clears the list.
  void SetSize(int width, int height);
  int Count() const { return int(FImages.size()); }

  // Cuts the bitmap into Width-wide images (one when it is narrower) and appends them, opaque;
  // answers the index of the first. Images are cut from the top-left and padded with white.
  int Add(const TBitmap& bitmap);
  // As Add, with pixels of maskColor left out when drawing.
  int AddMasked(const TBitmap& bitmap, TColor maskColor);
  void Delete(int index);
  void Clear() { FImages.clear(); }
  // Copies image index into bitmap (sized Width x Height). Raises EListError for a bad index.
  void GetBitmap(int index, TBitmap& bitmap) const;

  // Draws image index with its top-left at (x, y); a disabled image is drawn embossed.
  // An index outside the list draws nothing.
  void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true) const;

 private:
  struct TImage {
    TBitmap Bitmap;
    TColor MaskColor = clNone;
  };
  int AddImages(const TBitmap& bitmap, TColor maskColor);

  int FWidth;
  int FHeight;
  std::vector<TImage> FImages;
};

}  // namespace kv
