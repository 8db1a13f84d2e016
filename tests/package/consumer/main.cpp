// A program outside the project that links the installed library.
#include "Units.h"
#include "platform/rtl/StringTable.h"
#include "platform/rtl/KVString.h"

#include <cstdio>

int main() {
  kv::InitializeUnits();
  const kv::String text = kv::LoadStr(2747);
  kv::FinalizeUnits();
  if (text.empty()) {
    std::puts("string table is empty");
    return 1;
  }
  std::puts(kv::StringToUtf8(text).c_str());
  return 0;
}
