/*
 * Keeps equally sized images cut from source bitmaps and draws them by index. Add and AddMasked
 * both go through AddImages, which slices the bitmap into FWidth-wide pieces and stores each piece
 * with its mask colour. Draw picks the drawing from the enabled flag and the image's MaskColor:
 * embossed when disabled, plain when MaskColor is clNone, and transparent otherwise.
 */
#include "platform/graphics/ImageList.h"

#include "platform/graphics/Emboss.h"
#include "platform/classes/PropertyRegistry.h"

#include <algorithm>

namespace kv {

KV_REGISTER(TImageList) {}

// Clamping both sizes to at least 1 keeps the division in AddImages from dividing by zero.
TImageList::TImageList(int width, int height) : FWidth(std::max(width, 1)), FHeight(std::max(height, 1)) {}

void TImageList::SetSize(int width, int height) {
  FWidth = std::max(width, 1);
  FHeight = std::max(height, 1);
  FImages.clear();
}

int TImageList::Add(const TBitmap& bitmap) { return AddImages(bitmap, clNone); }

int TImageList::AddMasked(const TBitmap& bitmap, TColor maskColor) { return AddImages(bitmap, maskColor); }

int TImageList::AddImages(const TBitmap& bitmap, TColor maskColor) {
  const int first = Count();
  // Integer division drops a partial strip at the end. With FWidth 16, a 40-wide bitmap gives 2
  // images and pixels 32..39 are not copied. A 10-wide bitmap still gives 1 image.
  const int count = std::max(1, bitmap.Width() / FWidth);
  for (int i = 0; i < count; ++i) {
    TImage img;
    img.Bitmap.SetSize(FWidth, FHeight);
    img.MaskColor = maskColor;
    // Clamps the copied area to the source, so a narrower or shorter bitmap fills only part of the
    // cell.
    const int w = std::min(FWidth, bitmap.Width() - i * FWidth), h = std::min(FHeight, bitmap.Height());
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.Bitmap.ScanLine(y)[x] = bitmap.ScanLine(y)[i * FWidth + x];
    FImages.push_back(std::move(img));
  }
  // Answers the index the first new image got, which is the count before appending.
  return first;
}

void TImageList::Delete(int index) {
  if (index < 0 || index >= Count()) throw EListError(u"Image list index out of bounds (" + IntToStr(index) + u")");
  FImages.erase(FImages.begin() + index);
}

void TImageList::GetBitmap(int index, TBitmap& bitmap) const {
  if (index < 0 || index >= Count()) throw EListError(u"Image list index out of bounds (" + IntToStr(index) + u")");
  bitmap.Assign(FImages[size_t(index)].Bitmap);
}

void TImageList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled) const {
  if (index < 0 || index >= Count()) return;
  const TImage& img = FImages[size_t(index)];
  const TRect dest{x, y, x + FWidth, y + FHeight};
  // A disabled image goes to DrawEmbossed even when its MaskColor is clNone.
  if (!enabled) DrawEmbossed(canvas, dest, img.Bitmap, img.MaskColor);
  else if (img.MaskColor == clNone) canvas.StretchDraw(dest, img.Bitmap);
  else canvas.DrawTransparent(dest, img.Bitmap, img.MaskColor);
}

}  // namespace kv
