// The inputs the ui fuzz harness kept (its seeds and every input that once broke it) play against
// its form again: nothing escapes the loop, and the sanitizers watch the rest.
#include "../../../fuzz/UiInput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace kv {
namespace {

TEST(UiInputReplay, KeptFuzzInputsPlayWithoutAFault) {
  const std::filesystem::path dir = KV_TEST_DATA_DIR "/fuzz/fuzz_ui_input";
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    SCOPED_TRACE(entry.path().filename().string());
    ++seen;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NO_THROW(fuzzing::PlayUiInput(bytes.data(), bytes.size()));
  }
  EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace kv
