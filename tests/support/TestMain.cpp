// Test main: every test binary starts the units once before the first test and stops them after
// the last, as the application object does. Message boxes are answered by a scripted presenter.
#include "Units.h"
#include "support/ScriptedBoxes.h"

#include <gtest/gtest.h>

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
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new UnitsEnvironment);
  return RUN_ALL_TESTS();
}
