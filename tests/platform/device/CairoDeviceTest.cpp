#include "platform/device/CairoDevice.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <string>

using namespace kv;

namespace {

// The rows of a region as characters: '.' white, '#' black, 'r' red, 'b' blue, 'y' yellow,
// '?' any other colour.
std::string Map(TCanvas& canvas, const TRect& r) {
  std::string s;
  for (int y = r.Top; y < r.Bottom; ++y) {
    for (int x = r.Left; x < r.Right; ++x) {
      const TColor c = canvas.Pixels(x, y);
      s += c == clWhite ? '.' : c == clBlack ? '#' : c == clRed ? 'r' : c == clBlue ? 'b' : c == clAqua ? 'y' : '?';
    }
    s += '\n';
  }
  return s;
}

std::string Rows(int count, const std::string& row) {
  std::string s;
  for (int i = 0; i < count; ++i) s += row + "\n";
  return s;
}

// Bounding box of every pixel that is not white.
TRect Ink(TCanvas& canvas, const TRect& area) {
  TRect box{MaxInt, MaxInt, -1, -1};
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x)
      if (canvas.Pixels(x, y) != clWhite)
        box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
  return box;
}

struct CairoFixture : ::testing::Test {
  TCairoDevice Device{24, 24};
  TCanvas Canvas{&Device};
};

}  // namespace

TEST_F(CairoFixture, ShapesCoverThePlatformsPixels) {
  Canvas.Pen().SetColor(clBlack);
  Canvas.Brush().SetColor(clBlue);
  Canvas.Rectangle(1, 1, 6, 5);
  Canvas.MoveTo(8, 1);
  Canvas.LineTo(12, 1);  // the end point is not painted by this segment...
  Canvas.LineTo(12, 4);  // ...but starts the next one
  Canvas.Pen().SetStyle(TPenStyle::psClear);
  Canvas.Brush().SetColor(clRed);
  Canvas.Rectangle(8, 5, 12, 8);  // without a pen one pixel less each way
  EXPECT_EQ(Map(Canvas, {0, 0, 13, 9}),
            ".............\n"
            ".#####..#####\n"
            ".#bbb#......#\n"
            ".#bbb#......#\n"
            ".#####.......\n"
            "........rrr..\n"
            "........rrr..\n"
            ".............\n"
            ".............\n");
}

TEST_F(CairoFixture, XorPensAndFocusRectanglesUndoThemselves) {
  Canvas.Brush().SetColor(clRed);
  Canvas.FillRect({0, 0, 12, 12});
  Canvas.Pen().SetMode(TPenMode::pmXor);
  Canvas.Pen().SetColor(clWhite);
  const TPoint path[] = {{1, 1}, {10, 1}, {10, 10}, {1, 1}};
  Canvas.Polyline(path);
  EXPECT_EQ(Map(Canvas, {0, 1, 12, 2}), "ryyyyyyyyyyr\n");  // red xor white; each pixel once
  EXPECT_EQ(Canvas.Pixels(10, 5), clAqua);
  Canvas.Polyline(path);
  Canvas.DrawFocusRect({2, 2, 9, 9});
  EXPECT_NE(Canvas.Pixels(2, 2), clRed);
  EXPECT_EQ(Canvas.Pixels(3, 2), clRed);  // every other pixel
  Canvas.DrawFocusRect({2, 2, 9, 9});
  EXPECT_EQ(Map(Canvas, {0, 0, 12, 12}), Rows(12, std::string(12, 'r')));
}

TEST_F(CairoFixture, ClipsHatchesAndDottedPens) {
  {
    TClipScope clip(Canvas, {2, 2, 5, 4});
    Canvas.Brush().SetColor(clBlack);
    Canvas.FillRect({0, 0, 24, 24});
    Canvas.SetPixels(0, 0, clRed);  // outside the clip: ignored
  }
  EXPECT_EQ(Map(Canvas, {0, 0, 6, 5}), "......\n......\n..###.\n..###.\n......\n");
  Canvas.Brush().SetStyle(TBrushStyle::bsCross);
  Canvas.FillRect({0, 8, 16, 16});
  EXPECT_EQ(Map(Canvas, {0, 14, 16, 16}), ".......#.......#\n################\n");
  Canvas.Pen().SetStyle(TPenStyle::psDot);
  Canvas.MoveTo(0, 20);
  Canvas.LineTo(12, 20);
  EXPECT_EQ(Map(Canvas, {0, 20, 12, 21}), "###...###...\n");
}

TEST_F(CairoFixture, BitmapsMasksAndTheBitmapCanvas) {
  TBitmap glyph(2, 2);
  glyph.SetPixel(0, 0, clRed);
  glyph.SetPixel(1, 0, clBlue);
  glyph.SetPixel(0, 1, clAqua);  // bottom-left: the transparent colour
  glyph.SetPixel(1, 1, clBlack);
  Canvas.StretchDraw({0, 0, 4, 4}, glyph);
  glyph.SetTransparent(true);
  Canvas.Draw(6, 0, glyph);
  Canvas.DrawMask({10, 0, 12, 2}, *glyph.CreateMask(clAqua), clBlue);
  EXPECT_EQ(Map(Canvas, {0, 0, 12, 4}),
            "rrbb..rb..bb\n"
            "rrbb...#...b\n"
            "yy##........\n"
            "yy##........\n");

  TBitmap bmp(6, 6);
  bmp.Canvas().Brush().SetColor(clRed);
  bmp.Canvas().FillRect({1, 1, 3, 3});
  EXPECT_EQ(bmp.Pixel(1, 1), clRed);
  EXPECT_EQ(bmp.Pixel(3, 3), clWhite);
  bmp.SetPixel(5, 5, clBlue);  // written by hand between two canvas drawings
  bmp.Canvas().FillRect({0, 5, 2, 6});
  EXPECT_EQ(bmp.Pixel(5, 5), clBlue);
  bmp.SetSize(10, 3);  // the canvas follows the new pixels
  bmp.Canvas().FillRect({8, 0, 10, 3});
  EXPECT_EQ(bmp.Pixel(9, 2), clRed);
  EXPECT_EQ(bmp.Pixel(1, 1), clRed);
  Canvas.Draw(14, 0, bmp);
  EXPECT_EQ(Map(Canvas, {14, 0, 24, 3}), "........rr\n.rr.....rr\n.rr.....rr\n");
}

TEST(CairoTextTest, TextStaysInItsCellAndRotates) {
  TCairoDevice page(200, 200);
  TCanvas c(&page);
  c.Font().SetSize(12);
  c.Brush().SetStyle(TBrushStyle::bsClear);
  const TSize size = c.TextExtent(u"Hello, World");
  EXPECT_GT(size.cx, 60);
  EXPECT_EQ(size.cy, c.GetTextMetrics().Height);
  c.TextOut(20, 30, u"Hello, World");
  TRect ink = Ink(c, {0, 0, 200, 100});
  EXPECT_GE(ink.Left, 20);
  EXPECT_LE(ink.Right, 20 + size.cx);
  EXPECT_GE(ink.Top, 30);
  EXPECT_LE(ink.Bottom, 30 + size.cy);
  EXPECT_GT(ink.Width(), size.cx * 3 / 4);

  c.Font().SetOrientation(900);  // reads upwards from (30, 190)
  c.TextOut(30, 190, u"Hello, World");
  ink = Ink(c, {0, 100, 200, 200});
  EXPECT_GE(ink.Left, 30);
  EXPECT_LE(ink.Right, 30 + size.cy);
  EXPECT_LE(ink.Bottom, 190);
  EXPECT_GE(ink.Top, 190 - size.cx);
  EXPECT_GT(ink.Height(), size.cx * 3 / 4);

  // An opaque background fills exactly the text's cell.
  TCairoDevice cell(60, 30);
  TCanvas o(&cell);
  o.Brush().SetColor(clBlue);
  o.TextOut(5, 6, u"ab");
  const int w = o.TextWidth(u"ab"), h = o.TextHeight(u"ab");
  EXPECT_EQ(o.Pixels(5, 6), clBlue);
  EXPECT_EQ(o.Pixels(5 + w - 1, 6 + h - 1), clBlue);
  EXPECT_EQ(o.Pixels(5 + w, 6), clWhite);
  EXPECT_EQ(o.Pixels(5, 6 + h), clWhite);
  EXPECT_EQ(o.Pixels(4, 6), clWhite);
}

TEST_F(CairoFixture, OversizedImagesAndFramesAreRefusedOrCut) {
  EXPECT_THROW(TCairoDevice(40000, 1), EInvalidGraphic);
  TBitmap wide(40000, 1);  // a bitmap may be that wide, but nothing can draw on it
  EXPECT_THROW(wide.Canvas(), EInvalidGraphic);
  // A frame far larger than the image is walked only where it is on the image.
  Canvas.DrawFocusRect({-MaxInt, 2, MaxInt, 5});
  EXPECT_EQ(Map(Canvas, {0, 1, 6, 6}), "......\n#.#.#.\n......\n#.#.#.\n......\n");
}
