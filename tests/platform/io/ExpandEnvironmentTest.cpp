// Environment variable references in a text: the three forms, what stays as written, the limit.
#include "platform/io/ExpandEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kv {
namespace {

// Sets KV_X, and KV_REF whose value itself looks like a reference, and makes sure KV_UNSET is
// absent; the destructor removes the two it set so no other test sees them.
struct TEnvScope {
  TEnvScope() {
    ::setenv("KV_X", "/opt/x", 1);
    ::setenv("KV_REF", "$KV_X", 1);
    ::unsetenv("KV_UNSET");
  }
  ~TEnvScope() {
    ::unsetenv("KV_X");
    ::unsetenv("KV_REF");
  }
};

TEST(ExpandEnvironmentStrings, ReplacesSetVariablesAndLeavesEverythingElseAsWritten) {
  TEnvScope env;
  struct {
    const char16_t* Text;
    const char16_t* Expanded;
  } const cases[] = {
      {u"$KV_X/lib", u"/opt/x/lib"},
      {u"${KV_X}lib", u"/opt/xlib"},
      {u"%KV_X%\\lib", u"/opt/x\\lib"},
      {u"$KV_X$KV_X", u"/opt/x/opt/x"},
      {u"$KV_REF", u"$KV_X"},  // a value is not expanded again
      {u"$KV_UNSET/a %KV_UNSET% ${KV_UNSET}", u"$KV_UNSET/a %KV_UNSET% ${KV_UNSET}"},
      {u"100% $ $1 ${} ${1X} ${KV-X} %% %", u"100% $ $1 ${} ${1X} ${KV-X} %% %"},
      {u"${KV_X", u"${KV_X"},
      {u"%KV_UNSET%KV_X%", u"%KV_UNSET%KV_X%"},
      {u"", u""},
  };
  for (const auto& c : cases) {
    // result starts non-empty to show that each expansion replaces it rather than appending.
    String result = u"old";
    EXPECT_TRUE(ExpandEnvironmentStrings(c.Text, result, 4096)) << StringToUtf8(c.Text);
    EXPECT_EQ(result, c.Expanded) << StringToUtf8(c.Text);
  }
}

TEST(ExpandEnvironmentStrings, AResultLongerThanTheLimitIsRefused) {
  TEnvScope env;
  String result;
  // A limit equal to the result's length is accepted; one character less fails and also clears
  // result.
  EXPECT_TRUE(ExpandEnvironmentStrings(u"$KV_X", result, 6));  // exactly 6 characters
  EXPECT_EQ(result, u"/opt/x");
  EXPECT_FALSE(ExpandEnvironmentStrings(u"$KV_X", result, 5));
  EXPECT_EQ(result, u"");
  // 4097 plain characters already exceed the 4096 limit with no expansion at all.
  EXPECT_FALSE(ExpandEnvironmentStrings(String(4097, u'a'), result, 4096));
}

}  // namespace
}  // namespace kv
