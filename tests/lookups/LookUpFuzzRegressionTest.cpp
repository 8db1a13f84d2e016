// The seeds and the kept inputs of fuzz_lookup_items, replayed as the harness reads them: a resource
// that loads writes, loads again and writes the same; one that does not fails with EResourceError
// and leaves nothing behind.
#include "LookUpFuzzInput.h"
#include "platform/controls/DataModule.h"
#include "platform/resources/ComponentResource.h"
#include "platform/resources/ResourceError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace kv {
namespace {

TEST(LookUpFuzzRegression, KeptInputsLoadOrFailCleanly) {
  const std::filesystem::path dir = KV_TEST_DATA_DIR "/fuzz/fuzz_lookup_items";
  int seen = 0, loaded = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    SCOPED_TRACE(entry.path().filename().string());
    ++seen;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string text = fuzz::LookUpFuzzResource(bytes.data(), bytes.size());
    TDataModule first(nullptr);
    try {
      ReadComponentResourceUtf8(first, text, u"fuzz.kvr");
    } catch (const EResourceError&) {
      EXPECT_EQ(first.ComponentCount(), 0);
      continue;
    }
    ++loaded;
    const std::string written = WriteComponentResourceUtf8(first);
    TDataModule second(nullptr);
    ReadComponentResourceUtf8(second, written, u"written.kvr");
    EXPECT_EQ(WriteComponentResourceUtf8(second), written);
  }
  EXPECT_GE(seen, 4);
  EXPECT_GE(loaded, 3);  // the seeds are valid
}

}  // namespace
}  // namespace kv
