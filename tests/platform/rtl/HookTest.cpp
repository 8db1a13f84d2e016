// The one style every seam follows: a setter answering the previous hook, and a scope guard.
#include "platform/rtl/Hook.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

using namespace kv;

namespace {

THook<std::function<std::string()>>& Greeting() {
  static THook<std::function<std::string()>> hook([] { return std::string("default"); });
  return hook;
}
std::function<std::string()> SetGreeting(std::function<std::string()> hook) { return Greeting().Set(std::move(hook)); }
using TGreetingScope = THookScope<SetGreeting>;

struct TSink {
  virtual ~TSink() = default;
};
THook<TSink*> gSink;
TSink* SetSink(TSink* sink) noexcept { return gSink.Set(sink); }
using TSinkScope = THookScope<SetSink>;

TEST(HookTest, ScopesNestAndPutBackThePreviousHookAlsoOnAnException) {
  EXPECT_EQ(Greeting().Get()(), "default");
  try {
    TGreetingScope outer([] { return std::string("outer"); });
    {
      TGreetingScope inner([] { return std::string("inner"); });
      EXPECT_EQ(Greeting().Get()(), "inner");
    }
    EXPECT_EQ(Greeting().Get()(), "outer");
    throw std::runtime_error("leave");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(Greeting().Get()(), "default");

  // The setter answers the hook it replaced; an empty hook is a hook like any other.
  auto previous = SetGreeting(nullptr);
  EXPECT_FALSE(Greeting().Get());
  EXPECT_EQ(SetGreeting(previous), nullptr);
  EXPECT_EQ(Greeting().Get()(), "default");
}

TEST(HookTest, InterfaceHooksAreGivenAsTheObject) {
  TSink first, second;
  {
    TSinkScope a(first);
    TSinkScope b(&second);
    EXPECT_EQ(gSink.Get(), &second);
  }
  EXPECT_EQ(gSink.Get(), nullptr);
}

}  // namespace
