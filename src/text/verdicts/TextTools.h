// Small text and flag helpers shared by fields and controls: fixed-width number texts, padding,
// trimming, comparisons and bit sets. Trimming removes every character up to U+0020 at both ends;
// IsBlank and Trim themselves are the platform's (platform/rtl/KVString.h).
#pragma once

#include "platform/rtl/KVString.h"

#include <cstdint>

namespace kv {

// Spaces(width) for the no-value marker (UNDEFINED_INT, 65535, 255); otherwise the decimal digits
// right-aligned in width characters, never cut.
String IntToTextWidth(int32_t value, int width);
String WordToTextWidth(uint16_t value, int width);
String ByteToTextWidth(uint8_t value, int width);

// n spaces; empty when n <= 0.
String Spaces(int n);
void TrimText(String& text);
// text without its trailing U+0020 characters; other characters stay.
String TrimRightSpaces(const String& text);

// The padding helpers take any int width: a width at or below the text's length, however negative,
// pads nothing (the spaces are counted in 64 bits).
// Width > 0 and text blank: width spaces. Otherwise the trimmed text centred in width (the smaller
// half of the spaces in front), or its first width characters when it does not fit.
String CenterText(const String& text, int width);
// Width > 0 and text blank: width spaces. Otherwise the trimmed text padded with spaces to width
// (behind it, or in front for PadLeftText); with cut, a text of width characters or more is cut to width.
String PadRightText(const String& text, int width, bool cut);
String PadLeftText(const String& text, int width, bool cut);
// As PadRightText on the untrimmed text, always cutting.
String PadRightRaw(const String& text, int width);

// -1, 0 or 1.
int CompareInt(int64_t a, int64_t b);

// Bit helpers; a bit number outside 0..63 tests false and changes nothing.
bool TestBit64(int bit, uint64_t set);
void ClearBit64(uint64_t& set, int bit);
void SetBit64(uint64_t& set, int bit);
// flags | mask when on, else flags & ~mask.
void SetFlags16(uint16_t& flags, uint16_t mask, bool on);
void SetFlags32(uint32_t& flags, uint32_t mask, bool on);

}  // namespace kv
