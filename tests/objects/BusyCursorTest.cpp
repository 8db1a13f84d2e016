// The wait cursor around long walks: every begin has its end, also when the walk fails.
#include "objects/BusyCursor.h"
#include "objects/Objects7.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace kv::test {
namespace {

// Records the hooks' calls as a string: "(" for a begin, ")" for an end.
struct TCursorLog {
  std::string Calls;
  TBusyCursorHooks Hooks() {
    return {[this] { Calls += '('; }, [this] { Calls += ')'; }};
  }
};

TEST(BusyCursor, EveryWalkEndsTheCursorItBegan) {
  TCursorLog log;
  TBusyCursorHooksScope scope(log.Hooks());

  // Nested collections: each walk shows the cursor around its own.
  TObjectCollection outer;
  auto* inner = new TObjectCollection;
  inner->Insert(new TLinesItem);
  outer.Insert(inner);
  outer.NotifyItemsBusy();
  EXPECT_EQ(log.Calls, "(())");

  // A failure in the middle of Process or of a key change still puts the cursor back.
  log.Calls.clear();
  outer.OnProgress = [](TObject*, bool&, double) { throw std::runtime_error("stop"); };
  EXPECT_THROW(outer.Process(0, 0, 0, 0), std::runtime_error);
  TCompare compare;
  compare.OnCompareKeyChange = [](TObject*, int32_t) { throw std::runtime_error("stop"); };
  EXPECT_THROW(compare.SetCompareKey(3), std::runtime_error);
  EXPECT_EQ(log.Calls, "()()");
}

TEST(BusyCursor, HooksChangedMidwayStillPairTheirCalls) {
  TCursorLog first, second;
  TBusyCursorHooksScope outer(first.Hooks());
  {
    TBusyCursor busy;
    TBusyCursorHooksScope inner(second.Hooks());
    TBusyCursor nested;
  }
  EXPECT_EQ(first.Calls, "()");
  EXPECT_EQ(second.Calls, "()");
  // Without hooks the cursor does nothing.
  TBusyCursorHooksScope none(TBusyCursorHooks{});
  TBusyCursor quiet;
  EXPECT_EQ(first.Calls, "()");
}

}  // namespace
}  // namespace kv::test
