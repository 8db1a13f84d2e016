// Replays the inputs kept for the demo wizard fuzz harness (tests/fixtures/fuzz/fuzz_demo_wizard)
// through the same player: none may crash, trip a sanitizer, or leave a field with a value its
// check refuses. KV_DEMO_FUZZ_INPUTS names another folder to play (a corpus, say) without libFuzzer.
#include "DemoInput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kv::test {
namespace {

TEST(DemoFuzzReplay, KeptInputsPlayCleanly) {
  const char* other = std::getenv("KV_DEMO_FUZZ_INPUTS");
  const std::filesystem::path dir = other ? other : KV_TEST_DATA_DIR "/fuzz/fuzz_demo_wizard";
  int played = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(entry.path().filename().string());
    fuzzing::PlayDemoInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), Utf8ToString(KV_DEMO_DIR));
    ++played;
  }
  EXPECT_GT(played, 0);
}

}  // namespace
}  // namespace kv::test
