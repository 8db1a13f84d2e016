// Lookup items ("Items") and sub-lookup subsets ("SubSet") from resource data: a resource that
// loads must write, load again and write the same text; one that does not load fails with
// EResourceError and leaves nothing behind.
#include "LookUpFuzzInput.h"
#include "Units.h"
#include "platform/controls/DataModule.h"
#include "platform/resources/ComponentResource.h"
#include "platform/resources/ResourceError.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kv::InitializeUnits();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = kv::fuzz::LookUpFuzzResource(data, size);
  if (text.empty()) return 0;
  kv::TDataModule first(nullptr);
  try {
    kv::ReadComponentResourceUtf8(first, text, u"fuzz.kvr");
  } catch (const kv::EResourceError&) {
    if (first.ComponentCount() != 0) std::abort();
    return 0;
  }
  const std::string written = kv::WriteComponentResourceUtf8(first);
  kv::TDataModule second(nullptr);
  kv::ReadComponentResourceUtf8(second, written, u"written.kvr");
  if (kv::WriteComponentResourceUtf8(second) != written) std::abort();
  return 0;
}
