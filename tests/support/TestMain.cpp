// Test main: every test binary starts the units once before the first test and stops them after
// the last, as the application object does.
#include "Units.h"

#include <gtest/gtest.h>

namespace {
class UnitsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { kv::InitializeUnits(); }
  void TearDown() override { kv::FinalizeUnits(); }
};
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new UnitsEnvironment);
  return RUN_ALL_TESTS();
}
