// The text form of a hive, in the registry-export format:
//
//   REGEDIT4
//
//   [HKEY_CURRENT_USER\Software\Dravon\App]
//   @="default value"
//   "Name"="text with \\ and \" escaped"
//   "Count"=dword:0000002a
//   "Blob"=hex:01,ff,20
//   "Path"=hex(2):25,48,4f,4d,45,25,00
//
// Long hex lists wrap after a "," with a "\" at the end of the line and go on indented on the next.
// Every key is written as a section, so that empty keys survive; sections come in name order.
// Expandable strings are hex(2) bytes: the UTF-8 text and a terminating 00. A plain string that
// holds a control character other than TAB cannot stand between quotes on one line and is written
// as hex(1) in the same way. Lines starting with ";" are comments; CR LF line ends are accepted.
//
// Files are UTF-8, but the format also has an 8-bit form in the ANSI code page (what older writers
// and hand edits produce: "Name"="Caf\xE9"). A file whose texts are not all UTF-8 is read whole in
// the code page and written back in it, so that a value nobody changed keeps its bytes.
#pragma once

#include "platform/registry/RegistryTree.h"

#include <string>
#include <string_view>

namespace kv {

// The largest hive file that is read; a bigger one is an error, not an allocation.
constexpr size_t MaxHiveFileSize = 16 * 1024 * 1024;

enum class THiveEncoding { Utf8, Ansi };

// Parses a hive file's bytes into root (whose name is the root key's name, "HKEY_CURRENT_USER", which
// every section must start with), replacing what root held. Raises ERegistryFileError with fileName
// and the line, and root is left as it was. Answers the
// form of the file: UTF-8 when every text in it (hex(1) and hex(2) strings included) reads as UTF-8
// without loss, else the ANSI code page for the whole file. A file that opens with the UTF-8 byte
// order mark says it is UTF-8, and bytes that are not are an error rather than a guess.
THiveEncoding ParseHiveText(std::string_view bytes, TRegKeyNode& root, const String& fileName);

// The file text of the tree under root, in UTF-8.
std::string WriteHiveText(const TRegKeyNode& root);
// The same in the form asked for. Nothing is ever written as "?": when a name or text holds a
// character the ANSI code page lacks, the text is UTF-8 instead and encoding is set to say so.
std::string WriteHiveText(const TRegKeyNode& root, THiveEncoding& encoding);

}  // namespace kv
