#include "platform/classes/Events.h"
#include "platform/classes/Strings.h"

#include <gtest/gtest.h>

using namespace kv;

// A handler may clear or replace the event it runs from. Its closure holds text on the heap and
// reads it after that, which AddressSanitizer reports if the closure died under it.
TEST(EventsTest, AHandlerMayClearOrReplaceItsOwnEvent) {
  enum Action { Clear, Replace };
  for (Action action : {Clear, Replace}) {
    SCOPED_TRACE(action == Clear ? "clear" : "replace");
    std::vector<String> calls;
    TStringList list;
    const String tag(40, u'a');
    list.OnChange = [&, tag](TObject* sender) {
      EXPECT_EQ(sender, &list);
      if (action == Clear)
        list.OnChange = nullptr;
      else
        list.OnChange = [&](TObject*) { calls.push_back(u"second"); };
      calls.push_back(tag.substr(0, 1));
    };
    list.Add(u"one");
    list.Add(u"two");
    EXPECT_EQ(calls, action == Clear ? std::vector<String>{u"a"} : (std::vector<String>{u"a", u"second"}));
  }
}

TEST(EventsTest, EventsThatAnswerAValueGiveTheFallbackWithoutAHandler) {
  std::function<int(int)> twice;
  EXPECT_EQ(FireEventOr(twice, -1, 4), -1);
  const String tag(40, u'b');
  twice = [&twice, tag](int v) {
    twice = nullptr;
    return v * 2 + static_cast<int>(tag.size());
  };
  EXPECT_EQ(FireEventOr(twice, -1, 4), 48);
  EXPECT_FALSE(twice);
  TNotifyEvent none;
  EXPECT_FALSE(FireEvent(none, nullptr));
  // Arguments passed by reference reach the handler as such.
  std::function<void(TObject*, bool&)> ask = [](TObject*, bool& cancel) { cancel = true; };
  bool cancel = false;
  EXPECT_TRUE(FireEvent(ask, nullptr, cancel));
  EXPECT_TRUE(cancel);
}
