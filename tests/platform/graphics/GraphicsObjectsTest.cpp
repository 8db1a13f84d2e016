/*
 * Checks the colour, font, pen and brush types through their public calls. System colours resolve
 * through a table that can be overridden and reset, and nearest colours depend on the global
 * ScreenColorDepth. Colours also round-trip through names and "$"-hex text. Font size in points
 * and Height in pixels are treated as one stored value tied to pixels per inch, with change
 * notifications counted per real change. Global state changed here (a system colour, the screen
 * depth) is restored before each test ends, so later tests see the defaults.
 */
#include "platform/graphics/Brush.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Pen.h"

#include <gtest/gtest.h>

using namespace kv;

TEST(ColorsTest, SystemColoursNearestColoursAndNames) {
  // System colour constants are not RGB values themselves, so ColorToRGB looks them up; a plain
  // RGB value and the special clDefault and clNone pass through unchanged.
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(0xD4, 0xD0, 0xC8));
  EXPECT_EQ(ColorToRGB(clInfoBk), RGB(0xFF, 0xFF, 0xE1));
  EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
  EXPECT_EQ(ColorToRGB(0x123456), 0x123456);
  EXPECT_EQ(ColorToRGB(clDefault), clDefault);
  EXPECT_EQ(ColorToRGB(clNone), clNone);
  // SysColor(200) builds a system colour whose index has no table entry, and the lookup falls back
  // to black instead of failing.
  EXPECT_EQ(ColorToRGB(SysColor(200)), clBlack);  // outside the table

  // Overriding slot 15 changes what clBtnFace resolves to, which shows the lookup reads a mutable
  // table; ResetSysColors must follow so other tests see the default again.
  SetSysColor(15, 0x112233);
  EXPECT_EQ(ColorToRGB(clBtnFace), 0x112233);
  ResetSysColors();
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(0xD4, 0xD0, 0xC8));

  struct TCase {
    int Depth;
    TColor In, Out;
  };
  // Each case sets the global depth first, because GetNearestColor reads it. At 24 bits colours
  // are kept, with system colours still resolved; at 16 and 8 bits some move to a reachable
  // colour; at 4 bits they snap to the basic palette. clDefault is never mapped.
  for (const TCase& c : {TCase{24, 0xFEFFD2, 0xFEFFD2}, TCase{24, clBtnShadow, 0x808080}, TCase{16, 0xFEFFD2, 0xFFFFD5},
                         TCase{8, 0x7F7F7F, clGray}, TCase{8, 0x3366CC, 0x3366CC}, TCase{4, 0xEAFFEA, clWhite},
                         TCase{4, 0x000090, clMaroon}, TCase{4, clDefault, clDefault}}) {
    ScreenColorDepth = c.Depth;
    EXPECT_EQ(GetNearestColor(c.In), c.Out) << c.Depth << " bits, " << std::hex << c.In;
  }
  // Restores the depth the other tests assume.
  ScreenColorDepth = 24;

  TColor color = 0;
  // Names match without regard to case, "$" introduces hex, and plain decimal text is read as the
  // raw value (here the one clBtnFace has).
  EXPECT_TRUE(TryStringToColor(u"clbtnface", color));
  EXPECT_EQ(color, clBtnFace);
  EXPECT_TRUE(TryStringToColor(u"$00FF0080", color));
  EXPECT_EQ(color, 0xFF0080);
  EXPECT_TRUE(TryStringToColor(u"-2147483633", color));
  EXPECT_EQ(color, clBtnFace);
  // Rejected inputs are empty text, "$" with no digits, more than eight hex digits, non-hex
  // digits, unknown names and trailing junk after a number.
  for (const char16_t* bad : {u"", u"$", u"$12345678A", u"$xyz", u"clNoSuch", u"12a"}) {
    EXPECT_FALSE(TryStringToColor(bad, color)) << StringToUtf8(bad);
  }
  // Known values are written by name, others as "$" followed by eight hex digits.
  EXPECT_EQ(ColorToString(clHighlight), u"clHighlight");
  EXPECT_EQ(ColorToString(0xFEFFD2), u"$00FEFFD2");
  EXPECT_EQ(ColorToString(clDefault), u"clDefault");
}

TEST(FontTest, SizeAndHeightAreOneValue) {
  TFont f;
  // A default font is 8 points, stored as a Height of -11 pixels; the negative sign marks a
  // character height rather than a cell height.
  EXPECT_EQ(f.Size(), 8);
  EXPECT_EQ(f.Height(), -11);
  // Converting each size to Height and back must give the same size, including sizes whose pixel
  // value needs rounding.
  for (int size : {1, 5, 6, 7, 8, 9, 10, 12, 13, 72, 1638}) {
    f.SetSize(size);
    EXPECT_EQ(f.Size(), size) << size;
  }
  f.SetSize(10);
  EXPECT_EQ(f.Height(), -13);
  f.SetPixelsPerInch(120);  // keeps Height, so the size in points changes
  EXPECT_EQ(f.Height(), -13);
  // -13 pixels at 120 pixels per inch is 13*72/120 = 7.8 points, reported as 8; setting 10 points
  // again gives 10*120/72 = 16.7, stored as -17.
  EXPECT_EQ(f.Size(), 8);
  f.SetSize(10);
  EXPECT_EQ(f.Height(), -17);
  f.SetHeight(16);  // a positive Height is a cell height
  EXPECT_EQ(f.Spec().PixelSize(), 13);
}

TEST(FontTest, ChangeNotificationFiresOncePerRealChange) {
  TFont f;
  int changes = 0;
  f.OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, &f);
    ++changes;
  };
  f.SetName(u"Tahoma");  // unchanged
  f.SetColor(f.Color());
  EXPECT_EQ(changes, 0);
  // The style change and the size change each fire once, so the count reaches two.
  f.SetStyle({TFontStyle::fsBold, TFontStyle::fsItalic});
  f.SetSize(12);
  EXPECT_EQ(changes, 2);

  TFont other;
  other.SetName(u"Arial");
  other.SetColor(clRed);
  f.Assign(other);  // several properties, one notification
  EXPECT_EQ(changes, 3);
  EXPECT_TRUE(f.SameAs(other));
  // Assigning an equal font again changes nothing, so nothing fires.
  f.Assign(other);
  EXPECT_EQ(changes, 3);
  EXPECT_FALSE(bool(other.OnChange));  // copying never takes the handler along
  // Copy construction, like Assign, leaves the handler behind.
  TFont copy(f);
  EXPECT_FALSE(bool(copy.OnChange));
}

TEST(PenBrushTest, BrushColourShowsAndMixModes) {
  TBrush b;
  b.SetStyle(TBrushStyle::bsClear);
  b.SetColor(clRed);  // a colour given to a clear brush makes it solid
  EXPECT_EQ(b.Style(), TBrushStyle::bsSolid);
  EXPECT_TRUE(b.Data().Visible());

  TPen p;
  // A negative width is clamped to 0.
  p.SetWidth(-3);
  EXPECT_EQ(p.Width(), 0);

  // The pen and screen values make each bitwise result easy to check: mask is 0x00FF00 AND
  // 0x0F0F0F = 0x000F00, merge is OR = 0x0FFF0F, and pmNot inverts the screen to 0xF0F0F0 within
  // 24 bits.
  const uint32_t pen = 0x00FF00, screen = 0x0F0F0F;
  EXPECT_EQ(MixPixel(TPenMode::pmCopy, pen, screen), pen);
  EXPECT_EQ(MixPixel(TPenMode::pmNop, pen, screen), screen);
  EXPECT_EQ(MixPixel(TPenMode::pmBlack, pen, screen), 0u);
  EXPECT_EQ(MixPixel(TPenMode::pmWhite, pen, screen), 0xFFFFFFu);
  EXPECT_EQ(MixPixel(TPenMode::pmNot, pen, screen), 0xF0F0F0u);
  // Applying XOR twice with the same pen restores the original screen pixel.
  EXPECT_EQ(MixPixel(TPenMode::pmXor, pen, MixPixel(TPenMode::pmXor, pen, screen)), screen);
  EXPECT_EQ(MixPixel(TPenMode::pmMask, pen, screen), 0x000F00u);
  EXPECT_EQ(MixPixel(TPenMode::pmMerge, pen, screen), 0x0FFF0Fu);
  // The pen ANDed with the inverted screen: 0x00FF00 & 0xF0F0F0 = 0x00F000.
  EXPECT_EQ(MixPixel(TPenMode::pmMaskPenNot, pen, screen), 0x00F000u);
  // ~(0x00FF00 ^ 0x0F0F0F) = ~0x0FF00F, which is 0xF00FF0 within 24 bits.
  EXPECT_EQ(MixPixel(TPenMode::pmNotXor, pen, screen), 0xF00FF0u);
}
