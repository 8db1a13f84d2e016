// The program's string table: numbered user-facing texts (Russian in this build), compiled into the
// library from resources/strings.ru.txt.
//
// File format (UTF-8): one entry per line, "<number> <text>"; the text is everything after the first
// space. Escapes in the text: \n (LF), \r (CR), \t (TAB), \\ (backslash), \xHHHH (any UTF-16 unit).
// Lines that are empty or start with "#" are comments. A number may appear only once.
#pragma once

#include "platform/rtl/KVString.h"

namespace kv {

// The entry with this number, or the empty text when there is none.
String LoadStr(int id);
// Whether the table holds an entry with this number (an entry may be empty on purpose).
bool HasStr(int id);

// Replaces the table by the parsed content of another file (UTF-8, same format). Tests and
// programs that bring their own texts use it; throws EConvertError with the line number on a bad line.
void LoadStringTableText(std::string_view utf8);
// Puts the built-in table back.
void ResetStringTable();

}  // namespace kv
