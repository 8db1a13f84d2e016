/*
 * Tests tag replacement in template strings, lookup of command-line switch values and reading
 * environment variables. The tests set the string table and the command line themselves and reset
 * both at the end, so later tests see the defaults again.
 */
#include "platform/io/Environment.h"
#include "platform/rtl/StringTable.h"
#include "text/boxes/Templates.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace kv;

TEST(TemplatesTest, ReplaceTags) {
  struct Case {
    String text;
    TTagPairs pairs;
    String expected;
  } cases[] = {
      {u"{firm} x{Enter}y", {{u"{Firm}", u"A"}}, u"A x\r\ny"},
      {u"{Firm} {Program} - Ошибка", {{u"{Firm}", u"Дравон"}, {u"{PROGRAM}", u"Учёт"}}, u"Дравон Учёт - Ошибка"},
      {u"{a}{a}", {{u"", u"never"}, {u"{A}", u"{b}"}, {u"{b}", u"2"}}, u"22"},  // pairs apply in order
      {u"no tags", {}, u"no tags"},
      {u"{ENTER}{enter}", {}, u"\r\n\r\n"},
  };
  // Tags match regardless of case, {Enter} becomes "\r\n" without any pair for it, an empty tag is
  // skipped, and pairs apply in order, so "{a}" becomes "{b}" and then "2".
  for (const Case& c : cases) EXPECT_EQ(ReplaceTags(c.text, c.pairs), c.expected) << StringToUtf8(c.text);

  LoadStringTableText("9001 {Firm} {Program} - Справка\n9002 a{ENTER}b{Enter}\n");
  // LoadTemplateStr loads string 9001 and then applies the pairs to it.
  EXPECT_EQ(LoadTemplateStr(9001, {{u"{Firm}", u"F"}, {u"{Program}", u"P"}}), u"F P - Справка");
  EXPECT_EQ(LoadStrWithBreaks(9002), u"a\r\nb\r\n");
  ResetStringTable();
}

TEST(TemplatesTest, CommandLineSwitchValues) {
  // The first item is the program's name; only the later ones are searched.
  SetCommandLine({u"prog", u"first", u"/s:C:\\x.log", u"-Log=out.txt", u"/S", u"/s:second"});
  struct Case {
    String switchText;
    bool found;
    String value;
  } cases[] = {
      {u"/S", true, u"C:\\x.log"},  // the first parameter that holds it
      {u"-log", true, u"out.txt"},
      {u"irs", true, u""},  // anywhere in the parameter; nothing left after the separator
      {u"/q", false, u"unchanged"},
      {u"", false, u"unchanged"},
      {u"prog", false, u"unchanged"},  // the program's name is not a parameter
  };
  // The switch is found regardless of case anywhere in a parameter, and its value is what follows
  // ":" or "="; "irs" matches "first", which has no separator, so the value is empty. When nothing
  // is found, value keeps "unchanged".
  for (const Case& c : cases) {
    String value = u"unchanged";
    EXPECT_EQ(FindCmdLineSwitchValue(c.switchText, value), c.found) << StringToUtf8(c.switchText);
    EXPECT_EQ(value, c.value) << StringToUtf8(c.switchText);
  }
  SetCommandLine({u"prog", u"/S"});
  String value = u"x";
  // A switch found without a separator clears the value.
  EXPECT_TRUE(FindCmdLineSwitchValue(u"/S", value));
  EXPECT_EQ(value, u"");
  ResetCommandLine();
}

TEST(TemplatesTest, EnvironmentVariablesOfAnyLength) {
  const std::string longValue(2000, 'v');
  ::setenv("KV_TEMPLATES_TEST", longValue.c_str(), 1);
  // All 2000 characters come back.
  EXPECT_EQ(GetEnvVar(u"KV_TEMPLATES_TEST").size(), 2000u);
  ::unsetenv("KV_TEMPLATES_TEST");
  // An unset variable gives an empty string.
  EXPECT_EQ(GetEnvVar(u"KV_TEMPLATES_TEST"), u"");
}
