/*
 * Builds fixed-width texts of numbers and strings padded, centred or cut to a width, and tests and
 * sets bits and flag masks. Width arithmetic goes through Length and Pad, so a text longer than
 * its width is never cut unless the function chooses to.
 */
#include "text/verdicts/TextTools.h"

#include "platform/rtl/NoValue.h"

#include <cstdint>

namespace kv {

namespace {

// Counts of spaces are worked out in 64 bits, where a width minus a length cannot overflow for any
// int width, and a negative count gives no spaces.
String Pad(int64_t count) { return count > 0 ? String(static_cast<size_t>(count), u' ') : String(); }

int64_t Length(const String& text) { return static_cast<int64_t>(text.size()); }

String RightAligned(int64_t value, int width) {
  const String digits = IntToStr(value);
  // Value 42 with width 5 gives Pad(3) + "42", which is "   42". With width 1 the result is "42",
  // not cut.
  return Pad(int64_t{width} - Length(digits)) + digits;
}

}  // namespace

String IntToTextWidth(int32_t value, int width) {
  // The marker is checked before any digits are made, so UNDEFINED_INT gives width spaces.
  return value == UNDEFINED_INT ? Spaces(width) : RightAligned(value, width);
}

String WordToTextWidth(uint16_t value, int width) {
  return value == UNDEFINED_WORD ? Spaces(width) : RightAligned(value, width);
}

String ByteToTextWidth(uint8_t value, int width) {
  return value == UNDEFINED_BYTE ? Spaces(width) : RightAligned(value, width);
}

String Spaces(int n) { return n > 0 ? String(static_cast<size_t>(n), u' ') : String(); }

void TrimText(String& text) { text = Trim(text); }

String TrimRightSpaces(const String& text) {
  // Only U+0020 counts as a space here; an all-space or empty text gives an empty string.
  const size_t end = text.find_last_not_of(u' ');
  return end == String::npos ? String() : text.substr(0, end + 1);
}

String CenterText(const String& text, int width) {
  // A blank text with a positive width skips trimming and gives exactly width spaces.
  if (width > 0 && IsBlank(text)) return Spaces(width);
  const String t = Trim(text);
  const int64_t len = Length(t);
  if (len < width || width <= 0) {
    // "ab" in width 7 gives before = 5/2 = 2 and after = 3. With width 0 or less, both counts are
    // at most zero and the whole trimmed text is returned.
    const int64_t before = (width - len) / 2;  // truncates toward zero, as the count of a wider text must
    return Pad(before) + t + Pad(width - len - before);
  }
  return t.substr(0, static_cast<size_t>(width));
}

String PadRightText(const String& text, int width, bool cut) {
  if (width > 0 && IsBlank(text)) return Spaces(width);
  const String t = Trim(text);
  // Cutting needs both cut and a positive width; otherwise a longer text is returned whole.
  if (cut && width > 0 && Length(t) >= width) return t.substr(0, static_cast<size_t>(width));
  return t + Pad(width - Length(t));
}

String PadLeftText(const String& text, int width, bool cut) {
  if (width > 0 && IsBlank(text)) return Spaces(width);
  const String t = Trim(text);
  if (cut && width > 0 && Length(t) >= width) return t.substr(0, static_cast<size_t>(width));
  return Pad(width - Length(t)) + t;
}

String PadRightRaw(const String& text, int width) {
  if (width > 0 && IsBlank(text)) return Spaces(width);
  if (Length(text) < width || width <= 0) return text + Pad(width - Length(text));
  return text.substr(0, static_cast<size_t>(width));
}

int CompareInt(int64_t a, int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

// The bounds are tested first, so the shift count stays within 0..63, where shifting a 64-bit
// value is defined.
bool TestBit64(int bit, uint64_t set) { return bit >= 0 && bit < 64 && ((set >> bit) & 1u) != 0; }

void ClearBit64(uint64_t& set, int bit) {
  if (bit >= 0 && bit < 64) set &= ~(uint64_t(1) << bit);
}

void SetBit64(uint64_t& set, int bit) {
  if (bit >= 0 && bit < 64) set |= uint64_t(1) << bit;
}

void SetFlags16(uint16_t& flags, uint16_t mask, bool on) {
  // Integer promotion makes the expression an int, and the cast brings it back to 16 bits.
  flags = static_cast<uint16_t>(on ? (flags | mask) : (flags & ~mask));
}

void SetFlags32(uint32_t& flags, uint32_t mask, bool on) { flags = on ? (flags | mask) : (flags & ~mask); }

}  // namespace kv
