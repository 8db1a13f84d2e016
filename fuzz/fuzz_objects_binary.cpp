// The binary object form on arbitrary bytes: a clear error or objects that write and read back the same.
#include "FuzzObjects.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return kv::fuzz::RunBinaryForm(data, size, &kv::TObjectStream::GetObject, &kv::TObjectStream::PutObject);
}
