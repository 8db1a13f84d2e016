/*
 * Text helpers for the UTF-16 String type: conversion to and from UTF-8, trimming of characters up
 * to space, case mapping, case-insensitive comparison and search, replacement, integer and hex
 * text, and splitting. UpCase and LowCase map a fixed set of ranges (ASCII, Latin-1, Latin
 * Extended-A, Greek, Cyrillic) without consulting any locale, and CompareText, PosText and
 * ReplaceAllText compare through UpCase. Malformed UTF-8 and unpaired surrogates become U+FFFD
 * rather than failing.
 */
#include "platform/rtl/KVString.h"

#include <charconv>
#include <cstring>
#include <limits>

namespace kv {

String Utf8ToString(std::string_view s) {
  String out;
  out.reserve(s.size());
  const size_t n = s.size();
  size_t i = 0;
  while (i < n) {
    // A run of ASCII (most text is) is found eight bytes at a time and widened in one go.
    size_t end = i;
    // Eight bytes are tested at once: any set high bit in the word ends the fast scan and the byte
    // loop below finishes the run. memcpy reads without alignment demands, and byte order does not
    // matter since every byte is tested.
    for (uint64_t word; end + 8 <= n; end += 8) {
      std::memcpy(&word, s.data() + end, 8);
      if (word & 0x8080808080808080ull) break;
    }
    while (end < n && static_cast<unsigned char>(s[end]) < 0x80) ++end;
    if (end > i) {
      const size_t at = out.size();
      out.resize(at + (end - i));
      Char* to = out.data() + at;
      // Each ASCII byte widens to one UTF-16 unit.
      for (size_t k = i; k < end; ++k) *to++ = static_cast<unsigned char>(s[k]);
      i = end;
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int extra;
    uint32_t cp;
    uint32_t minimum;
    // The lead byte fixes the continuation count, its payload bits and the smallest code point
    // that needs this length, used to reject overlong forms.
    if ((c & 0xE0) == 0xC0) {
      extra = 1, cp = c & 0x1F, minimum = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, cp = c & 0x0F, minimum = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, cp = c & 0x07, minimum = 0x10000;
    } else {
      // A stray continuation byte or a byte of 0xF8 and above gives one U+FFFD, and decoding
      // resumes at the next byte.
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    bool ok = true;
    size_t j = i + 1;
    for (int k = 0; ok && k < extra; ++k, ++j) {
      // On a missing or non-continuation byte j stays on that byte, so it is decoded afresh:
      // "\xE2\x82A" gives U+FFFD then "A".
      if (j >= n || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
    }
    // Overlong forms, values above U+10FFFF and surrogate code points become one U+FFFD covering
    // all bytes read.
    if (!ok || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      i = (j > i + 1) ? j : i + 1;
      continue;
    }
    i = j;
    if (cp >= 0x10000) {
      // Supplementary code points split into a surrogate pair: U+1F600 becomes 0xD83D 0xDE00.
      cp -= 0x10000;
      out.push_back(static_cast<Char>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<Char>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<Char>(cp));
    }
  }
  return out;
}

std::string StringToUtf8(StringView s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t cp = s[i];
    // A high surrogate followed by a low one is recombined into one code point; any other
    // surrogate is written as U+FFFD.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

// Each byte becomes one code unit without decoding.
String AsciiToString(std::string_view ascii) { return String(ascii.begin(), ascii.end()); }

String TrimLeft(StringView t) {
  // Every code unit up to space, control characters included, counts as blank.
  size_t b = 0;
  while (b < t.size() && t[b] <= u' ') ++b;
  return String(t.substr(b));
}

String TrimRight(StringView t) {
  size_t e = t.size();
  while (e > 0 && t[e - 1] <= u' ') --e;
  return String(t.substr(0, e));
}

String Trim(StringView t) {
  size_t b = 0, e = t.size();
  while (b < e && t[b] <= u' ') ++b;
  while (e > b && t[e - 1] <= u' ') --e;
  return String(t.substr(b, e - b));
}

bool IsBlank(StringView t) {
  for (Char c : t)
    if (c > u' ') return false;
  return true;
}

Char UpCase(Char c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<Char>(c - 32) : c;
  // Latin-1 small letters move down by 32, skipping the division sign 0xF7; 0xFF maps outside the
  // block to 0x178.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<Char>(c - 32);  // Latin-1
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F) {  // Latin Extended-A: pairs
    // Latin Extended-A is mostly even upper and odd lower, but 0x139..0x148 and 0x179..0x17E pair
    // odd upper with even lower; 0x131 maps to 'I', and 0x138, 0x149 and 0x17F stay as they are.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : static_cast<Char>(c - 1);
    if (c == 0x131) return u'I';
    if (c == 0x138 || c == 0x149 || c == 0x17F) return c;
    return (c & 1) ? static_cast<Char>(c - 1) : c;
  }
  // Final sigma 0x3C2 is skipped here and mapped to 0x3A3 below.
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return static_cast<Char>(c - 32);  // Greek
  if (c == 0x3C2) return 0x3A3;
  if (c >= 0x430 && c <= 0x44F) return static_cast<Char>(c - 32);  // Cyrillic
  // 0x450..0x45F map to 0x400..0x40F, 80 below.
  if (c >= 0x450 && c <= 0x45F) return static_cast<Char>(c - 80);
  // From 0x460 the letters come in even/odd pairs, except 0x482..0x489; 0x4C1..0x4CE pair the
  // other way and 0x4CF pairs with 0x4C0.
  if (c >= 0x460 && c <= 0x4FF && c != 0x482 && !(c >= 0x483 && c <= 0x489)) {
    if (c >= 0x4C1 && c <= 0x4CE) return (c & 1) ? c : static_cast<Char>(c - 1);
    if (c == 0x4CF) return 0x4C0;
    return (c & 1) ? static_cast<Char>(c - 1) : c;
  }
  return c;
}

Char LowCase(Char c) {
  if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<Char>(c + 32) : c;
  // Mirrors UpCase range by range; 0x130 maps to 'i'.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<Char>(c + 32);
  if (c == 0x178) return 0xFF;
  if (c >= 0x100 && c <= 0x17F) {
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? static_cast<Char>(c + 1) : c;
    if (c == 0x130) return u'i';
    if (c == 0x138 || c == 0x149 || c == 0x17F) return c;
    return (c & 1) ? c : static_cast<Char>(c + 1);
  }
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return static_cast<Char>(c + 32);
  if (c >= 0x410 && c <= 0x42F) return static_cast<Char>(c + 32);
  if (c >= 0x400 && c <= 0x40F) return static_cast<Char>(c + 80);
  if (c >= 0x460 && c <= 0x4FF && c != 0x482 && !(c >= 0x483 && c <= 0x489)) {
    if (c >= 0x4C1 && c <= 0x4CE) return (c & 1) ? static_cast<Char>(c + 1) : c;
    if (c == 0x4C0) return 0x4CF;
    return (c & 1) ? c : static_cast<Char>(c + 1);
  }
  return c;
}

String UpperCase(StringView t) {
  String r(t);
  for (Char& c : r) c = UpCase(c);
  return r;
}

String LowerCase(StringView t) {
  String r(t);
  for (Char& c : r) c = LowCase(c);
  return r;
}

int CompareText(StringView a, StringView b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const Char x = UpCase(a[i]), y = UpCase(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // When one string is a prefix of the other, the shorter sorts first.
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The size test settles unequal lengths before any character is mapped.
bool SameText(StringView a, StringView b) { return a.size() == b.size() && CompareText(a, b) == 0; }

int CompareStr(StringView a, StringView b) {
  // Ordinal comparison of code units, reduced to -1, 0 or 1.
  const int r = a.compare(b);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

size_t PosText(StringView needle, StringView hay) {
  // An empty needle matches at 0; otherwise each start position is compared in turn.
  if (needle.empty()) return 0;
  if (needle.size() > hay.size()) return String::npos;
  for (size_t i = 0; i + needle.size() <= hay.size(); ++i) {
    size_t k = 0;
    while (k < needle.size() && UpCase(hay[i + k]) == UpCase(needle[k])) ++k;
    if (k == needle.size()) return i;
  }
  return String::npos;
}

String ReplaceAll(StringView text, StringView from, StringView to) {
  // An empty pattern returns the text unchanged; find would match it at the same position forever.
  if (from.empty()) return String(text);
  String r;
  size_t i = 0;
  for (;;) {
    const size_t p = text.find(from, i);
    if (p == StringView::npos) break;
    r.append(text.substr(i, p - i));
    r.append(to);
    // Matches do not overlap: "aaa" with "aa" replaced by "b" gives "ba".
    i = p + from.size();
  }
  r.append(text.substr(i));
  return r;
}

String ReplaceAllText(StringView text, StringView from, StringView to) {
  if (from.empty()) return String(text);
  String r;
  size_t i = 0;
  for (;;) {
    // PosText searches the remaining suffix, so its result is relative to i.
    const size_t p = PosText(from, text.substr(i));
    if (p == String::npos) break;
    r.append(text.substr(i, p));
    r.append(to);
    i += p + from.size();
  }
  r.append(text.substr(i));
  return r;
}

// substr clamps to the text, so a prefix longer than the text compares unequal.
bool StartsWith(StringView t, StringView p) { return t.substr(0, p.size()) == p; }
bool EndsWith(StringView t, StringView s) { return t.size() >= s.size() && t.substr(t.size() - s.size()) == s; }

String IntToStr(int64_t v) {
  // 32 characters hold any int64 with its sign.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return String(buf, r.ptr);
}

String UIntToStr(uint64_t v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return String(buf, r.ptr);
}

String IntToHex(uint64_t v, int digits) {
  static const char hex[] = "0123456789ABCDEF";
  String r;
  // The do/while gives at least one digit, so 0 prints as "0"; a digits value below the natural
  // length pads nothing.
  do {
    r.insert(r.begin(), static_cast<Char>(hex[v & 15]));
    v >>= 4;
  } while (v != 0);
  while (static_cast<int>(r.size()) < digits) r.insert(r.begin(), u'0');
  return r;
}

int HexDigitValue(Char c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  // -1 marks a non-hex character.
  return -1;
}

bool TryStrToInt64(StringView t, int64_t& value) {
  size_t i = 0;
  bool neg = false;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) neg = t[i++] == u'-';
  // Empty text or a lone sign fails; spaces and any other non-digit fail in the loop.
  if (i == t.size()) return false;
  uint64_t acc = 0;
  // The magnitude is accumulated unsigned so the negative limit, one larger than the positive, is
  // reachable: "-9223372036854775808" parses, "9223372036854775808" fails.
  const uint64_t limit = neg ? uint64_t(std::numeric_limits<int64_t>::max()) + 1 : uint64_t(std::numeric_limits<int64_t>::max());
  for (; i < t.size(); ++i) {
    if (t[i] < u'0' || t[i] > u'9') return false;
    const unsigned d = t[i] - u'0';
    // Rejects the digit before acc * 10 + d could pass limit.
    if (acc > (limit - d) / 10) return false;
    acc = acc * 10 + d;
  }
  // Unsigned 0 - acc wraps to the two's-complement pattern of the negative value.
  value = neg ? static_cast<int64_t>(0 - acc) : static_cast<int64_t>(acc);
  return true;
}

bool TryStrToInt(StringView t, int32_t& value) {
  int64_t v;
  // Values outside int32 fail rather than wrap.
  if (!TryStrToInt64(t, v) || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return false;
  value = static_cast<int32_t>(v);
  return true;
}

int32_t StrToIntDef(StringView t, int32_t def) {
  int32_t v;
  // def comes back for any text TryStrToInt rejects.
  return TryStrToInt(t, v) ? v : def;
}

std::vector<String> SplitString(StringView text, Char sep) {
  std::vector<String> parts;
  size_t start = 0;
  for (;;) {
    // n separators give n + 1 parts; empty text gives one empty part, and adjacent separators give
    // empty parts.
    const size_t p = text.find(sep, start);
    if (p == StringView::npos) {
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, p - start));
    start = p + 1;
  }
}

}  // namespace kv
