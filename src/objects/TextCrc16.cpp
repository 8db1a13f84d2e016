// TextCrc16 lives apart from TextCrc32 because it reports oversized texts through the message
// box service.
#include "objects/TextCrc.h"

#include "platform/rtl/CodePage.h"
#include "text/boxes/MessageBoxes.h"

namespace kv {

uint16_t TextCrc16(StringView text) {
  const std::string bytes = StringToCodePage(text, TCodePage::cp1250);
  if (bytes.size() > 8192)
    ShowMessageBox(u"String \"" + String(text) + u"\" is longer than 8192 characters.", u"CRC16 Error",
                   MB_OK | MB_ICONERROR);
  return Crc16Bytes(bytes.data(), bytes.size());
}

}  // namespace kv
