// Built-in single-byte code pages. "ANSI" in this build is Windows-1251 (Russian); identifier
// checksums use Windows-1250. Always one byte per UTF-16 unit: a unit the page cannot hold
// becomes '?'. Bytes the page leaves undefined decode to the C1 control of the same value.
#pragma once

#include "platform/rtl/KVString.h"

#include <string>
#include <string_view>

namespace kv {

enum class TCodePage { cp1251, cp1250 };

constexpr TCodePage AnsiCodePage = TCodePage::cp1251;

unsigned char CharToCodePage(Char c, TCodePage page);
Char CodePageToChar(unsigned char b, TCodePage page);
std::string StringToCodePage(StringView text, TCodePage page);
String CodePageToString(std::string_view bytes, TCodePage page);

inline std::string StringToAnsi(StringView text) { return StringToCodePage(text, AnsiCodePage); }
inline String AnsiToString(std::string_view bytes) { return CodePageToString(bytes, AnsiCodePage); }

}  // namespace kv
