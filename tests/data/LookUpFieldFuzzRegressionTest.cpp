// The inputs kept for the lookup-field values fuzz harness (tests/fixtures/fuzz/
// fuzz_field_values_lookup), run through the harness's own check.
#include "FieldTestSupport.h"
#include "LookUpFieldFuzzInput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kv::test {
namespace {

class LookUpFieldFuzzRegression : public TScriptedBoxesTest {};

TEST_F(LookUpFieldFuzzRegression, KeptInputsReadWriteBackAndSettle) {
  TMessagesEnabledScope silent(false);
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(KV_TEST_DATA_DIR "/fuzz/fuzz_field_values_lookup")) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<uint8_t> input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(fuzz::CheckLookUpFieldValues(input.data(), input.size()), "") << entry.path();
    ++checked;
  }
  EXPECT_GE(checked, 7);
}

}  // namespace
}  // namespace kv::test
