// The text form of a hive, in the registry-export format (UTF-8):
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
#pragma once

#include "platform/registry/RegistryTree.h"

#include <string>
#include <string_view>

namespace kv {

// The largest hive file that is read; a bigger one is an error, not an allocation.
constexpr size_t MaxHiveFileSize = 16 * 1024 * 1024;

// Parses a hive file's bytes into root (whose name is the root key's name, "HKEY_CURRENT_USER", which
// every section must start with). Raises ERegistryFileError with fileName and the line.
void ParseHiveText(std::string_view bytes, TRegKeyNode& root, const String& fileName);

// The file text of the tree under root.
std::string WriteHiveText(const TRegKeyNode& root);

}  // namespace kv
