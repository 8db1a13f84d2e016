// The markup renderer on arbitrary input, on the recording device. The first byte picks the
// reading of the rest and the call: bit 0 set, UTF-16 little-endian pairs (lone surrogates
// included), clear, one Latin-1 character per byte (reaches "!", "&" and "¤" easily); bit 1 word
// wrap, bit 2 no accelerators, bits 3-4 the alignment. The second byte is the rectangle's width.
// Checks: measuring gives the height that drawing reports, the canvas comes back as it was, and
// the plain-text converter agrees on the length.
#include "platform/device/RecordingDevice.h"
#include "text/markup/MarkupDraw.h"
#include "text/plain/MarkupPlain.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t mode = data[0];
  const int width = int(data[1]) - 16;
  data += 2;
  size -= 2;
  String text;
  if (mode & 1) {
    for (size_t i = 0; i + 1 < size; i += 2) text += char16_t(data[i] | (data[i + 1] << 8));
  } else {
    for (size_t i = 0; i < size; ++i) text += char16_t(data[i]);
  }
  const uint32_t flags = ((mode & 2) ? DT_WORDBREAK : 0) | ((mode & 4) ? DT_NOPREFIX : 0);
  const TAlignment alignment = TAlignment((mode >> 3) % 3);

  TRecordingDevice device;
  TCanvas canvas(&device);
  canvas.Font().SetSize(9);
  const TFont font(canvas.Font());
  const TBrushData brush = canvas.Brush().Data();

  TRect drawn{5, 7, 5 + width, 7};
  const int height = DrawMarkupText(canvas, text, drawn, 1.0, flags, alignment);
  TRect measured{5, 7, 5 + width, 7};
  DrawMarkupText(canvas, text, measured, 1.0, flags | DT_CALCRECT, alignment);
  if (measured.Bottom != 7 + height || measured.Top > 7) std::abort();
  if (!canvas.Font().SameAs(font) || !(canvas.Brush().Data() == brush)) std::abort();

  MarkupTextWidth(canvas, text, u"|");
  MarkupTextExtent(canvas, text, width, (mode & 2) != 0);
  MarkupTextOut(canvas, 0, 0, text);
  if (MarkupToPlainText(text, true).size() > text.size()) std::abort();
  return 0;
}
