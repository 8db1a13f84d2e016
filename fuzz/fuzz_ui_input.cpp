// Random sequences of user input against a form, headless: no crash, no sanitizer report and no
// exception escaping the message loop (an escaping exception ends the run through std::terminate).
#include "UiInput.h"

#include "Units.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kv::InitializeUnits();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;  // long programs add time, not new paths
  kv::fuzzing::PlayUiInput(data, size);
  return 0;
}
