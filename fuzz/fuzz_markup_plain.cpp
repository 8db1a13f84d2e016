// Markup to plain text on arbitrary input. The first byte picks the reading of the rest: bit 0 set,
// UTF-16 little-endian pairs (any unit, lone surrogates included); clear, one Latin-1 character per
// byte, which reaches "!" and "¤" easily. Bit 1 switches the Symbol conversion on.
#include "text/plain/MarkupPlain.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  ++data;
  --size;
  kv::String text;
  if (mode & 1) {
    for (size_t i = 0; i + 1 < size; i += 2) text += char16_t(data[i] | (data[i + 1] << 8));
  } else {
    for (size_t i = 0; i < size; ++i) text += char16_t(data[i]);
  }
  const kv::String plain = kv::MarkupToPlainText(text, (mode & 2) != 0);
  const kv::String unlinked = kv::RemoveMarkupLinks(text);
  // Neither converter ever adds characters.
  if (plain.size() > text.size() || unlinked.size() > text.size()) std::abort();
  return 0;
}
