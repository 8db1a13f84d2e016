// The sample sheet of markup texts in docs/images/markup.png, drawn by the Cairo device. The test
// draws it again and compares with the stored picture within a budget of differing pixels, so a
// change in how markup looks shows up; KV_UPDATE_IMAGES=1 rewrites the stored picture instead.
#include "platform/device/CairoDevice.h"
#include "text/markup/MarkupDraw.h"

#include "support/PictureCompare.h"

#include <gtest/gtest.h>


using namespace kv;

namespace {

// KV_SOURCE_DIR is pasted in as a string literal, so the picture is read from the source tree and
// rewritten there, not in the build tree.
const char* const SheetPath = KV_SOURCE_DIR "/docs/images/markup.png";

// Draws ten labelled rows of markup, each placed below the height the previous one actually took,
// then the same paragraph in three framed boxes, one for each alignment.
void DrawSheet(TCanvas& c) {
  c.Font().SetName(u"Tahoma");
  c.Font().SetSize(9);
  c.Font().SetColor(clWindowText);
  c.Brush().SetStyle(TBrushStyle::bsClear);
  // Each row pairs a gray label with a markup sample that exercises one group of codes.
  const struct {
    const char16_t* Label;
    const char16_t* Text;
  } rows[] = {
      {u"styles", u"!BBold!b, !Iitalic!i, !Uunderlined!u, !Sstruck out!s, !B!Iboth!i!b"},
      {u"colours", u"!C255¤red!c, !C32768¤green!c, !C16711680¤blue!c, !G65535¤yellow background!g, !C-2147483631¤gray text!c"},
      {u"sizes", u"!P7¤7 pt !P9¤9 pt !P12¤12 pt !P16¤16 pt !P20¤20 pt!p back"},
      {u"raised", u"Area 12 m!+2!=, volume 3 m!+3!=, x!+2!+3!=y, e!+i!Bπ!b!="},
      {u"lowered", u"H!-2!=O, CO!-2!=, a!-i!-j!= + b!-k!="},
      {u"symbol", u"!^a + b = g, S(p), D » 0.5!~  (alpha, beta, gamma, sum, delta)"},
      {u"fonts", u"!HCourier New!h, !FArial¤Arial!f, Tahoma (the base font)"},
      {u"link", u"Search from the current !LTerm_Karetka¤caret!l position."},
      {u"accelerators", u"!BSave &as!b, R&&D, &Open, Cl&ose"},
      {u"message", u"!_Value !B12,5!b is out of range\r\n!_Allowed: !B0!b .. !B10!b"},
  };
  // y is the top of the next row: it starts 8 pixels down, and each row adds its measured height
  // plus an 8-pixel gap.
  int y = 8;
  for (const auto& row : rows) {
    c.Font().SetColor(clGrayText);
    c.TextOut(8, y, row.Label);
    c.Font().SetColor(clWindowText);
    TRect r{96, y, 632, y};
    DrawMarkupText(c, row.Text, r, 1.0, 0, TAlignment::taLeftJustify);
    // A second call with DT_CALCRECT on a fresh rectangle is for measuring; its calc.Bottom places
    // the next row, so rows of several lines do not overlap.
    TRect calc{96, y, 632, y};
    DrawMarkupText(c, row.Text, calc, 1.0, DT_CALCRECT, TAlignment::taLeftJustify);
    y = calc.Bottom + 8;
  }
  const char16_t* paragraph =
      u"The framework carries every value between the user and the !Bfield!b: the user types, the field "
      u"checks the text and !C255¤refuses!c a wrong one with a message in !Imarkup!i.";
  const TAlignment alignments[] = {TAlignment::taLeftJustify, TAlignment::taCenter, TAlignment::taRightJustify};
  for (int i = 0; i < 3; ++i) {
    // The boxes are 200 pixels wide at x 8, 216 and 424, so the last one ends at 624, inside the
    // 640-pixel page.
    const TRect box{8 + i * 208, y, 8 + i * 208 + 200, y + 100};
    c.Brush().SetColor(clSilver);
    c.FrameRect(box);
    // The style is set to clear again after each frame, so the paragraph is drawn without a filled
    // background.
    c.Brush().SetStyle(TBrushStyle::bsClear);
    // Insetting 4 pixels on each side leaves a 192-pixel width for DT_WORDBREAK to wrap the
    // paragraph in.
    TRect r = InflateRect(box, -4, -4);
    DrawMarkupText(c, paragraph, r, 1.2, DT_WORDBREAK, alignments[i]);
  }
}

}  // namespace

TEST(MarkupSheetTest, LooksAsStored) {
  TCairoDevice page(640, 420);
  TCanvas canvas(&page);
  DrawSheet(canvas);
  test::ExpectLooksAsStored(page, SheetPath);
}
