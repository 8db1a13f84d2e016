// The platform's brush: a fill colour and style (solid, clear, hatched) or an 8 x 8 pattern
// taken from a bitmap. The brush keeps its own copy of the pattern.
#pragma once

#include "platform/graphics/Colors.h"
#include "platform/graphics/GraphicsObject.h"

#include <array>
#include <cstdint>
#include <memory>

namespace kv {

class TBitmap;

enum class TBrushStyle : uint8_t { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

// 8 x 8 pattern of RGB colours (0x00BBGGRR), row by row.
using TBrushPattern = std::array<TColor, 64>;

// What a paint device needs to fill an area. With a pattern the style and colour are ignored.
struct TBrushData {
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::bsSolid;
  std::shared_ptr<const TBrushPattern> Pattern;
  bool Visible() const { return Pattern || Style != TBrushStyle::bsClear; }
  friend bool operator==(const TBrushData& a, const TBrushData& b) {
    return a.Color == b.Color && a.Style == b.Style &&
           (a.Pattern == b.Pattern || (a.Pattern && b.Pattern && *a.Pattern == *b.Pattern));
  }
};

class TBrush : public TGraphicsObject {
  KV_CLASS(TBrush, TGraphicsObject)
 public:
  TBrush() = default;
  TBrush(const TBrush& other) : TGraphicsObject(), FData(other.FData) {}
  TBrush& operator=(const TBrush& other) {
    Assign(other);
    return *this;
  }

  TColor Color() const { return FData.Color; }
  // Giving a clear brush a colour makes it solid, so that the colour shows.
  void SetColor(TColor value);
  TBrushStyle Style() const { return FData.Style; }
  void SetStyle(TBrushStyle value) { Update(FData.Style, value); }
  // Takes the top-left 8 x 8 pixels of the bitmap as the pattern (tiled when smaller);
  // nullptr removes the pattern.
  void SetBitmap(const TBitmap* bitmap);
  bool HasPattern() const { return FData.Pattern != nullptr; }

  void Assign(const TBrush& source) { Update(FData, source.FData); }
  const TBrushData& Data() const { return FData; }

 private:
  TBrushData FData;
};

}  // namespace kv
