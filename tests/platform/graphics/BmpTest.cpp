/*
 * Tests the BMP reader and writer against files put together byte by byte. TBmpBuilder lays out
 * the file header, an info header of a chosen size, bit masks, palette and raw pixel rows, so each
 * case can set one field. The tests read each depth and layout, reject malformed files while
 * leaving the target bitmap as it was, write 24-bit, 32-bit, two-colour and monochrome bitmaps and
 * read them back, and round-trip stored fuzz inputs.
 */
#include "platform/graphics/Bitmap.h"
#include "platform/io/Stream.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <vector>

using namespace kv;

namespace {

// Builds a BMP file: file header, info header of the given size, masks, palette, pixel rows.
struct TBmpBuilder {
  // A HeaderSize of 12 selects the core header with 16-bit dimensions and 3-byte palette entries;
  // any other value writes the 40-byte layout padded or cut to that size.
  uint32_t HeaderSize = 40;
  int32_t Width = 2;
  int32_t Height = 2;
  uint16_t Bpp = 24;
  uint32_t Compression = 0;
  uint32_t ColorsUsed = 0;
  std::vector<uint32_t> Masks;    // after a 40-byte header, or inside a larger one
  std::vector<uint32_t> Palette;  // 0x00RRGGBB
  std::vector<uint8_t> Pixels;    // rows as stored, padding included
  // Moves the pixel-data offset in the file header away from where the pixels really start, to
  // build files with a wrong offset.
  int64_t OffsetAdjust = 0;

  // Appends the low n bytes of v, least significant first, as BMP stores integers.
  static void Put(std::vector<uint8_t>& b, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(uint8_t(v >> (8 * i)));
  }

  std::vector<uint8_t> Build() const {
    std::vector<uint8_t> info;
    if (HeaderSize == 12) {
      Put(info, 12, 4), Put(info, uint32_t(Width), 2), Put(info, uint32_t(Height), 2), Put(info, 1, 2), Put(info, Bpp, 2);
    } else {
      Put(info, HeaderSize, 4), Put(info, uint32_t(Width), 4), Put(info, uint32_t(Height), 4), Put(info, 1, 2);
      Put(info, Bpp, 2), Put(info, Compression, 4), Put(info, 0, 4), Put(info, 0, 4), Put(info, 0, 4);
      Put(info, ColorsUsed, 4), Put(info, 0, 4);
      // For headers larger than 40 bytes the masks sit inside the header at byte 40, and the zero
      // padding below fills the rest; for 108 that is bytes 40 to 51, then zeros up to 108.
      if (HeaderSize > 40)
        for (uint32_t m : Masks) Put(info, m, 4);
      // Also truncates: with HeaderSize 20 the 40 bytes just written shrink to 20, which is how
      // the unknown-size case is built.
      info.resize(HeaderSize, 0);
      if (HeaderSize == 40)
        for (uint32_t m : Masks) Put(info, m, 4);
    }
    for (uint32_t c : Palette) Put(info, c, HeaderSize == 12 ? 3 : 4);
    std::vector<uint8_t> file{'B', 'M'};
    // The 14-byte file header is the signature, total size, a reserved word and the pixel offset.
    Put(file, uint32_t(14 + info.size() + Pixels.size()), 4);
    Put(file, 0, 4);
    // Without an adjustment the offset points just past the palette, where the pixels are
    // appended.
    Put(file, uint32_t(int64_t(14 + info.size()) + OffsetAdjust), 4);
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), Pixels.begin(), Pixels.end());
    return file;
  }
};

void Load(TBitmap& bmp, const std::vector<uint8_t>& bytes) {
  TReadOnlyMemoryStream s(bytes.data(), int64_t(bytes.size()));
  bmp.LoadFromStream(s);
}

// Reads one displayed row left to right, row 0 being the top whatever the stored order.
std::vector<TColor> Row(const TBitmap& bmp, int y) {
  std::vector<TColor> r;
  for (int x = 0; x < bmp.Width(); ++x) r.push_back(bmp.Pixel(x, y));
  return r;
}

}  // namespace

TEST(BmpTest, ReadsEveryDepthAndLayout) {
  struct TCase {
    const char* Name;
    TBmpBuilder Bmp;
    // Pixel rows below are stored 4-byte aligned, so a 2-pixel 24-bit row takes 6 bytes plus 2 of
    // padding.
    std::vector<TColor> Top, Bottom;  // rows as shown (top first)
  };
  const TColor red = clRed, blue = clBlue, green = clLime;
  std::vector<TCase> cases;
  {  // 1 bit, bottom-up: the first stored row is the bottom one.
    TBmpBuilder b;
    b.Width = 3, b.Bpp = 1, b.Palette = {0xFF0000, 0x0000FF};
    // Width 3 at 1 bit fits one byte padded to four; 0b101 gives indices 1,0,1 (blue, red, blue)
    // for the first stored row, which shows at the bottom.
    b.Pixels = {0b10100000, 0, 0, 0, 0b01000000, 0, 0, 0};
    cases.push_back({"1 bit", b, {red, blue, red}, {blue, red, blue}});
  }
  {  // 4 bits with two palette entries; index 5 lies outside the palette and reads black.
    TBmpBuilder b;
    b.Bpp = 4, b.ColorsUsed = 2, b.Palette = {0xFF0000, 0x00FF00};
    // Nibbles are read high first: 0x10 gives indices 1 then 0 (green, red) on the bottom row, and
    // 0x05 gives red then index 5.
    b.Pixels = {0x10, 0, 0, 0, 0x05, 0, 0, 0};
    cases.push_back({"4 bits", b, {red, clBlack}, {green, red}});
  }
  {  // 8 bits, core header with 3-byte palette entries, top-down is impossible there.
    TBmpBuilder b;
    b.HeaderSize = 12, b.Bpp = 8, b.Palette.assign(256, 0), b.Palette[7] = 0x0000FF, b.Palette[9] = 0x00FF00;
    // The first stored row 7, 9 (blue, green) is the bottom one, as core headers are always
    // bottom-up.
    b.Pixels = {7, 9, 0, 0, 9, 7, 0, 0};
    cases.push_back({"8 bits core", b, {green, blue}, {blue, green}});
  }
  {  // 16 bits, default 5-5-5.
    TBmpBuilder b;
    // Little-endian words: 0x7C00 is full red and 0x001F full blue in 5-5-5 on the bottom row;
    // 0x03E0 is green on the top row.
    b.Bpp = 16, b.Pixels = {0x00, 0x7C, 0x1F, 0x00, 0xE0, 0x03, 0x00, 0x00};
    cases.push_back({"16 bits 555", b, {green, clBlack}, {red, blue}});
  }
  {  // 16 bits with 5-6-5 bit fields after the header.
    TBmpBuilder b;
    b.Bpp = 16, b.Compression = 3, b.Masks = {0xF800, 0x07E0, 0x001F};
    // With 5-6-5 masks 0xF800 is red, 0x07E0 green, 0x001F blue and 0xFFFF white.
    b.Pixels = {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF};
    cases.push_back({"16 bits 565", b, {blue, clWhite}, {red, green}});
  }
  {  // 24 bits, top-down.
    TBmpBuilder b;
    // A negative height means top-down: the first stored row (B,G,R bytes 0,0,255 then 255,0,0) is
    // the top one, red then blue.
    b.Height = -2, b.Pixels = {0, 0, 255, 255, 0, 0, 0, 0, 0, 255, 0, 255, 255, 255, 0, 0};
    cases.push_back({"24 bits top-down", b, {red, blue}, {green, clWhite}});
  }
  {  // 32 bits, V4 header with its masks inside (BGRA order swapped by the masks).
    TBmpBuilder b;
    b.HeaderSize = 108, b.Bpp = 32, b.Compression = 3, b.Masks = {0x0000FF00, 0x00FF0000, 0xFF000000};
    // Bytes 0,0,0,255 read as 0xFF000000, which the blue mask selects, so the bottom row starts
    // blue; 0,255,0,0 is 0x0000FF00, red.
    b.Pixels = {0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255};
    cases.push_back({"32 bits V4 masks", b, {red, clWhite}, {blue, green}});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TBitmap bmp;
    ASSERT_NO_THROW(Load(bmp, c.Bmp.Build()));
    // The loaded height is positive even for the top-down case written with -2.
    ASSERT_EQ(bmp.Height(), 2);
    EXPECT_EQ(Row(bmp, 0), c.Top);
    EXPECT_EQ(Row(bmp, 1), c.Bottom);
  }
}

TEST(BmpTest, RefusesBadFilesAndKeepsTheBitmap) {
  // A valid 2 x 2 24-bit file, two 8-byte rows, that each bad case alters in one way.
  const TBmpBuilder good = [] {
    TBmpBuilder b;
    b.Pixels.assign(16, 0x80);
    return b;
  }();
  struct TCase {
    const char* Name;
    std::function<std::vector<uint8_t>()> Bytes;
  };
  // Each case copies the good builder, applies one change and builds only when the test calls it.
  auto with = [&](std::function<void(TBmpBuilder&)> change) {
    return [=] {
      TBmpBuilder b = good;
      change(b);
      return b.Build();
    };
  };
  // Notes on cases: 30 bytes is shorter than the 54 bytes of both headers; 2^20 by 2^20 is 2^40
  // pixels; with ColorsUsed 0 an 8-bit image needs 256 palette entries but only three are written.
  const std::vector<TCase> cases = {
      {"empty", [] { return std::vector<uint8_t>{}; }},
      {"no signature", [&] { auto f = good.Build(); f[0] = 'X'; return f; }},
      {"truncated header", [&] { auto f = good.Build(); f.resize(30); return f; }},
      {"truncated pixels", [&] { auto f = good.Build(); f.pop_back(); return f; }},
      {"unknown header size", with([](TBmpBuilder& b) { b.HeaderSize = 20; })},
      {"zero width", with([](TBmpBuilder& b) { b.Width = 0; })},
      {"height INT_MIN", with([](TBmpBuilder& b) { b.Height = INT32_MIN; })},
      {"huge size", with([](TBmpBuilder& b) { b.Width = 1 << 20, b.Height = 1 << 20; })},
      {"2 bits", with([](TBmpBuilder& b) { b.Bpp = 2; })},
      {"run-length", with([](TBmpBuilder& b) { b.Bpp = 8, b.Compression = 1; })},
      {"bit fields on 24 bits", with([](TBmpBuilder& b) { b.Compression = 3, b.Masks = {1, 2, 4}; })},
      {"offset past the end", with([](TBmpBuilder& b) { b.OffsetAdjust = 1000; })},
      {"offset into the header", with([](TBmpBuilder& b) { b.OffsetAdjust = -10; })},
      {"palette cut short", with([](TBmpBuilder& b) { b.Bpp = 8, b.Pixels.resize(8), b.Palette.assign(3, 0); })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TBitmap bmp(1, 1);
    bmp.SetPixel(0, 0, clRed);
    // Each bad file must throw EInvalidGraphic and leave the 1 x 1 red bitmap as it was.
    EXPECT_THROW(Load(bmp, c.Bytes()), EInvalidGraphic);
    EXPECT_EQ(bmp.Width(), 1);
    EXPECT_EQ(bmp.Pixel(0, 0), clRed);
  }
}

TEST(BmpTest, WrittenFilesReadBackInEachFormat) {
  // Seven 24-bit pixels take 21 bytes, padded to 24 per row.
  TBitmap src(7, 3);  // odd width: rows need padding
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x) src.SetPixel(x, y, RGB(uint8_t(x * 30), uint8_t(y * 80), uint8_t(x * y * 10)));
  // Each written format must come back with the same pixels and report the same pixel format.
  for (TPixelFormat f : {TPixelFormat::pf24bit, TPixelFormat::pf32bit}) {
    TBitmap bmp(src);
    bmp.SetPixelFormat(f);
    TMemoryStream s;
    bmp.SaveToStream(s);
    s.SetPosition(0);
    TBitmap back;
    back.LoadFromStream(s);
    EXPECT_TRUE(back.SamePixels(src));
    EXPECT_EQ(back.PixelFormat(), f);
  }
  // Two colours that are not black and white stay colours.
  TBmpBuilder twoColours;
  twoColours.Width = 3, twoColours.Bpp = 1, twoColours.Palette = {0xFF0000, 0x0000FF};
  twoColours.Pixels = {0b10100000, 0, 0, 0, 0b01000000, 0, 0, 0};
  TBitmap coloured;
  Load(coloured, twoColours.Build());
  EXPECT_FALSE(coloured.Monochrome());
  TMemoryStream cs;
  coloured.SaveToStream(cs);
  cs.SetPosition(0);
  TBitmap colouredBack;
  colouredBack.LoadFromStream(cs);
  EXPECT_TRUE(colouredBack.SamePixels(coloured));

  TBitmap mono(src);
  mono.SetMonochrome(true);  // dark pixels black, bright ones white
  EXPECT_EQ(mono.Pixel(0, 0), clBlack);
  EXPECT_EQ(mono.Pixel(6, 2), clWhite);
  TMemoryStream s;
  mono.SaveToStream(s);
  // 14-byte file header, 40-byte info header, two 4-byte palette entries, and three rows whose 7
  // bits fit one byte padded to four.
  EXPECT_EQ(s.Size(), 14 + 40 + 8 + 3 * 4);
  s.SetPosition(0);
  TBitmap back;
  back.LoadFromStream(s);
  EXPECT_TRUE(back.Monochrome());
  EXPECT_TRUE(back.SamePixels(mono));
}

// Inputs that once broke the fuzz harness: what reads must write and read back unchanged. The
// first byte of each file picks the reading (bit 0 set: a resource's DIB without file header).
TEST(BmpTest, FuzzRegressionsRoundTrip) {
  // The directory comes from the build-time test data path.
  const std::filesystem::path dir = KV_TEST_DATA_DIR "/fuzz/fuzz_bmp";
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().filename().string().rfind("regression", 0) != 0) continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++seen;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    // The first byte only picks the reader, so the stream starts after it.
    TReadOnlyMemoryStream in(bytes.data() + 1, int64_t(bytes.size() - 1));
    TBitmap bmp;
    try {
      (bytes[0] & 1) ? bmp.LoadFromDIB(in) : bmp.LoadFromStream(in);
    } catch (const EInvalidGraphic&) {
      // Rejected inputs are skipped; only files that load must round-trip.
      continue;
    }
    TMemoryStream out;
    bmp.SaveToStream(out);
    out.SetPosition(0);
    TBitmap back;
    back.LoadFromStream(out);
    EXPECT_TRUE(back.SamePixels(bmp));
  }
  // Fails if no regression files were found, so an empty or wrong directory cannot pass silently.
  EXPECT_GT(seen, 0);
}
