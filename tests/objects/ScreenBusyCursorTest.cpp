// The wait cursor of the object model shows on the screen while collections work.
#include "objects/BusyCursor.h"
#include "platform/app/Screen.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(ScreenBusyCursor, TheHourglassShowsWhileTheWorkRunsAndNestsAndTheCursorComesBack) {
  Screen.SetCursor(crHandPoint);
  {
    TBusyCursor outer;
    EXPECT_EQ(Screen.Cursor(), crHourGlass);
    {
      TBusyCursor inner;
      EXPECT_EQ(CurrentCursorShape(), crHourGlass);
    }
    EXPECT_EQ(Screen.Cursor(), crHourGlass);
  }
  EXPECT_EQ(Screen.Cursor(), crHandPoint);
  Screen.SetCursor(crDefault);
}

}  // namespace
}  // namespace kv
