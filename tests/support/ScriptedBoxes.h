// Message boxes in tests: every test binary installs one scripted presenter before the first test,
// so no box ever waits for a person. Tests that look at boxes derive their fixture from
// TScriptedBoxesTest, which starts each test with no recorded boxes and no queued answers.
#pragma once

#include "platform/dialogs/ScriptedPresenter.h"

#include <gtest/gtest.h>

namespace kv {

// The presenter the test main installs.
TScriptedPresenter& TestBoxes();
void InstallTestBoxes();

class TScriptedBoxesTest : public ::testing::Test {
 protected:
  void SetUp() override { TestBoxes().Clear(); }
  void TearDown() override { TestBoxes().Clear(); }
  TScriptedPresenter& Boxes() { return TestBoxes(); }
};

}  // namespace kv
