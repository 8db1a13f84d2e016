#include "text/plain/MarkupPlain.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

struct TCase {
  const char16_t* Markup;
  const char16_t* Plain;
};

}  // namespace

TEST(MarkupPlainTest, MarkupToPlainText) {
  const TCase cases[] = {
      {u"!BTotal!b: !C255¤12!c m!+2!=", u"Total: 12 m2"},
      {u"100!!", u"100!"},
      {u"!Cx", u"!Cx"},                 // parameter code without its terminator stays as text
      {u"Wow!!Look", u"Wow!Look"},      // the escaped "!" does not start a link code
      {u"a!!!!lb", u"a!!lb"},
      {u"!B!b!I!i!U!u!S!s!c!g!p!f!H!h!+!-!=!_!l!^!~x", u"x"},
      {u"!G255¤a!P12¤b!FArial¤c!Pabc¤d!F¤e", u"abcde"},
      {u"!?! x!", u"!?! x!"},           // unknown code and trailing "!" are text
      {u"a !LTerm¤link!l b", u"a link b"},
      {u"See !LTerm¤here", u"See here"}, // a link never closed keeps its text
      {u"See !LTerm here", u"See !LTerm here"},
      {u"a¤hidden¤b", u"ab"},
      {u"Save &as|Long !Bpart!b\r\nnext", u"Save &as|Long part\r\nnext"},
      {u"!^abg!~abg", u"abgabg"},       // no conversion asked for
      {u"", u""},
  };
  for (const TCase& c : cases) EXPECT_EQ(MarkupToPlainText(c.Markup, false), c.Plain) << StringToUtf8(c.Markup);
}

TEST(MarkupPlainTest, SymbolConversion) {
  const TCase cases[] = {
      {u"!^abg!~abg", u"αβγabg"},
      {u"!^a!_a", u"αa"},
      {u"!^@!B*!b\r\n", u"\u2248*\r\n"},            // codes inside Symbol mode keep it on; CR LF stays
      {u"!^\u0461", u"α"},                           // only the low 8 bits count
      {u"x!^!C1¤m", u"xµ"},
      {u"!^\u00C8'", u"U\u044D"},                  // look-alikes that ordinary fonts have
  };
  for (const TCase& c : cases) EXPECT_EQ(MarkupToPlainText(c.Markup, true), c.Plain) << StringToUtf8(c.Markup);
}

TEST(MarkupPlainTest, RemoveMarkupLinks) {
  const TCase cases[] = {
      {u"Search from the !LTerm_Karetka¤caret!l position.", u"Search from the caret position."},
      {u"a¤hidden¤b", u"ab"},
      {u"a¤¤b", u"a¤¤b"},
      {u"end¤", u"end¤"},
      {u"a¤only", u"aonly"},
      {u"a¤1¤b¤2¤c¤3¤d¤4¤e", u"abcd¤4¤e"},          // at most three hidden sections
      {u"x!l !LA¤a!l !LB¤b!l", u"x!l a b"},          // "!l" before any link is not a link end
      {u"!LA¤a !LB¤b!l!l c", u"a b c"},
      {u"See !LTerm here", u"See !LTerm here"},      // no "¤": not a link, nothing lost
      {u"See !LTerm¤here", u"See here"},
      {u"!!LTerm!l", u"!!LTerm!l"},                  // escaped "!" is not a link
      {u"!Bbold!b !LT¤t!l!", u"!Bbold!b t!"},
  };
  for (const TCase& c : cases) EXPECT_EQ(RemoveMarkupLinks(c.Markup), c.Plain) << StringToUtf8(c.Markup);
}
