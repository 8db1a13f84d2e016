/*
 * Compares a page drawn on the Cairo device with a stored PNG pixel by pixel, or rewrites the PNG
 * when asked to through the environment. Pixels differing by more than 64 in a colour channel are
 * counted, and the total is held against a budget of one pixel in 200.
 */
#include "support/PictureCompare.h"

#include "platform/rtl/KVString.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace kv::test {

void ExpectLooksAsStored(TCairoDevice& page, const char* path) {
  // Any set value of KV_UPDATE_IMAGES switches to rewriting, and parent directories are created
  // first so that a new picture path works.
  if (std::getenv("KV_UPDATE_IMAGES")) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    page.SavePng(Utf8ToString(path));
    GTEST_SKIP() << "rewrote " << path;
  }
  cairo_surface_t* stored = cairo_image_surface_create_from_png(path);
  ASSERT_EQ(cairo_surface_status(stored), CAIRO_STATUS_SUCCESS) << path << " (KV_UPDATE_IMAGES=1 writes it)";
  ASSERT_EQ(cairo_image_surface_get_width(stored), page.Width());
  ASSERT_EQ(cairo_image_surface_get_height(stored), page.Height());
  // Cairo asks for a flush before its pixel data is read directly.
  cairo_surface_flush(stored);
  const auto* data = cairo_image_surface_get_data(stored);
  const int stride = cairo_image_surface_get_stride(stored);
  int differing = 0;
  for (int y = 0; y < page.Height(); ++y) {
    const uint32_t* now = page.ScanLine(y);
    // Rows in the stored image lie stride bytes apart, which may be more than width times 4, so
    // each row start is computed from stride.
    const auto* was = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < page.Width(); ++x) {
      int worst = 0;
      // Checks the low three bytes of each 32-bit pixel and ignores the alpha byte at shift 24;
      // channels differing by 10, 70 and 0 give worst 70, so that pixel counts.
      for (int shift : {0, 8, 16})
        worst = std::max(worst, std::abs(int((now[x] >> shift) & 0xFF) - int((was[x] >> shift) & 0xFF)));
      if (worst > 64) ++differing;
    }
  }
  cairo_surface_destroy(stored);
  // A 400x300 page allows 600 differing pixels.
  EXPECT_LE(differing, page.Width() * page.Height() / 200) << "pixels that differ from " << path;
}

}  // namespace kv::test
