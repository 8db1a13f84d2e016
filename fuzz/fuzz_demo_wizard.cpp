// Random sequences of user input against the demo wizard, headless: no crash, no sanitizer report,
// no exception escaping the loop, and every field holding its previous value or one its check
// accepts (a breach aborts with the field's name).
#include "DemoInput.h"

#include "Units.h"

#include <cstddef>
#include <cstdint>

// Fontconfig, under Pango's text, keeps a little memory it never frees; not ours to report.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kv::InitializeUnits();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 2048) return 0;  // long programs add time, not new paths
  kv::fuzzing::PlayDemoInput(data, size);
  return 0;
}
