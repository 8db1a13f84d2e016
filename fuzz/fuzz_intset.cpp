// Integer-set binary property data on arbitrary bytes: EReadError or a set that writes and reads
// back the same.
#include "platform/io/Stream.h"
#include "text/sets/IntSet.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kv::TIntSet set;
  kv::TReadOnlyMemoryStream input(data, static_cast<int64_t>(size));
  try {
    set.ReadData(input);
  } catch (const kv::EReadError&) {
    return 0;
  }
  kv::TMemoryStream first;
  set.WriteData(first);
  kv::TIntSet again;
  first.SetPosition(0);
  again.ReadData(first);
  kv::TMemoryStream second;
  again.WriteData(second);
  if (second.Bytes() != first.Bytes()) std::abort();
  return 0;
}
