/*
 * Tests TCanvas against a recording device that stores each drawing call with its pen, brush, clip
 * and position, so expectations are coordinates rather than pixels. The fixture's 10-point font
 * gives each character an advance of 6 and each line a height of 16 on this device, and the
 * expected numbers below come from that. The tests cover DrawText layout and DT_CALCRECT
 * measuring, text background with clipping and origin, shapes and pixels, image lists cutting
 * strips and drawing disabled states, and bitmaps taking their device from the installed factory.
 */
#include "platform/device/RecordingDevice.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

// Canvas on a recording device with a 10-point font: advance 6, line height 16.
struct CanvasFixture : ::testing::Test {
  TRecordingDevice Device{200, 100};
  TCanvas Canvas{&Device};
  CanvasFixture() { Canvas.Font().SetSize(10); }

  struct TRun {
    int X, Y;
    String Text;
    bool Underline = false;
    friend bool operator==(const TRun&, const TRun&) = default;
  };
  // Keeps only position, text and underline from the recorded texts so cases compare with ==.
  std::vector<TRun> Runs() const {
    std::vector<TRun> r;
    for (const auto& t : Device.Texts()) r.push_back({t.X, t.Y, t.Text, t.Underline()});
    return r;
  }
};

// Lets gtest print a run readably when a comparison fails.
void PrintTo(const CanvasFixture::TRun& r, std::ostream* os) {
  *os << "(" << r.X << "," << r.Y << " '" << StringToUtf8(r.Text) << "'" << (r.Underline ? " u" : "") << ")";
}

}  // namespace

TEST_F(CanvasFixture, DrawTextLaysOutLinesAlignmentAndPrefixes) {
  struct TCase {
    const char* Name;
    String Text;
    uint32_t Flags;
    std::vector<TRun> Runs;
    int Height;
  };
  // Worked cases: centred "abcd" is 24 wide, (60-24)/2 = 18 gives x 28; right-aligned gives 70-24
  // = 46; vertically centred, (80-16)/2 = 32 gives y 52; tabs at 8 x 6 = 48 put b at 58.
  const TRect box{10, 20, 70, 100};  // 60 wide: ten characters
  const std::vector<TCase> cases = {
      {"left, two lines", u"ab\r\ncd", DT_LEFT, {{10, 20, u"ab"}, {10, 36, u"cd"}}, 32},
      {"CR and LF alone also break", u"a\rb\nc", DT_LEFT, {{10, 20, u"a"}, {10, 36, u"b"}, {10, 52, u"c"}}, 48},
      {"centre", u"abcd", DT_CENTER, {{28, 20, u"abcd"}}, 16},
      {"right", u"abcd", DT_RIGHT, {{46, 20, u"abcd"}}, 16},
      {"single line keeps breaks, centred vertically", u"a\r\nb", DT_SINGLELINE | DT_VCENTER,
       {{10, 52, u"a\r\nb"}}, 48},
      {"bottom", u"a", DT_SINGLELINE | DT_BOTTOM, {{10, 84, u"a"}}, 80},
      {"wrap at spaces; a long word overflows on its own line", u"one two three abcdefghijklm end", DT_WORDBREAK,
       {{10, 20, u"one two"}, {10, 36, u"three"}, {10, 52, u"abcdefghijklm"}, {10, 68, u"end"}}, 64},
      {"accelerator underlined, double ampersand", u"Save &as R&&D", DT_LEFT,
       {{10, 20, u"Save "}, {40, 20, u"a", true}, {46, 20, u"s R&D"}}, 16},
      {"no prefix", u"Save &as", DT_NOPREFIX, {{10, 20, u"Save &as"}}, 16},
      {"hidden prefix", u"&File", DT_HIDEPREFIX, {{10, 20, u"File"}}, 16},
      {"trailing ampersand dropped", u"x&", DT_LEFT, {{10, 20, u"x"}}, 16},
      {"tabs every 8 average characters", u"a\tb", DT_EXPANDTABS, {{10, 20, u"a"}, {58, 20, u"b"}}, 16},
      {"empty text", u"", DT_LEFT, {}, 0},
  };
  // The returned height runs from the box top to the last line's bottom: 48 for the centred single
  // line (32 + 16), 80 for the bottom one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Device.Clear();
    TRect r = box;
    EXPECT_EQ(Canvas.DrawText(c.Text, r, c.Flags), c.Height);
    EXPECT_EQ(Runs(), c.Runs);
    // Without DT_CALCRECT the rectangle passed in is left unchanged.
    EXPECT_EQ(r, box);
  }
}

TEST_F(CanvasFixture, DrawTextCalcRectMeasuresWithoutDrawing) {
  struct TCase {
    String Text;
    uint32_t Flags;
    TRect Result;
  };
  // Widest line by line count: six characters give 36 (right 41) over two lines (bottom 37);
  // wrapped to 35 wide, "three" is 30 over three lines (bottom 53); "&Open" measures 4 characters.
  for (const TCase& c : {TCase{u"abc\r\nabcdef", 0, {5, 5, 41, 37}},
                         TCase{u"one two three", DT_WORDBREAK, {5, 5, 35, 53}},
                         TCase{u"&Open", 0, {5, 5, 29, 21}},
                         TCase{u"", 0, {5, 5, 5, 5}}}) {
    TRect r{5, 5, 40, 5};  // 35 wide
    Canvas.DrawText(c.Text, r, c.Flags | DT_CALCRECT);
    EXPECT_EQ(r, c.Result) << StringToUtf8(c.Text);
  }
  // Measuring alone records nothing on the device.
  EXPECT_TRUE(Device.Items().empty());
}

TEST_F(CanvasFixture, TextBackgroundClipAndOrigin) {
  Canvas.Brush().SetColor(clYellow);
  // TextOut moves the pen to the end of the text: 1 + 2 x 6 = 13.
  Canvas.TextOut(1, 2, u"ab");
  EXPECT_EQ(Canvas.PenPos(), (TPoint{13, 2}));
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  // With the origin at (100, 50), the text at (3, 4) is recorded at x 103, and the clip 0..10
  // becomes 100..110.
  Canvas.SetOrigin({100, 50});
  {
    TClipScope clip(Canvas, {0, 0, 10, 10});
    // A pushed clip is intersected with the one in force; popping restores the scope's clip.
    Canvas.PushClipRect({5, 5, 30, 30});
    EXPECT_EQ(Canvas.ClipRect(), (TRect{5, 5, 10, 10}));
    Canvas.PopClipRect();
    Canvas.TextOut(3, 4, u"c");
  }
  // Once the scope ends, the clip is the 200 x 100 device shifted back by the origin.
  EXPECT_EQ(Canvas.ClipRect(), (TRect{-100, -50, 100, 50}));  // the device's bounds
  Canvas.TextRect({0, 0, 8, 8}, 2, 2, u"d");
  TRect r{0, 0, 20, 20};
  Canvas.DrawText(u"e", r, DT_NOCLIP);

  const auto& items = Device.Items();
  // Four text items: "ab", "c", "d" and "e", in that order.
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].Background, clYellow);
  EXPECT_FALSE(items[0].Clipped);
  EXPECT_EQ(items[1].Background, clNone);
  EXPECT_EQ(items[1].X, 103);
  EXPECT_TRUE(items[1].Clipped);
  EXPECT_EQ(items[1].Clip, (TRect{100, 50, 110, 60}));
  EXPECT_EQ(items[2].Clip, (TRect{100, 50, 108, 58}));  // a text rectangle clips its text
  EXPECT_FALSE(items[3].Clipped);
}

TEST_F(CanvasFixture, ShapesReachTheDeviceWithPenAndBrush) {
  Canvas.Pen().SetColor(clRed);
  Canvas.Pen().SetMode(TPenMode::pmXor);
  Canvas.MoveTo(1, 1);
  Canvas.LineTo(5, 1);
  EXPECT_EQ(Canvas.PenPos(), (TPoint{5, 1}));
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  Canvas.Rectangle(0, 0, 4, 4);
  // An empty rectangle records nothing, so three items remain: line, rectangle and pixel.
  Canvas.FillRect({0, 0, 0, 5});  // empty: nothing
  Canvas.SetPixels(2, 3, clBlue);
  EXPECT_EQ(Canvas.Pixels(2, 3), clBlue);
  EXPECT_EQ(Canvas.Pixels(3, 3), clWhite);
  // Reading outside the device gives clNone, and reading pixels records no item.
  EXPECT_EQ(Canvas.Pixels(500, 3), clNone);
  const auto& items = Device.Items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].Kind, TDrawKind::Polyline);
  EXPECT_EQ(items[0].Points, (std::vector<TPoint>{{1, 1}, {5, 1}}));
  EXPECT_EQ(items[0].Pen.Mode, TPenMode::pmXor);
  EXPECT_EQ(items[1].Kind, TDrawKind::Rectangle);
  EXPECT_FALSE(items[1].Brush.Visible());
  EXPECT_EQ(items[2].Kind, TDrawKind::Pixel);

  // A canvas with no device refuses to draw.
  TCanvas none;
  EXPECT_THROW(none.TextOut(0, 0, u"x"), EInvalidOperation);
}

TEST_F(CanvasFixture, ImageListCutsStripsAndDrawsStates) {
  // An 8 x 4 strip is cut into two 4 x 4 images; AddMasked returns the index of the first.
  TBitmap strip(8, 4);  // two 4 x 4 images: the second is all magenta (the mask colour)
  strip.Canvas().Brush().SetColor(clFuchsia);
  strip.Canvas().FillRect({0, 0, 8, 4});
  strip.SetPixel(1, 1, clBlack);
  TImageList list(4, 4);
  EXPECT_EQ(list.AddMasked(strip, clFuchsia), 0);
  EXPECT_EQ(list.Count(), 2);
  TBitmap first;
  list.GetBitmap(0, first);
  EXPECT_EQ(first.Pixel(1, 1), clBlack);
  EXPECT_EQ(first.Pixel(0, 0), clFuchsia);
  EXPECT_THROW(list.GetBitmap(2, first), EListError);

  list.Draw(Canvas, 10, 20, 0);
  list.Draw(Canvas, 10, 20, 0, false);
  // An index out of range draws nothing here, while GetBitmap above throws.
  list.Draw(Canvas, 10, 20, 7);  // nothing
  const auto& items = Device.Items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].Kind, TDrawKind::Bitmap);
  EXPECT_TRUE(items[0].Transparent);
  EXPECT_EQ(items[0].TransparentColor, clFuchsia);
  EXPECT_EQ(items[0].Rect, (TRect{10, 20, 14, 24}));
  // Disabled: the dark pixel as a white shadow one pixel off, then gray in place.
  EXPECT_EQ(items[1].Kind, TDrawKind::Mask);
  EXPECT_EQ(items[1].Color, clWhite);
  EXPECT_EQ(items[1].Rect, (TRect{11, 21, 15, 25}));
  EXPECT_EQ(items[1].Image->Pixel(1, 1), clBlack);
  EXPECT_EQ(items[1].Image->Pixel(0, 0), clWhite);
  EXPECT_EQ(items[2].Color, clGray);
  EXPECT_EQ(items[2].Rect, (TRect{10, 20, 14, 24}));
}

// The device behind a bitmap's canvas comes from the installed factory; graphics has none of its own.
TEST(BitmapDeviceFactory, CanvasesAskTheFactoryInForce) {
  // The factory counts its calls and keeps the last device it made, to compare with the canvas's
  // device.
  int made = 0;
  TRecordingDevice* last = nullptr;
  {
    TBitmapDeviceFactoryScope recording([&](TBitmap& bitmap) {
      ++made;
      auto device = std::make_unique<TRecordingDevice>(bitmap.Width(), bitmap.Height());
      last = device.get();
      return std::unique_ptr<TPaintDevice>(std::move(device));
    });
    TBitmap bitmap(4, 3);
    bitmap.Canvas().FillRect({0, 0, 2, 2});
    ASSERT_EQ(made, 1);
    EXPECT_EQ(last->Items().size(), 1u);
    // Resizing gives the bitmap new pixels, so the next device comes from a second factory call.
    bitmap.SetSize(8, 8);  // new pixels, new device
    EXPECT_EQ(made, 2);
    EXPECT_EQ(bitmap.Canvas().Device(), last);
  }

  // Without a factory the canvas says so, and a later factory is asked on the next try.
  TBitmap bitmap(2, 2);
  {
    // A null factory makes Canvas throw EInvalidGraphic with a message saying so.
    TBitmapDeviceFactoryScope none(nullptr);
    try {
      bitmap.Canvas();
      ADD_FAILURE() << "no error";
    } catch (const EInvalidGraphic& e) {
      EXPECT_NE(e.Message().find(u"No paint device for bitmaps is installed"), String::npos);
    }
  }
  // The start-up's Cairo factory is back in force and paints the pixels.
  bitmap.Canvas().Brush().SetColor(clRed);
  // The same bitmap that failed above now gets a device, because the factory is asked again on
  // each try.
  bitmap.Canvas().FillRect({0, 0, 2, 2});
  EXPECT_EQ(bitmap.Pixel(1, 1), clRed);
}
