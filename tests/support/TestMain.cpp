// Test main: every test binary starts the units once before the first test and stops them after
// the last, as the application object does. Message boxes are answered by a scripted presenter.
#include "Units.h"
#include "support/ScriptedBoxes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

// Fontconfig, under Pango's text, keeps a little memory it never frees and cannot be shut down while
// Pango's font threads may still use it; leak reports from inside it are not ours to act on.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace {
class UnitsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    kv::InstallTestBoxes();
    kv::InitializeUnits();
  }
  void TearDown() override { kv::FinalizeUnits(); }
};
}  // namespace

int main(int argc, char** argv) {
  // Same conventions on every machine: "." as the decimal separator unless a test sets another,
  // and settings hives in a scratch folder rather than the user's own (ctest sets its own folder).
  setenv("KV_DECIMAL_SEPARATOR", ".", 1);
  if (!std::getenv("KV_REGISTRY_DIR")) {
    const std::string dir = "/tmp/kv-test-registry-" + std::to_string(getuid());
    setenv("KV_REGISTRY_DIR", dir.c_str(), 1);
  }
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new UnitsEnvironment);
  return RUN_ALL_TESTS();
}
