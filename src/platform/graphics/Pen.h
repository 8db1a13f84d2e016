// The platform's pen: colour, width, line style and the mix mode that combines the pen with
// what is already there (XOR pens draw lines that a second drawing removes).
#pragma once

#include "platform/graphics/Colors.h"
#include "platform/graphics/GraphicsObject.h"

#include <cstdint>

namespace kv {

enum class TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

// Mix modes in the platform's order; each is one of the 16 Boolean functions of pen and screen.
enum class TPenMode : uint8_t {
  pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
  pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};

// Applies a mix mode to one pixel: pen and screen are 0x00RRGGBB or 0x00BBGGRR alike.
uint32_t MixPixel(TPenMode mode, uint32_t pen, uint32_t screen);

// What a paint device needs to stroke a line.
struct TPenData {
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = TPenStyle::psSolid;
  TPenMode Mode = TPenMode::pmCopy;
  bool Visible() const { return Style != TPenStyle::psClear && Mode != TPenMode::pmNop; }
  friend bool operator==(const TPenData&, const TPenData&) = default;
};

class TPen : public TGraphicsObject {
  KV_CLASS(TPen, TGraphicsObject)
 public:
  TPen() = default;
  TPen(const TPen& other) : TGraphicsObject(), FData(other.FData) {}
  TPen& operator=(const TPen& other) {
    Assign(other);
    return *this;
  }

  TColor Color() const { return FData.Color; }
  void SetColor(TColor value) { Update(FData.Color, value); }
  int Width() const { return FData.Width; }
  // Widths below 1 draw as 1 pixel; negative widths are stored as 0.
  void SetWidth(int value) { Update(FData.Width, value < 0 ? 0 : value); }
  TPenStyle Style() const { return FData.Style; }
  void SetStyle(TPenStyle value) { Update(FData.Style, value); }
  TPenMode Mode() const { return FData.Mode; }
  void SetMode(TPenMode value) { Update(FData.Mode, value); }

  void Assign(const TPen& source) { Update(FData, source.FData); }
  const TPenData& Data() const { return FData; }

 private:
  TPenData FData;
};

}  // namespace kv
