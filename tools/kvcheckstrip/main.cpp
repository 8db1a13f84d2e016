// kvcheckstrip: draws the glyph strip of the extended check boxes.
//   kvcheckstrip <strip.bmp> [picture.png]
// The BMP is resources/CheckBox.bmp, compiled into the library; the PNG shows the strip four
// times enlarged on a light ground (the ground colour left out), one style per row, for the documentation.
#include "StripDraw.h"

#include "platform/device/CairoDevice.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/KVString.h"
#include "platform/PlatformUnit.h"
#include "platform/device/DeviceUnit.h"

#include <cstdio>
#include <exception>

using namespace kv;

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: kvcheckstrip <strip.bmp> [picture.png]\n", stderr);
    return 1;
  }
  try {
    InitializePlatformUnit();
    InitializeDeviceUnit();  // bitmap canvases paint with Cairo
    TBitmap strip = strip::DrawStrip();
    strip.SaveToFile(Utf8ToString(argv[1]));
    if (argc == 3) {
      constexpr int zoom = 4, gap = 6, cell = strip::CellSize * zoom;
      TCairoDevice page(4 * (cell + gap) + gap, strip::StyleCount * (cell + gap) + gap, RGB(248, 248, 248));
      TCanvas canvas(&page);
      for (int style = 0; style < strip::StyleCount; ++style)
        for (int i = 0; i < 4; ++i) {
          const int x = gap + i * (cell + gap), y = gap + style * (cell + gap);
          // Each cell is drawn as the boxes draw it: the magenta ground left out.
          TBitmap one(strip::CellSize, strip::CellSize);
          const int sx = (style * 4 + i) * strip::CellSize;
          for (int py = 0; py < strip::CellSize; ++py)
            for (int px = 0; px < strip::CellSize; ++px) one.SetPixel(px, py, strip.Pixel(sx + px, py));
          one.SetTransparent(true);
          canvas.StretchDraw({x, y, x + cell, y + cell}, one);
        }
      page.SavePng(Utf8ToString(argv[2]));
    }
    FinalizeDeviceUnit();
    FinalizePlatformUnit();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kvcheckstrip: %s\n", e.what());
    return 2;
  }
  return 0;
}
