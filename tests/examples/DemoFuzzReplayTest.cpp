// Replays the inputs kept for the demo wizard fuzz harness (tests/fixtures/fuzz/fuzz_demo_wizard)
// through the same player: none may crash, trip a sanitizer, or leave a field with a value its
// check refuses.
#include "DemoInput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kv::test {
namespace {

TEST(DemoFuzzReplay, KeptInputsPlayCleanly) {
  const std::filesystem::path dir = KV_TEST_DATA_DIR "/fuzz/fuzz_demo_wizard";
  int played = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(entry.path().filename().string());
    fuzzing::PlayDemoInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ++played;
  }
  EXPECT_GT(played, 0);
}

}  // namespace
}  // namespace kv::test
