/*
 * Keeps a bitmap as a row-major vector of 0xFFRRGGBB words, with pixel (x, y) at index y * FWidth
 * + x. A paint device and a canvas are created together on the first Canvas call. From then on
 * Rebind rebuilds the device whenever the pixel vector is replaced (SetSize, Assign, Load), and
 * Changed syncs it after direct pixel writes. Loading and saving convert through ReadBmp and
 * WriteBmp.
 */
#include "platform/graphics/Bitmap.h"

#include "platform/graphics/BmpFormat.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/PaintDevice.h"
#include "platform/io/AtomicSave.h"
#include "platform/io/Stream.h"
#include "platform/classes/PropertyRegistry.h"

#include <algorithm>

namespace kv {

KV_REGISTER(TBitmap) {}

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) { SetSize(width, height); }

TBitmap::TBitmap(const TBitmap& other) : TObject() { Assign(other); }

TBitmap& TBitmap::operator=(const TBitmap& other) {
  Assign(other);
  return *this;
}

TBitmap::~TBitmap() {
  // The canvas refers to the device, the device to the pixels.
  FCanvas.reset();
  FDevice.reset();
}

void TBitmap::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == FWidth && height == FHeight) return;
  // Multiplied in 64 bits so the product cannot overflow int; at the limit of 2^26 pixels the
  // vector holds 256 MiB.
  if (int64_t(width) * height > MaxBitmapPixels) throw EInvalidGraphic(u"Bitmap is too large");
  std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0xFFFFFFFFu);
  // Copies the overlap row by row: resizing 10 x 4 to 5 x 8 keeps the left 5 columns of the 4 old
  // rows, and rows 4 to 7 stay white.
  const int w = std::min(width, FWidth), h = std::min(height, FHeight);
  for (int y = 0; y < h; ++y)
    std::copy_n(FPixels.data() + size_t(y) * size_t(FWidth), w, pixels.data() + size_t(y) * size_t(width));
  FPixels.swap(pixels);
  FWidth = width;
  FHeight = height;
  Rebind();
}

void TBitmap::Rebind() {
  // Without a canvas there is no device to rebuild; Canvas creates both on first use.
  if (!FCanvas) return;
  FCanvas->SetDevice(nullptr);
  FDevice.reset();  // it draws into the pixels that were just replaced
  FDevice = CreateBitmapPaintDevice(*this);
  FCanvas->SetDevice(FDevice.get());
}

TCanvas& TBitmap::Canvas() {
  if (!FCanvas) {
    FCanvas = std::make_unique<TCanvas>();
    try {
      Rebind();
    } catch (...) {
      FCanvas.reset();  // no canvas rather than one without a device: the next call tries again
      throw;
    }
  }
  return *FCanvas;
}

TColor TBitmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return clNone;
  return PixelToColor(FPixels[size_t(y) * size_t(FWidth) + size_t(x)]);
}

void TBitmap::SetPixel(int x, int y, TColor color) {
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return;
  FPixels[size_t(y) * size_t(FWidth) + size_t(x)] = ColorToPixel(ColorToRGB(color));
  // Lets the device pick up the single-pixel write.
  Changed();
}

uint32_t* TBitmap::ScanLine(int y) {
  if (y < 0 || y >= FHeight) throw ERangeError(u"Scan line index out of range");
  return FPixels.data() + size_t(y) * size_t(FWidth);
}

// Reuses the bounds check and row arithmetic; nothing is written through the pointer here.
const uint32_t* TBitmap::ScanLine(int y) const { return const_cast<TBitmap*>(this)->ScanLine(y); }

void TBitmap::Changed() {
  if (FDevice) FDevice->Sync();
}

void TBitmap::SetMonochrome(bool value) {
  if (value == Monochrome()) return;
  // Switching off only changes the format; pixels already made black and white stay that way.
  FPixelFormat = value ? TPixelFormat::pf1bit : TPixelFormat::pfDevice;
  if (value) {
    for (auto& px : FPixels) px = IsBrightPixel(px) ? 0xFFFFFFFFu : 0xFF000000u;
    Changed();
  }
}

void TBitmap::SetPixelFormat(TPixelFormat value) {
  if (value == TPixelFormat::pf1bit) SetMonochrome(true);
  else FPixelFormat = value;
}

TColor TBitmap::TransparentColor() const {
  if (FTransparentMode == TTransparentMode::tmFixed) return FTransparentColor;
  // Read on each call in tmAuto mode, so it follows later drawing into the bottom-left pixel.
  return Empty() ? clNone : Pixel(0, FHeight - 1);
}

void TBitmap::SetTransparentColor(TColor value) {
  FTransparentColor = value;
  FTransparentMode = TTransparentMode::tmFixed;
}

void TBitmap::Assign(const TBitmap& source) {
  if (this == &source) return;
  FWidth = source.FWidth;
  FHeight = source.FHeight;
  FPixels = source.FPixels;
  FPixelFormat = source.FPixelFormat;
  FTransparent = source.FTransparent;
  FTransparentMode = source.FTransparentMode;
  FTransparentColor = source.FTransparentColor;
  // Only data is copied; this bitmap keeps its own canvas, which Rebind points at a device for the
  // new pixels.
  Rebind();
}

std::unique_ptr<TBitmap> TBitmap::CreateMask(TColor transparentColor) const {
  auto mask = std::make_unique<TBitmap>(FWidth, FHeight);
  const uint32_t key = ColorToPixel(ColorToRGB(transparentColor));
  for (size_t i = 0; i < FPixels.size(); ++i)
    mask->FPixels[i] = (FPixels[i] | 0xFF000000u) == key ? 0xFFFFFFFFu : 0xFF000000u;
  mask->FPixelFormat = TPixelFormat::pf1bit;
  return mask;
}

bool TBitmap::SamePixels(const TBitmap& other) const {
  if (FWidth != other.FWidth || FHeight != other.FHeight) return false;
  for (size_t i = 0; i < FPixels.size(); ++i)
    if ((FPixels[i] ^ other.FPixels[i]) & 0xFFFFFF) return false;
  return true;
}

void TBitmap::Load(TStream& stream, bool withFileHeader) {
  TBmpImage img = ReadBmp(stream, withFileHeader);  // raises before anything changes
  FWidth = img.Width;
  FHeight = img.Height;
  FPixels = std::move(img.Pixels);
  // The file's format replaces FPixelFormat, so a black-and-white 1-bit file loads as monochrome.
  FPixelFormat = img.Format;
  Rebind();
}

void TBitmap::LoadFromFile(const String& fileName) {
  TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(file);
}

void TBitmap::SaveToStream(TStream& stream) const { WriteBmp(stream, FWidth, FHeight, FPixels.data(), FPixelFormat); }

void TBitmap::SaveToFile(const String& fileName) const {
  // SaveToStream is passed as the callback that writes the content.
  SaveFileAtomically(fileName, [this](TStream& stream) { SaveToStream(stream); });
}

}  // namespace kv
