// The hive file reader on arbitrary bytes: it must answer a tree or ERegistryFileError, and a tree it
// answers must survive writing and reading again unchanged, in the form the writer chose.
#include "platform/registry/RegistryFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  kv::TRegKeyNode root(u"HKEY_CURRENT_USER");
  kv::THiveEncoding encoding;
  try {
    encoding = kv::ParseHiveText(bytes, root, u"fuzz.reg");
  } catch (const kv::ERegistryFileError&) {
    return 0;
  }
  const std::string text = kv::WriteHiveText(root, encoding);
  kv::TRegKeyNode again(u"HKEY_CURRENT_USER");
  kv::THiveEncoding readBack = kv::ParseHiveText(text, again, u"fuzz.reg");  // an exception here is a finding
  if (readBack != encoding || kv::WriteHiveText(again, readBack) != text) std::abort();
  return 0;
}
