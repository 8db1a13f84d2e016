// The platform's font: a name, a size (points, or Height in pixels), a style set, a colour and
// an orientation. Size and Height are two views of one value: a negative Height is the
// character height in pixels (Size = -Height * 72 / PixelsPerInch, rounded), a positive Height
// is the cell height including internal leading.
#pragma once

#include "platform/graphics/Colors.h"
#include "platform/graphics/GraphicsObject.h"
#include "platform/rtl/KVString.h"

#include <cstdint>
#include <initializer_list>

namespace kv {

enum class TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };

// Set of font styles.
class TFontStyles {
 public:
  constexpr TFontStyles() = default;
  constexpr TFontStyles(std::initializer_list<TFontStyle> styles) {
    for (TFontStyle s : styles) FBits |= Bit(s);
  }
  constexpr bool Contains(TFontStyle s) const { return (FBits & Bit(s)) != 0; }
  constexpr void Include(TFontStyle s) { FBits |= Bit(s); }
  constexpr void Exclude(TFontStyle s) { FBits &= uint8_t(~Bit(s)); }
  constexpr void Set(TFontStyle s, bool on) { on ? Include(s) : Exclude(s); }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr uint8_t Bits() const { return FBits; }
  static constexpr TFontStyles FromBits(uint8_t bits) {
    TFontStyles s;
    s.FBits = bits & 0x0F;
    return s;
  }
  friend constexpr bool operator==(TFontStyles, TFontStyles) = default;

 private:
  static constexpr uint8_t Bit(TFontStyle s) { return uint8_t(1u << unsigned(s)); }
  uint8_t FBits = 0;
};

enum class TFontPitch : uint8_t { fpDefault, fpVariable, fpFixed };

constexpr uint8_t ANSI_CHARSET = 0;
constexpr uint8_t DEFAULT_CHARSET = 1;
constexpr uint8_t SYMBOL_CHARSET = 2;

// What a paint device needs to pick a face: everything of a font except its colour.
struct TFontSpec {
  String Name;
  int Height = 0;       // as TFont::Height
  TFontStyles Style;
  int Orientation = 0;  // tenths of a degree, counter-clockwise
  friend bool operator==(const TFontSpec&, const TFontSpec&) = default;

  // Character height in pixels: -Height for a negative Height, four fifths of a positive cell
  // Height, and 11 (the platform's default) for 0.
  int PixelSize() const { return Height < 0 ? -Height : Height > 0 ? (Height * 4 + 2) / 5 : 11; }
};

class TFont : public TGraphicsObject {
  KV_CLASS(TFont, TGraphicsObject)
 public:
  TFont() = default;
  TFont(const TFont& other) : TGraphicsObject() { CopyFrom(other); }
  TFont& operator=(const TFont& other) {
    Assign(other);
    return *this;
  }

  const String& Name() const { return FName; }
  void SetName(const String& value) { Update(FName, value); }
  // Points at PixelsPerInch.
  int Size() const;
  void SetSize(int points);
  int Height() const { return FHeight; }
  void SetHeight(int value) { Update(FHeight, value); }
  // Resolution the size refers to; changing it keeps Height (as the platform does).
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int value) { FPixelsPerInch = value > 0 ? value : 96; }
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles value) { Update(FStyle, value); }
  TColor Color() const { return FColor; }
  void SetColor(TColor value) { Update(FColor, value); }
  // Angle of the baseline in tenths of a degree, counter-clockwise.
  int Orientation() const { return FOrientation; }
  void SetOrientation(int value) { Update(FOrientation, value); }
  uint8_t Charset() const { return FCharset; }
  void SetCharset(uint8_t value) { Update(FCharset, value); }
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch value) { Update(FPitch, value); }

  // Copies every property (not OnChange) and reports one change when anything differed.
  void Assign(const TFont& source);
  bool SameAs(const TFont& other) const;
  TFontSpec Spec() const { return {FName, FHeight, FStyle, FOrientation}; }

 private:
  void CopyFrom(const TFont& source);

  String FName = u"Tahoma";
  int FHeight = -11;  // 8 points at 96 pixels per inch
  int FPixelsPerInch = 96;
  TFontStyles FStyle;
  TColor FColor = clWindowText;
  int FOrientation = 0;
  uint8_t FCharset = DEFAULT_CHARSET;
  TFontPitch FPitch = TFontPitch::fpDefault;
};

}  // namespace kv
