/*
 * Stores the message and builds its UTF-8 form for what() on first use, cached until SetMessage
 * replaces it.
 */
#include "platform/rtl/Exception.h"

namespace kv {

void Exception::SetMessage(String message) {
  FMessage = std::move(message);
  FUtf8.clear();
}

const char* Exception::what() const noexcept {
  try {
    if (FUtf8.empty() && !FMessage.empty()) FUtf8 = StringToUtf8(FMessage);
  } catch (...) {
    return "kv::Exception";
  }
  return FUtf8.c_str();
}

}  // namespace kv
