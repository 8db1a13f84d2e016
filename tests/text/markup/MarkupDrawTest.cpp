/*
 * Tests the markup drawer: the "!" codes for style, size, font, colours, raised and lowered text
 * and symbol mode, line breaks and word wrap, alignment, "&" accelerators, measuring with
 * DT_CALCRECT, restoring the canvas, and the wrappers that fall back to plain canvas calls. All
 * drawing goes to a recording device. Each recorded text call becomes a TRun holding position,
 * text, point size and style letters, so whole drawings compare as vectors. Draw clears the device
 * before drawing; Calc measures without clearing.
 */
#include "platform/device/RecordingDevice.h"
#include "platform/graphics/Canvas.h"
#include "text/markup/MarkupDraw.h"
#include "text/verdicts/CheckResult.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace kv;

namespace {

// What a test checks of one drawn run.
struct TRun {
  // The defaults, size 10 and no style, match the fixture's base font, so plain runs need only
  // position and text.
  TRun(int x, int y, String text, int size = 10, std::string style = {})
      : X(x), Y(y), Text(std::move(text)), Size(size), Style(std::move(style)) {}
  int X, Y;
  String Text;
  int Size;
  std::string Style;  // "B", "I", "U", "S" for the styles on
  friend bool operator==(const TRun&, const TRun&) = default;
};

// Lets gtest print TRun values in failure messages.
void PrintTo(const TRun& r, std::ostream* os) {
  *os << "{" << r.X << ", " << r.Y << ", \"" << StringToUtf8(r.Text) << "\", " << r.Size << ", \"" << r.Style << "\"}";
}

// Style letters always come in the order B, I, U, S, so expected strings must follow that order.
TRun RunOf(const TDrawItem& t) {
  std::string style;
  if (t.Bold()) style += "B";
  if (t.Italic()) style += "I";
  if (t.Underline()) style += "U";
  if (t.StrikeOut()) style += "S";
  return {t.X, t.Y, t.Text, t.FontSize(), style};
}

// A canvas on the recording device with a 10-point navy font (advance 6, bold 7, line height 16)
// and a clear brush.
struct MarkupFixture : ::testing::Test {
  TRecordingDevice Device;
  TCanvas Canvas{&Device};
  MarkupFixture() {
    Canvas.Font().SetSize(10);
    Canvas.Font().SetColor(clNavy);
    Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  }

  // Only text calls become runs; fills and bitmaps are left out.
  std::vector<TRun> Runs() const {
    std::vector<TRun> r;
    for (const auto& t : Device.Texts()) r.push_back(RunOf(t));
    return r;
  }
  std::vector<TRun> Draw(StringView text, TRect rect = {0, 0, 1000, 1000}, uint32_t flags = 0,
                         TAlignment alignment = TAlignment::taLeftJustify, double spacing = 1.0) {
    Device.Clear();
    DrawMarkupText(Canvas, text, rect, spacing, flags, alignment);
    return Runs();
  }
  // The default rectangle is as wide as an int allows; DT_CALCRECT writes the measured rectangle
  // back into the local copy, which is returned.
  TRect Calc(StringView text, TRect rect = {0, 0, MaxInt, 0}, uint32_t flags = 0) {
    DrawMarkupText(Canvas, text, rect, 1.0, flags | DT_CALCRECT, TAlignment::taLeftJustify);
    return rect;
  }
};

}  // namespace

TEST_F(MarkupFixture, CodesSetStyleSizeFontAndPlacement) {
  struct TCase {
    const char* Name;
    String Text;
    std::vector<TRun> Runs;
  };
  // Bold "b" advances 7, so "c" starts at 6 + 7 = 13, and a 20-point "A" advances 13. Sizes below
  // 7 points show at 7 and sizes above 1638 are capped. Each raised level shrinks by 0.8: 10 gives
  // 8, then 6.4 shown as 7. Offsets are round(0.15 x 16) = 2 and round(0.2775 x 16) = 4. In symbol
  // mode four levels give 10 x 0.8^4, about 4.1, drawn at 4. "!!" is one "!" drawn as its own run
  // after the 18-pixel "100", and unknown codes stay as text.
  const std::vector<TCase> cases = {
      {"bold", u"a!Bb!bc", {{0, 0, u"a"}, {6, 0, u"b", 10, "B"}, {13, 0, u"c"}}},
      {"italic, underline, strike-out", u"!Ii!i!Uu!u!Ss",
       {{0, 0, u"i", 10, "I"}, {6, 0, u"u", 10, "U"}, {12, 0, u"s", 10, "S"}}},
      {"point size and back", u"!P20¤A!pB", {{0, 0, u"A", 20}, {13, 0, u"B"}}},
      {"size 0 is valid and shows at 7 points", u"!P0¤x", {{0, 0, u"x", 7}}},
      {"sizes stop at 1638", u"!P99999¤x", {{0, 0, u"x", 1638}}},
      {"a size that is no number is text", u"!Pabc¤x", {{0, 0, u"abc¤x"}}},
      {"an expression that fails is text", u"!P1/0¤x", {{0, 0, u"1/0¤x"}}},
      {"no terminator", u"!P12x", {{0, 0, u"12x"}}},
      {"escaped and unknown", u"100!! a!x b!", {{0, 0, u"100"}, {18, 0, u"! a!x b!"}}},
      // Offsets are round(0.15 x 16) and round(0.2775 x 16) of the base height 16.
      {"x!+2!+3!=y raises in steps", u"x!+2!+3!=y", {{0, 0, u"x"}, {6, -2, u"2", 8}, {11, -4, u"3", 7}, {15, 0, u"y"}}},
      {"sizes shrink by 0.8 per level", u"!P20¤x!+2!+3!=y",
       {{0, 0, u"x", 20}, {13, -2, u"2", 16}, {23, -4, u"3", 13}, {31, 0, u"y", 20}}},
      {"lowered", u"H!-2!=O", {{0, 0, u"H"}, {6, 5, u"2", 8}, {11, 0, u"O"}}},
      {"full reset", u"!B!P20¤!+a!_b", {{0, -2, u"a", 16, "B"}, {11, 0, u"b"}}},
      {"line breaks; an empty line keeps its height", u"a\r\n\r\nb", {{0, 0, u"a"}, {0, 16, u" "}, {0, 32, u"b"}}},
      {"state carries into the next line", u"!Ba\r\nb", {{0, 0, u"a", 10, "B"}, {0, 16, u"b", 10, "B"}}},
      {"symbol mode converts and resets", u"!^a!~b", {{0, 0, u"α"}, {6, 0, u"b"}}},
      {"symbol mode has no size floor", u"!^!+!+!+!+a", {{0, -8, u"α", 4}}},
      // What the Symbol font shows, not the plain-text look-alikes: union, "contains", congruent.
      {"symbol mode draws the raw Symbol characters", u"!^\u00C8'@", {{0, 0, u"\u222A\u220B\u2245"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Draw(c.Text), c.Runs);
  }
}

TEST_F(MarkupFixture, FontNamesColoursAndLinks) {
  Canvas.Brush().SetColor(clYellow);
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  // Each segment opens and closes one code, and the table below lists the font, colour and
  // background each piece ends up with. Colour 255 comes out as clRed and 65280 as clLime; with
  // the clear brush every other background is clNone.
  Draw(u"!FArial¤a!fb!Hc!hd!F¤e!^a!_!C255¤g!ch!G65280¤i!gj!L Term ¤k!C255¤l!lm!LT¤open !Lnn");
  struct TSeen {
    String Text, Font;
    TColor Color, Background;
    bool operator==(const TSeen&) const = default;
  };
  std::vector<TSeen> seen;
  for (const auto& t : Device.Texts()) seen.push_back({t.Text, t.Font.Name, t.Color, t.Background});
  const std::vector<TSeen> expected = {
      {u"a", u"Arial", clNavy, clNone},  {u"b", u"Tahoma", clNavy, clNone},
      {u"c", u"Courier New", clNavy, clNone}, {u"d", u"Tahoma", clNavy, clNone},
      {u"¤e", u"Tahoma", clNavy, clNone},  // an empty font name is no code
      {u"α", u"Symbol", clNavy, clNone},
      {u"g", u"Tahoma", clRed, clNone},    {u"h", u"Tahoma", clNavy, clNone},
      {u"i", u"Tahoma", clNavy, clLime},   {u"j", u"Tahoma", clNavy, clNone},  // back to the clear brush
      {u"k", u"Tahoma", clNavy, clNone},   {u"l", u"Tahoma", clRed, clNone},
      {u"m", u"Tahoma", clNavy, clNone},   {u"open ", u"Tahoma", clNavy, clNone},  // never closed: still drawn
      {u"nn", u"Tahoma", clNavy, clNone},                                         // no "¤": text
  };
  // The size is checked apart from the loop, so a missing or extra piece still shows which index
  // first differs.
  EXPECT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < std::min(seen.size(), expected.size()); ++i) {
    EXPECT_EQ(seen[i], expected[i]) << i << ": " << StringToUtf8(seen[i].Text);
  }
}

TEST_F(MarkupFixture, AlignmentWrapAndLineSpacing) {
  // Bold "abc" is 21 wide, so it starts at 100 - 21 = 79; centred lines start at (100 - 18) / 2 =
  // 41 and (100 - 6) / 2 = 47.
  EXPECT_EQ(Draw(u"!Babc", {0, 0, 100, 50}, 0, TAlignment::taRightJustify), (std::vector<TRun>{{79, 0, u"abc", 10, "B"}}));
  EXPECT_EQ(Draw(u"abc\r\na", {0, 0, 100, 50}, 0, TAlignment::taCenter),
            (std::vector<TRun>{{41, 0, u"abc"}, {47, 16, u"a"}}));
  // Words go to the next line when they do not fit; a word wider than the rectangle stands alone.
  EXPECT_EQ(Draw(u"aaa bbb cc dddddddddd e", {0, 0, 40, 100}, DT_WORDBREAK),
            (std::vector<TRun>{{0, 0, u"aaa "}, {0, 16, u"bbb cc "}, {0, 32, u"dddddddddd "}, {0, 48, u"e"}}));
  // Codes inside a word count when it is measured; right alignment uses the piece's width.
  EXPECT_EQ(Draw(u"ab !Bcd!b ef", {0, 0, 30, 100}, DT_WORDBREAK, TAlignment::taRightJustify),
            (std::vector<TRun>{{12, 0, u"ab "}, {10, 16, u"cd", 10, "B"}, {24, 16, u" "}, {18, 32, u"ef"}}));
  // Spacing 1.5 makes the line pitch 16 x 1.5 = 24.
  EXPECT_EQ(Draw(u"a\r\nb\r\nc", {0, 0, 100, 100}, 0, TAlignment::taLeftJustify, 1.5),
            (std::vector<TRun>{{0, 0, u"a"}, {0, 24, u"b"}, {0, 48, u"c"}}));
  // A later line with raised text moves down by its rise (the level carries into the third
  // line, which starts raised); the first line reaches above the top instead.
  EXPECT_EQ(Draw(u"a\r\nb!+2\r\nc"),
            (std::vector<TRun>{{0, 0, u"a"}, {0, 18, u"b"}, {6, 16, u"2", 8}, {0, 34, u"c", 8}}));
  // Raised "2x" at 8 points takes two advances of 5, so the right edge is 10, and the rise puts
  // the top at -2.
  EXPECT_EQ(Calc(u"!+2x"), (TRect{0, -2, 10, 16}));
}

TEST_F(MarkupFixture, MeasuringGivesTheRectangleOfTheDrawing) {
  const String texts[] = {u"plain", u"!Bbold!b and !P14¤big", u"x!+2!+3!=y\r\nsecond !-low", u"a\r\n\r\n!P20¤b",
                          u"one two three four five six", u"!^abc!~ m!+2!= &Save", u"!+up\r\n!_down !P5¤tiny"};
  // Each text is drawn plain and wrapped; the DT_CALCRECT rectangle must keep Left, take the
  // highest run's Y as Top, the farthest run edge as Right, and Top plus the returned height as
  // Bottom.
  for (const String& t : texts) {
    for (uint32_t flags : {0u, uint32_t(DT_WORDBREAK)}) {
      SCOPED_TRACE(StringToUtf8(t) + (flags ? " wrapped" : ""));
      const TRect box{10, 20, 80, 20};
      TRect drawn = box;
      Device.Clear();
      const int height = DrawMarkupText(Canvas, t, drawn, 1.0, flags, TAlignment::taLeftJustify);
      EXPECT_EQ(drawn, box);  // drawing leaves the rectangle alone
      int right = box.Left, top = box.Top;
      for (const auto& item : Device.Texts()) right = std::max(right, item.Rect.Right), top = std::min(top, item.Y);
      const TRect measured = Calc(t, box, flags);
      EXPECT_EQ(measured, (TRect{box.Left, top, right, box.Top + height}));
    }
  }
}

TEST_F(MarkupFixture, Accelerators) {
  // "&" underlines the next character: bold "Save " is 5 x 7 = 35 wide, so the underlined "a"
  // starts at 35 and "s" at 42.
  EXPECT_EQ(Draw(u"!BSave &as"), (std::vector<TRun>{{0, 0, u"Save ", 10, "B"}, {35, 0, u"a", 10, "BU"}, {42, 0, u"s", 10, "B"}}));
  // "&&" draws a single "&", and a closing "!B" with nothing after it draws nothing.
  Draw(u"R&&D!B");
  EXPECT_EQ(Device.AllText(), u"R&D");
  // With underline already on, "&" changes nothing visible but still splits the runs.
  EXPECT_EQ(Draw(u"!Ux&yz"), (std::vector<TRun>{{0, 0, u"x", 10, "U"}, {6, 0, u"y", 10, "U"}, {12, 0, u"z", 10, "U"}}));
  // A trailing "&" is dropped.
  EXPECT_EQ(Draw(u"!Bx&"), (std::vector<TRun>{{0, 0, u"x", 10, "B"}}));
  for (const char16_t* t : {u"!BSave &as", u"R&&D!B"}) {
    // With DT_NOPREFIX the "&" is drawn as text, while markup codes are still read.
    Draw(t, {0, 0, 1000, 1000}, DT_NOPREFIX);
    EXPECT_EQ(Device.AllText(), t[1] == u'B' ? String(u"Save &as") : String(u"R&&D"));
  }
}

TEST_F(MarkupFixture, CanvasIsRestoredAndCheckResultUntouched) {
  // A non-zero orientation and a yellow brush make any failure to restore them visible.
  Canvas.Font().SetOrientation(900);
  Canvas.Brush().SetColor(clYellow);
  const TFont font(Canvas.Font());
  const TBrush brush(Canvas.Brush());
  CheckResult().SetCode(77);
  const String message = CheckResult().GetMessage();
  TRect r{0, 0, 100, 100};
  // The text sets every kind of state and holds failing expressions and colours; afterwards font,
  // brush and the check result must be as they were before.
  DrawMarkupText(Canvas, u"!B!I!C255¤!G255¤!P30¤!FArial¤!^!+x!P1/0¤!Cnope¤", r, 1.0, 0, TAlignment::taCenter);
  EXPECT_TRUE(Canvas.Font().SameAs(font));
  EXPECT_EQ(Canvas.Brush().Data(), brush.Data());
  EXPECT_EQ(CheckResult().Code(), 77);
  EXPECT_EQ(CheckResult().GetMessage(), message);
  // Drawn horizontally even though the canvas font had orientation 900.
  EXPECT_EQ(Device.Texts().front().Font.Orientation, 0);  // drawn horizontally
  CheckResult().Reset();

  // A device that fails in the middle of a drawing.
  struct TFailingDevice : TRecordingDevice {
    void TextOut(int x, int y, const TFontSpec& f, const TTextStyle& s, StringView t) override {
      TRecordingDevice::TextOut(x, y, f, s, t);
      // Throws on the second text call, after codes have already changed the canvas font.
      if (Texts().size() == 2) throw EInvalidOperation(u"device lost");
    }
  } failing;
  Canvas.SetDevice(&failing);
  EXPECT_THROW(DrawMarkupText(Canvas, u"a!Bb!P20¤!G255¤c", r, 1.0, 0, TAlignment::taLeftJustify), EInvalidOperation);
  // Font and brush are restored even when drawing throws.
  EXPECT_TRUE(Canvas.Font().SameAs(font));
  EXPECT_EQ(Canvas.Brush().Data(), brush.Data());
}

TEST_F(MarkupFixture, WrappersFallBackToPlainCalls) {
  // Without "!" the wrappers make exactly the platform's calls.
  TRecordingDevice plainDevice;
  TCanvas plain(&plainDevice);
  plain.SetFont(Canvas.Font());
  plain.SetBrush(Canvas.Brush());
  for (uint32_t format : {0u, uint32_t(DT_CENTER), uint32_t(DT_RIGHT | DT_WORDBREAK), uint32_t(DT_SINGLELINE | DT_VCENTER),
                          uint32_t(DT_NOPREFIX)}) {
    Device.Clear();
    plainDevice.Clear();
    TRect a{0, 0, 50, 60}, b = a;
    // Both return the same value, record the same number of calls, and each call matches in
    // position, text, style and clip.
    EXPECT_EQ(MarkupDrawText(Canvas, u"Save &as one two", -1, a, format), plain.DrawText(u"Save &as one two", b, format));
    ASSERT_EQ(Device.Items().size(), plainDevice.Items().size()) << format;
    for (size_t i = 0; i < Device.Items().size(); ++i) {
      EXPECT_EQ(RunOf(Device.Items()[i]), RunOf(plainDevice.Items()[i])) << format;
      EXPECT_EQ(Device.Items()[i].Clip, plainDevice.Items()[i].Clip) << format;
    }
  }
  Device.Clear();
  MarkupTextOut(Canvas, 3, 4, u"S&ave");  // TextOut knows no accelerators
  EXPECT_EQ(Runs(), (std::vector<TRun>{{3, 4, u"S&ave"}}));
  Device.Clear();
  MarkupTextOut(Canvas, 3, 4, u"!Bab");
  EXPECT_EQ(Runs(), (std::vector<TRun>{{3, 4, u"ab", 10, "B"}}));
  Device.Clear();
  // The position 2, 3 is used as given, and the text is not clipped to the 5 x 5 rectangle.
  MarkupTextRect(Canvas, {0, 0, 5, 5}, 2, 3, u"!Bab", 0);  // not clipped
  EXPECT_EQ(Runs(), (std::vector<TRun>{{2, 3, u"ab", 10, "B"}}));
  EXPECT_FALSE(Device.Texts()[0].Clipped);

  TRect r{0, 0, 100, 100};
  Device.Clear();
  // A count of 4 covers "!Bab", so only a bold "ab" is drawn.
  MarkupDrawText(Canvas, u"!Babcdef", 4, r, 0);
  EXPECT_EQ(Device.AllText(), u"ab");
  Device.Clear();
  // With count -1 the text stops at the embedded nul: bold "ab" is 14 wide and right-aligns in 100
  // at 86.
  MarkupDrawText(Canvas, String(u"!Bab\0cd", 7), -1, r, DT_RIGHT);
  EXPECT_EQ(Runs(), (std::vector<TRun>{{86, 0, u"ab", 10, "B"}}));

  Device.Clear();
  // With a separator the widest piece counts: "abcd" is 4 x 6 = 24.
  EXPECT_EQ(MarkupTextWidth(Canvas, u"ab|abcd|a", u"|"), 24);
  EXPECT_EQ(MarkupTextWidth(Canvas, u"!Bab|c", u"|"), 24);  // codes are not read there
  // With ";" the whole text is one markup piece, bold "ab|c": 4 x 7 = 28.
  EXPECT_EQ(MarkupTextWidth(Canvas, u"!Bab|c", u";"), 28);
  EXPECT_EQ(MarkupTextWidth(Canvas, u"abc"), 18);
  // The widest line counts: bold "abc" is 21.
  EXPECT_EQ(MarkupTextWidth(Canvas, u"a\r\n!Babc"), 21);
  EXPECT_EQ(MarkupTextHeight(Canvas, u"a\r\n!Bb"), 32);
  EXPECT_EQ(MarkupTextHeight(Canvas, u"plain"), 16);
  // Bold width 30 holds one word per line, since "aa bb" needs 35: three lines, 48 high, widest
  // 21. Plain "aa bb" is exactly 30 and fits, so two lines.
  EXPECT_EQ(MarkupTextExtent(Canvas, u"!Baa bb cc", 30, true), (TSize{21, 48}));
  EXPECT_EQ(MarkupTextExtent(Canvas, u"aa bb cc", 30, true), (TSize{30, 32}));
  // Here "&" counts as a character: six advances of 6 give 36.
  EXPECT_EQ(MarkupTextExtent(Canvas, u"aa &bb", 100, false), (TSize{36, 16}));
  EXPECT_TRUE(Device.Items().empty());  // measuring draws nothing
}

TEST_F(MarkupFixture, TheBaseFontKeepsItsExactHeight) {
  // -14 pixels is 10.5 points: drawn at the base size it stays -14, not 11 points (-15).
  // A positive Height (a cell height) is no tiny font either.
  for (int height : {-14, 16, 0}) {
    // Whatever the base height, runs at the base size keep it exactly, and only the raised run
    // differs.
    Canvas.Font().SetHeight(height);
    Draw(u"a!Bb!b!+c!=d");
    const auto texts = Device.Texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].Font.Height, height);
    EXPECT_EQ(texts[1].Font.Height, height);
    EXPECT_LT(texts[2].Font.PixelSize(), texts[3].Font.PixelSize());
    EXPECT_EQ(texts[3].Font.Height, height);
  }
}
