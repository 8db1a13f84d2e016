// Text type of the whole system: one character is one UTF-16 unit.
// UTF-8 is used only at the edges (files of resources, logs, the console, Pango, XML).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

using Char = char16_t;
using String = std::u16string;
using StringView = std::u16string_view;

// UTF-8 <-> UTF-16. Malformed UTF-8 sequences become U+FFFD; lone surrogates are written as U+FFFD.
String Utf8ToString(std::string_view utf8);
std::string StringToUtf8(StringView text);

// ASCII-only conversions for literals and identifiers that are known to be ASCII.
String AsciiToString(std::string_view ascii);

// Trimming removes every character up to U+0020 at both ends, as the platform's Trim does.
String Trim(StringView text);
String TrimLeft(StringView text);
String TrimRight(StringView text);
bool IsBlank(StringView text);

// Case mapping for the scripts the product meets (Latin, Latin-1, Latin Extended-A, Greek, Cyrillic).
Char UpCase(Char c);
Char LowCase(Char c);
String UpperCase(StringView text);
String LowerCase(StringView text);

// Case-insensitive comparison as the user's locale does it for these scripts: <0, 0, >0.
int CompareText(StringView a, StringView b);
bool SameText(StringView a, StringView b);
// Ordinal comparison of UTF-16 units: <0, 0, >0.
int CompareStr(StringView a, StringView b);

// Position of the first occurrence, 0-based; String::npos when absent.
size_t PosText(StringView needle, StringView haystack);  // case-insensitive
String ReplaceAll(StringView text, StringView from, StringView to);
String ReplaceAllText(StringView text, StringView from, StringView to);  // case-insensitive
bool StartsWith(StringView text, StringView prefix);
bool EndsWith(StringView text, StringView suffix);

String IntToStr(int64_t value);
String UIntToStr(uint64_t value);
String IntToHex(uint64_t value, int digits);
// Value of a hexadecimal digit (either case), or -1 for any other character.
int HexDigitValue(Char c);
// Plain decimal integer (optional sign, digits, nothing else); false on anything else or overflow.
bool TryStrToInt(StringView text, int32_t& value);
bool TryStrToInt64(StringView text, int64_t& value);
int32_t StrToIntDef(StringView text, int32_t def);

std::vector<String> SplitString(StringView text, Char separator);

}  // namespace kv
