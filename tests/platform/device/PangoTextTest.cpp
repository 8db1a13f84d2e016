/*
 * Checks the Pango text measurer and PNG output of the Cairo device. For each font, style and
 * sample text, the width from Width must equal a full layout's width and the sum of the two
 * halves' widths; text with combining marks, characters beyond the 16-bit range, right-to-left
 * letters, control characters or a lone surrogate must still match the layout width. Metrics and
 * font family mapping are checked on the side. The second test encodes a small device as PNG,
 * decodes it again with cairo through an in-memory read callback and compares pixels, then checks
 * SavePng writes the same bytes.
 */
#include "platform/device/CairoDevice.h"
#include "platform/device/PangoText.h"
#include "support/TempDir.h"

#include <cairo.h>
#include <gtest/gtest.h>


using namespace kv;

TEST(PangoTextTest, RunsMeasuredPieceByPieceAddUpToTheWholeRun) {
  TPangoText& pango = TPangoText::Instance();
  const String texts[] = {u"Hello, World", u"AVAWAY Ta To", u"fi ffl office", u"Поле ввода: Ёж", u"αβγ ≈ Ω ∑ →",
                          u"x² m³ 12,5 %", u"!@#$%^&*()"};
  for (const char16_t* name : {u"Tahoma", u"MS Sans Serif", u"Courier New", u"Symbol", u"No Such Font"}) {
    for (TFontStyles style : {TFontStyles{}, TFontStyles{TFontStyle::fsBold}, TFontStyles{TFontStyle::fsItalic}}) {
      const TFontSpec font{name, -13, style, 0};
      for (const String& t : texts) {
        SCOPED_TRACE(StringToUtf8(name) + " " + StringToUtf8(t));
        // Splitting at half the length tests that widths add up: for "Hello, World" (12 units) the
        // pieces are "Hello," and " World".
        EXPECT_EQ(pango.Width(font, t), pango.LayoutWidth(font, t));
        const size_t half = t.size() / 2;
        EXPECT_EQ(pango.Width(font, t), pango.Width(font, t.substr(0, half)) + pango.Width(font, t.substr(half)));
      }
    }
  }
  // Text outside the simple scripts is measured as a whole, never split.
  const TFontSpec font{u"Tahoma", -13, {}, 0};
  // The last string is a lone high surrogate with no partner, which must still be measured without
  // splitting.
  for (const String& t : {String(u"e\u0301te"), String(u"a\U0001F600b"), String(u"\u05E9\u05DC\u05D5\u05DD"),
                          String(u"a\tb\r\nc"), String(u"\xD800")}) {
    EXPECT_EQ(pango.Width(font, t), pango.LayoutWidth(font, t)) << StringToUtf8(t);
  }
  const TTextMetrics m = pango.Metrics(font);
  EXPECT_GE(m.Height, 13);
  EXPECT_GT(m.Ascent, m.Descent);
  EXPECT_GT(m.Descent, 0);
  // The lookup ignores case ("tahoma"), and a name with no mapping comes back unchanged.
  EXPECT_EQ(TPangoText::FamilyFor(u"tahoma"), u"DejaVu Sans");
  EXPECT_EQ(TPangoText::FamilyFor(u"Courier New"), u"Liberation Mono");
  EXPECT_EQ(TPangoText::FamilyFor(u"Wingdings"), u"Wingdings");
}

namespace {
// Read callback for cairo's PNG stream reader: copies the requested length from the front of the
// string_view and advances it; if fewer bytes remain it reports a read error instead of a partial
// read.
cairo_status_t ReadPng(void* closure, unsigned char* data, unsigned int length) {
  auto* s = static_cast<std::string_view*>(closure);
  if (s->size() < length) return CAIRO_STATUS_READ_ERROR;
  std::copy_n(s->data(), length, data);
  s->remove_prefix(length);
  return CAIRO_STATUS_SUCCESS;
}
}  // namespace

TEST(PangoTextTest, PngKeepsThePixels) {
  TCairoDevice device(5, 3, clYellow);
  device.SetPixel(4, 2, clNavy);
  const std::string png = device.EncodePng();
  std::string_view view(png);
  cairo_surface_t* back = cairo_image_surface_create_from_png_stream(ReadPng, &view);
  ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(back), 5);
  // Cairo image rows can be padded, so the byte stride is divided by 4 to index 32-bit pixels as
  // row * stride + column.
  const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(back));
  const int stride = cairo_image_surface_get_stride(back) / 4;
  // Masking with 0xFFFFFF drops the alpha byte and keeps only the RGB part of each pixel.
  EXPECT_EQ(data[0] & 0xFFFFFF, 0xFFFF00u);
  EXPECT_EQ(data[2 * stride + 4] & 0xFFFFFF, 0x000080u);
  cairo_surface_destroy(back);

  test::TTempDir dir;
  device.SavePng(dir / u"out.png");
  // The saved file must hold exactly the bytes EncodePng produced.
  EXPECT_EQ(test::TTempDir::ReadFile(dir / u"out.png"), png);
}
