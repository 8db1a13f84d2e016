// The RTF reader on arbitrary bytes: a document either loads or fails with ERtfError, nothing
// else. What loads must write and read back to the same text and runs, and lay out.
#include "platform/device/RecordingDevice.h"
#include "platform/richedit/RichLayout.h"
#include "platform/richedit/Rtf.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TRichDocument doc;
  try {
    doc = LoadRtf(bytes);
  } catch (const ERtfError&) {
    return 0;
  }
  const TRichDocument back = LoadRtf(SaveRtf(doc));
  // Control characters other than tabs and "\r\n" pairs are not written; the rest comes back.
  const String& t = doc.Text();
  bool writable = true;
  for (size_t i = 0; i < t.size(); ++i) {
    const char16_t c = t[i];
    if (c == u'\r') writable &= i + 1 < t.size() && t[i + 1] == u'\n';
    else if (c == u'\n') writable &= i > 0 && t[i - 1] == u'\r';
    else if (c < 0x20 && c != u'\t') writable = false;
  }
  if (writable && !(back == doc)) std::abort();
  TRecordingDevice device;
  TRichLayout layout;
  layout.Build(doc, device, 96, 200);
  return 0;
}
