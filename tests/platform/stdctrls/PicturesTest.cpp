// Pictures of the standard controls in their states and of the gallery, drawn with Cairo and
// compared with the references in tests/fixtures/stdctrls/ within a tolerance (text is smoothed
// differently by other font versions). KV_UPDATE_PICTURES=1 writes the references anew; look at
// them before keeping them. Geometry and colours that do not depend on fonts are asserted exactly.
#include "GalleryRender.h"
#include "StdCtrlsTestSupport.h"
#include "support/TempDir.h"
#include "platform/stdctrls/Buttons.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace kv {
namespace {

const std::string kFixtures = KV_TEST_DATA_DIR "/stdctrls/";

struct TImage32 {
  int Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;  // 0x00RRGGBB
  uint32_t At(int x, int y) const { return Pixels[size_t(y) * size_t(Width) + size_t(x)] & 0xFFFFFF; }
};

TImage32 DecodePng(const std::string& bytes) {
  struct TReader {
    const std::string* Data;
    size_t Pos = 0;
  } reader{&bytes};
  auto read = [](void* closure, unsigned char* out, unsigned int length) -> cairo_status_t {
    auto* r = static_cast<TReader*>(closure);
    if (r->Pos + length > r->Data->size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, r->Data->data() + r->Pos, length);
    r->Pos += length;
    return CAIRO_STATUS_SUCCESS;
  };
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(read, &reader);
  TImage32 image;
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    image.Width = cairo_image_surface_get_width(s);
    image.Height = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < image.Height; ++y)
      for (int x = 0; x < image.Width; ++x)
        image.Pixels.push_back(reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride))[x]);
  }
  cairo_surface_destroy(s);
  return image;
}

// A colour as the PNG's pixels hold it (0x00RRGGBB).
uint32_t Rgb(TColor color) {
  const TColor c = ColorToRGB(color);
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Same size, and at most maxShare of the pixels differ by more than 64 in a channel.
void ExpectLooksLike(const std::string& png, const std::string& name, double maxShare = 0.01) {
  const std::string path = kFixtures + name;
  if (const char* update = std::getenv("KV_UPDATE_PICTURES"); update && *update == '1') {
    std::ofstream(path, std::ios::binary) << png;
    return;
  }
  const TImage32 actual = DecodePng(png), expected = DecodePng(ReadFile(path));
  ASSERT_GT(expected.Width, 0) << "no reference " << path << " (KV_UPDATE_PICTURES=1 writes it)";
  ASSERT_EQ(actual.Width, expected.Width);
  ASSERT_EQ(actual.Height, expected.Height);
  size_t differing = 0;
  for (size_t i = 0; i < actual.Pixels.size(); ++i) {
    const uint32_t a = actual.Pixels[i], b = expected.Pixels[i];
    for (int shift = 0; shift < 24; shift += 8)
      if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 64) {
        ++differing;
        break;
      }
  }
  const double share = double(differing) / double(actual.Pixels.size());
  if (share > maxShare) std::ofstream(name + ".actual.png", std::ios::binary) << png;
  EXPECT_LE(share, maxShare) << differing << " pixels differ from " << path << "; the picture is in " << name
                             << ".actual.png";
}

TEST(Pictures, StandardControlsInTheirStates) {
  THeadlessDriver ui;
  TPictureBackendScope cairoMetrics;
  auto form = BuildStatesForm(ui);
  const std::string png = RenderStatesPng(ui, *form);
  ExpectLooksLike(png, "states.png");
  const TImage32 image = DecodePng(png);
  ASSERT_GT(image.Width, 0);
  // The button column (x 80..168): the default button (last row) wears a black frame, the raised
  // ones a white top edge, the pressed one (row 4) a dark one.
  const int top[5] = {26, 58, 90, 122, 154};
  auto dark = [](uint32_t rgb) { return ((rgb >> 16) & 0xFF) < 0x80 && ((rgb >> 8) & 0xFF) < 0x80 && (rgb & 0xFF) < 0x80; };
  EXPECT_EQ(image.At(90, top[4]), 0x000000u);
  EXPECT_EQ(image.At(90, top[0]), 0xFFFFFFu);
  EXPECT_TRUE(dark(image.At(90, top[3])));
  // The disabled button's face is the button colour through its middle.
  EXPECT_EQ(image.At(84, top[1] + 12), Rgb(clBtnFace));
  // Check boxes (x 180, 13 pixels, 2 from the top of their 17): white inside when enabled, the
  // button colour when disabled or pressed.
  EXPECT_EQ(image.At(183, top[0] + 4 + 2 + 2), 0xFFFFFFu);
  EXPECT_EQ(image.At(183, top[1] + 4 + 2 + 2), Rgb(clBtnFace));
  EXPECT_EQ(image.At(183, top[3] + 4 + 2 + 2), Rgb(clBtnFace));
}

TEST(Pictures, TheGalleryWithItsDropDownAndMenu) {
  test::TTempDir temp;  // a folder of its own, removed afterwards
  const String dir = temp.Path() + u"gallery";
  const std::vector<String> files = RenderGalleryPngs(Utf8ToString(KV_SOURCE_DIR "/examples/gallery/Gallery.kvr"), dir);
  ASSERT_EQ(files.size(), 6u);
  for (const String& file : files) {
    const std::string path = StringToUtf8(file);
    const std::string name = path.substr(path.find_last_of('/') + 1);
    SCOPED_TRACE(name);
    ExpectLooksLike(ReadFile(path), name, 0.015);
  }
}

}  // namespace
}  // namespace kv
