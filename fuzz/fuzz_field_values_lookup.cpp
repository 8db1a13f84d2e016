// Lookup-field values read from object streams, in each value mode, returned text and with or
// without a lookup: a clear refusal, or values that write and read back to the same bytes and texts
// that set their own value (see LookUpFieldFuzzInput.h for the input).
#include "LookUpFieldFuzzInput.h"
#include "Units.h"
#include "text/boxes/MessageSwitch.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kv::InitializeUnits();
  kv::MessagesEnabled = false;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string broken = kv::fuzz::CheckLookUpFieldValues(data, size);
  if (!broken.empty()) {
    std::fprintf(stderr, "%s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
