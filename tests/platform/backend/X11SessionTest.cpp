// Choosing the backend at start-up: windows only when the program asks for them and a display opens.
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/x11/X11Session.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(X11Session, WithoutADisplayOrWithoutAskingTheProgramStaysHeadless) {
  const char* noDisplay = ":65000";  // no server listens there
  EXPECT_EQ(TWindowSession::Open(true, noDisplay), nullptr);
  EXPECT_EQ(TWindowSession::Open(false), nullptr);
  EXPECT_NE(dynamic_cast<THeadlessBackend*>(ChooseBackend(true, noDisplay).get()), nullptr);
  EXPECT_NE(dynamic_cast<THeadlessBackend*>(ChooseBackend(false).get()), nullptr);
}

}  // namespace
}  // namespace kv
