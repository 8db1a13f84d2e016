/*
 * Checks how TCheckResult turns a code, a field kind and its text fields into a user message, and
 * how its base TParamsObject builds messages from a template and typed parameter lists. Each
 * fixture test uses its own TCheckResult, with the separator forced to '.' and messages switched
 * off, so the expected texts are fixed. Only the guard test touches the shared CheckResult()
 * object, and it returns that object to a neutral state at the end. Calls follow the order the
 * class needs: set the code first, because a different code resets the fields, then fill Caption,
 * Text and the rest, then call GetMessage.
 */
#include "VerdictFixture.h"

#include "platform/rtl/Locale.h"
#include "text/verdicts/CheckResult.h"
#include "text/verdicts/ValueParse.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

class CheckResultTest : public ::testing::Test {
 protected:
  // CustomText survives both Reset and SetCode(0), as ResetAndCodeRules shows, so it is cleared
  // here rather than left to those calls.
  void SetUp() override { FResult.CustomText.clear(); }
  // Forces '.' for the fixture's lifetime, so the range message prints 12.5 on any platform
  // locale.
  kv::test::TSeparatorScope FDot{u'.'};
  TMessagesEnabledScope FSilent{false};
  TCheckResult FResult;
};

// The message of each code, without and with a caption, in the product's exact texts.
TEST_F(CheckResultTest, MessageTable) {
  // An empty caption selects the wording without a field name, and an empty expected text means
  // the code has no message of its own (2, 12 and 127 here). With a caption, quoted values are
  // wrapped in the !B..!b markup. The exception is the list wording, which puts the caption inside
  // plain quotes.
  struct Case {
    int code;
    int kind;
    const char16_t* caption;
    const char16_t* expected;
  } cases[] = {
      {1, 1, u"", u"Поле не может остаться незаполненным."},
      {1, 1, u"Имя", u"Поле '!BИмя!_!b' не может остаться незаполненным."},
      {1, 11, u"", u"Поле не может остаться незаполненным."},
      {1, 6, u"", u"В поле задано неправильное логическое значение."},
      {1, 6, u"Флаг", u"В поле '!BФлаг!_!b' задано неправильное логическое значение."},
      {1, 8, u"", u"В поле не задан символ."},
      {1, 9, u"С", u"В поле '!BС!_!b' не задан символ."},
      {1, 7, u"", u"В поле задано неправильное числовое значение."},
      {1, 7, u"Цена", u"В поле '!BЦена!_!b' задано неправильное числовое значение."},
      {4, 0, u"", u"Введенный текст 'q%d' не является правильным символом."},
      {4, 0, u"С", u"Заданный в поле '!BС!_!b' текст '!Bq%d!b' является неправильным символом."},
      {5, 0, u"", u"В поле задано неправильное значение 'q%d'."},
      {5, 1, u"Имя", u"В поле '!BИмя!_!b' задано неправильное значение '!Bq%d!b'."},
      {5, 6, u"", u"Введенный текст 'q%d' не является логической величиной"},
      {5, 6, u"Флаг", u"Заданный в поле '!BФлаг!_!b' текст '!Bq%d!b' не является логическим значением"},
      {5, 8, u"", u"Введенный текст 'q%d' не является правильным символом."},
      {5, 11, u"", u"Введеный текст 'q%d' не содержится в перечне текстов, связанных с полем."},
      {5, 11, u"Вид", u"Заданный текст '!Bq%d!b' не содержится в списке текстов, связанных с полем 'Вид!_'."},
      {5, 7, u"", u"Заданное выражение 'q%d' не является числом."},
      {5, 7, u"Цена", u"Заданное в поле '!BЦена!_!b' выражение '!Bq%d!b' не является числом."},
      {7, 0, u"", u"В выражении задан несуществующий символ переменной 'x1'."},
      {7, 0, u"Ф", u"В выражении в поле '!BФ!_!b' указан несуществующий символ переменной  'x1'."},
      {8, 0, u"", u"Деление на 0%"},
      {8, 0, u"Цена", u"Поле '!BЦена!_!b': Деление на 0%"},
      {9, 0, u"", u"В выражении переменная с символом 'x1' не имеет нужного значения."},
      {9, 0, u"Ф", u"В выражении в поле '!BФ!_!b' переменная с символом '!Bx1!b' не имеет нужного значения."},
      {10, 0, u"", u"Введеный текст 'q%d' не содержится в перечне текстов, связанных с полем."},
      {10, 0, u"Вид", u"Заданный текст '!Bq%d!b' не содержится в списке текстов, связанных с полем 'Вид!_'."},
      {13, 0, u"", u"Заданный текст '!Bq%d!b' не является датой"},
      {13, 0, u"Д", u"Заданный в поле '!BД!_!b' текст '!Bq%d!b' не является датой"},
      {2, 0, u"Имя", u""},
      {12, 0, u"", u""},
      {127, 0, u"", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.expected));
    // The code is set before the other fields: a different code resets them, so filling them first
    // would lose them.
    FResult.SetMessageId(c.code);
    FResult.FieldKind = static_cast<uint8_t>(c.kind);
    FResult.Caption = c.caption;
    FResult.Text = u"q%d";  // user text is never read as a template
    // Symbol is the text that codes 7 and 9 quote. Message is what code 8 prints as it stands,
    // with a 'Field ...:' prefix when a caption is set. Its trailing '%' shows it is not expanded
    // as a template either.
    FResult.Symbol = u"x1";
    FResult.Message = u"Деление на 0%";
    EXPECT_EQ(FResult.GetMessage(), c.expected);
    // Needed between rows because SetMessageId with the code already set keeps all the fields, so
    // consecutive rows with the same code would otherwise share state.
    FResult.Reset();
  }
}

TEST_F(CheckResultTest, RangeCustomTextAndStringCodes) {
  // Code 6 builds its text from Value, MinValue and MaxValue.
  FResult.SetMessageId(6);
  FResult.Value = 12.5;
  FResult.MinValue = 0;
  FResult.MaxValue = 10;
  // Units follow the upper limit after a space, so empty Units leave the stray space before the
  // period, as in "10 .".
  EXPECT_EQ(FResult.GetMessage(), u"В поле задано число 12.5, которое не входит в допускаемый диапазон 0 .. 10 .");
  FResult.Units = u"мм";
  FResult.Caption = u"Длина";
  EXPECT_EQ(FResult.GetMessage(),
            u"В поле '!BДлина!_!b' задано число 12.5, которое не входит в допускаемый диапазон 0 .. 10 мм.");

  FResult.Reset();
  // CustomText is appended after a space to the caption-less code 5 message.
  FResult.CustomText = u"Введите 5%.";
  FResult.SetMessageId(5);
  FResult.FieldKind = 0;
  FResult.Text = u"7";
  EXPECT_EQ(FResult.GetMessage(), u"В поле задано неправильное значение '7'. Введите 5%.");
  FResult.Caption = u"Имя";  // the caption variant shows no custom text
  EXPECT_EQ(FResult.GetMessage(), u"В поле '!BИмя!_!b' задано неправильное значение '!B7!b'.");
  // The code change resets the fields, but CustomText survives it and becomes the whole code 11
  // message.
  FResult.SetMessageId(11);
  EXPECT_EQ(FResult.GetMessage(), u"Введите 5%.");

  // 128 and above: a string-table number composed with the parameters.
  FResult.SetMessageId(2771);
  // The one added string fills the template's parameter and gets the !B..!b markup that every
  // filled parameter gets.
  FResult.AddString(u"abc");
  EXPECT_EQ(FResult.GetMessage(),
            u"Введенная величина '!Babc!b' не является числом или не входит в допускаемый диапазон.");
}

TEST_F(CheckResultTest, ResetAndCodeRules) {
  FResult.CustomText = u"свой";
  // The return value follows ErrorSeen. It is true here after a nonzero code. For the fresh object
  // at the end, SetCode(0) returns false and ErrorSeen stays false.
  EXPECT_TRUE(FResult.SetCode(5));
  FResult.Text = u"abc";
  FResult.Caption = u"Имя";
  FResult.AddString(u"p");
  FResult.RetryWithCurrentText = true;
  // The same code again changes nothing but the retry flag stays.
  FResult.SetMessageId(5);
  EXPECT_EQ(FResult.Text, u"abc");
  EXPECT_TRUE(FResult.RetryWithCurrentText);
  // Another code resets first.
  FResult.SetMessageId(8);
  EXPECT_EQ(FResult.Code(), 8);
  EXPECT_EQ(FResult.Text, u"");
  EXPECT_EQ(FResult.Caption, u"");
  EXPECT_EQ(FResult.StringCount(), 0);
  EXPECT_FALSE(FResult.RetryWithCurrentText);
  // Code 0 resets; ErrorSeen and CustomText stay.
  FResult.Value = 3;
  // Code 0 still returns true because ErrorSeen, once set, outlives resets.
  EXPECT_TRUE(FResult.SetCode(0));
  EXPECT_EQ(FResult.Code(), 0);
  // Reset returns Value to the UNDEFINED_FLOAT sentinel.
  EXPECT_EQ(FResult.Value, UNDEFINED_FLOAT);
  EXPECT_TRUE(FResult.ErrorSeen);
  EXPECT_EQ(FResult.CustomText, u"свой");
  // With code 0, Reset leaves the fields a caller filled before setting the code.
  FResult.Caption = u"Имя";
  FResult.RetryWithCurrentText = true;
  // Caption survives this Reset because the code is 0, while the retry flag is cleared in every
  // case.
  FResult.Reset();
  EXPECT_EQ(FResult.Caption, u"Имя");
  EXPECT_FALSE(FResult.RetryWithCurrentText);

  TCheckResult fresh;
  EXPECT_FALSE(fresh.SetCode(0));
  EXPECT_FALSE(fresh.ErrorSeen);
}

TEST_F(CheckResultTest, AssignToCopiesCheckFieldsOnly) {
  FResult.SetMessageId(6);
  FResult.Value = 4;
  FResult.Caption = u"Имя";
  FResult.MessageLevel = 3;
  FResult.CustomText = u"свой";
  FResult.SecondMessageId = 2733;
  FResult.AddString(u"p");

  std::unique_ptr<TParamsObject> copy;
  // The null target is given a new TCheckResult. Only the check fields travel with it, so
  // CustomText, SecondMessageId and the string list arrive empty while ErrorSeen comes across set.
  FResult.AssignTo(copy);
  auto* result = dynamic_cast<TCheckResult*>(copy.get());
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->Code(), 6);
  EXPECT_EQ(result->Value, 4);
  EXPECT_EQ(result->Caption, u"Имя");
  EXPECT_EQ(result->MessageLevel, 3);
  EXPECT_TRUE(result->ErrorSeen);
  EXPECT_EQ(result->CustomText, u"");
  EXPECT_EQ(result->SecondMessageId, 0);
  EXPECT_EQ(result->StringCount(), 0);

  // A plain parameter object receives the code and nothing it has no room for.
  std::unique_ptr<TParamsObject> plain = std::make_unique<TParamsObject>();
  plain->AddString(u"kept");
  // A plain TParamsObject target keeps its own list ("kept") and takes only MessageId. This
  // differs from TParamsObject::AssignTo below, which clears the target first.
  FResult.AssignTo(plain);
  EXPECT_EQ(plain->MessageId, 6);
  EXPECT_EQ(plain->GetString(0), u"kept");
}

TEST_F(CheckResultTest, GuardRestoresEverything) {
  // This is the object the value readers write to. ParseFloatText("1/0") inside the block
  // overwrites it with code 8.
  TCheckResult& shared = CheckResult();
  shared.Reset();
  shared.SetMessageId(5);
  shared.Text = u"abc";
  shared.CustomText = u"свой";
  shared.AddString(u"p");
  shared.AddFloat(1.5);
  shared.SecondMessageId = 2733;
  {
    // The guard takes a snapshot when it is built and writes back every field when it goes out of
    // scope. That includes the parameter lists, CustomText and SecondMessageId, which AssignTo
    // would not carry.
    TCheckResultGuard guard;
    double v;
    ParseFloatText(u"1/0", v);
    shared.CustomText = u"другой";
    shared.SecondMessageId = 0;
    EXPECT_EQ(shared.Code(), 8);
  }
  EXPECT_EQ(shared.Code(), 5);
  EXPECT_EQ(shared.Text, u"abc");
  EXPECT_EQ(shared.CustomText, u"свой");
  EXPECT_EQ(shared.GetString(0), u"p");
  EXPECT_EQ(shared.GetFloat(0), 1.5);
  EXPECT_EQ(shared.SecondMessageId, 2733);
  // Leaves the shared object neutral for later tests. CustomText needs its own clear because Reset
  // keeps it.
  shared.Reset();
  shared.CustomText.clear();
}

String ItemName(int32_t id) { return u"Item" + IntToStr(id); }

// Composition of a parameter message: codes, groups, running indexes, and the second message.
TEST(ParamsObjectTest, Composition) {
  kv::test::TSeparatorScope dot(u'.');
  // The first string is the template that MessageId 12 uses. The remaining strings feed %S,
  // integers feed %D and floats feed %F/%G. Integers and floats share one running index: in "%D
  // %F", %D takes index 0 (the integer 5) and %F takes index 1 (the float 3.5), which prints
  // rounded as "4". Undefined %D prints as empty bold markup, while undefined %G prints nothing at
  // all. Unknown directives and a bare width such as "%5 " stay literal.
  struct Case {
    std::vector<String> strings;
    std::vector<int32_t> integers;
    std::vector<double> floats;
    const char16_t* expected;
  } cases[] = {
      {{u"Value %S of %D", u"x"}, {5}, {}, u"Value !Bx!b of !B5!b"},
      {{u"%S|%s|%S", u"a"}, {}, {}, u"!Ba!b|!B!b|!B!b"},  // strings run out: empty
      {{u"%D|%d"}, {UNDEFINED_INT, 7}, {}, u"!B!b|!B7!b"},
      {{u"%D %F"}, {5}, {1.5, 3.5}, u"!B5!b !B4!b"},       // integers and floats share one index
      {{u"[%8.2F][%F6.1][%.1F.]"}, {}, {3.14159, 2.25, 0.5}, u"[!B    3.14!b][!B   2.2!b][!B0.5!b.]"},
      {{u"%5D"}, {42}, {}, u"!B   42!b"},
      {{u"%G|%G|%g"}, {}, {UNDEFINED_FLOAT, 2.5, 1e20}, u"|!B2.5!b|!B1E20!b"},
      {{u"100%% %x %"}, {}, {}, u"100% %x %"},
      {{u"50%5 items"}, {}, {}, u"50%5 items"},
      {{u"A", u"B", u"C"}, {}, {}, u"A B C"},                // unused strings follow
  };
  // A fresh object per row, so no parameters carry over.
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.expected));
    TParamsObject p;
    p.MessageId = 12;
    for (const auto& s : c.strings) p.AddString(s);
    for (int32_t i : c.integers) p.AddInteger(i);
    for (double f : c.floats) p.AddFloat(f);
    EXPECT_EQ(p.GetMessage(), c.expected);
  }
}

TEST(ParamsObjectTest, ItemReferences) {
  TParamsObject p;
  p.MessageId = 12;
  p.AddString(u"%I %I %I %I");
  p.AddItemRef({7, 3, 4});
  p.AddItemRef({UNDEFINED_INT, -1, 9});
  p.AddItemRef({8, 2, UNDEFINED_INT});
  EXPECT_EQ(p.GetMessage(), u"!B[3/4]!b !B[/9]!b !B[2/]!b !B[/]!b");
  {
    // The scope installs ItemName only until it ends. After that the plain form returns.
    TItemNameProcScope names(ItemName);
    EXPECT_EQ(p.GetMessage(), u"!B[Item7 3/4]!b !B[/9]!b !B[Item8 2/]!b !B[/]!b");
  }
  EXPECT_EQ(p.GetMessage(), u"!B[3/4]!b !B[/9]!b !B[2/]!b !B[/]!b");

  TItemRef ref{1, 1, 1};
  // Index 3 is one past the three references: the call fails and zeroes ItemId, and a negative
  // index fails as well.
  EXPECT_FALSE(p.GetItemRef(3, ref));
  EXPECT_EQ(ref.ItemId, 0);
  EXPECT_FALSE(p.GetItemRef(-1, ref));
  EXPECT_TRUE(p.GetItemRef(2, ref));
  EXPECT_EQ(ref.ItemId, 8);
}

TEST(ParamsObjectTest, TemplatesIdsAndSecondMessage) {
  TParamsObject p;
  p.MessageId = 99999;  // no such entry
  // An unknown id gives a fallback text that carries the number.
  EXPECT_EQ(p.GetMessage(), u"Неизвестная ошибка №:99999");
  p.MessageId = -1;  // empty template: only the parameters
  p.AddString(u"one");
  // Unused parameters are appended after a space, so an empty template leaves a leading space.
  EXPECT_EQ(p.GetMessage(), u" one");
  p.MessageId = 2775;
  EXPECT_EQ(p.GetMessage(), u"Деление на нуль one");

  // With a second message, the unused strings follow only the second one; its parameters
  // are plain.
  TParamsObject q;
  q.MessageId = 12;
  q.SecondMessageId = 12;
  // Strings are consumed in order. 'Main %S' is the first template and 'p1' fills it in bold.
  // Under id 12, 'Second %S' becomes the second template and 'p2' fills it without markup. 'extra'
  // is appended at the end.
  for (const char16_t* s : {u"Main %S", u"p1", u"Second %S", u"p2", u"extra"}) q.AddString(s);
  EXPECT_EQ(q.GetMessage(), u"Main !Bp1!b Second p2 extra");
  // Id 2747 supplies its own template, so "Second %S", "p2" and "extra" are all left unused and
  // are appended.
  q.SecondMessageId = 2747;  // its own template, nothing to fill
  EXPECT_EQ(q.GetMessage(), u"Main !Bp1!b Неизвестная ошибка №: Second %S p2 extra");

  // Out-of-range getters return an empty string or the undefined sentinels instead of failing.
  EXPECT_EQ(q.GetString(9), u"");
  EXPECT_EQ(q.GetInteger(0), UNDEFINED_INT);
  EXPECT_EQ(q.GetFloat(0), UNDEFINED_FLOAT);

  // AssignTo clears the target and copies both ids and every list.
  std::unique_ptr<TParamsObject> copy = std::make_unique<TParamsObject>();
  copy->AddInteger(1);
  // This AssignTo clears the target first, so its integer 1 is gone, and then copies both ids and
  // the five strings.
  q.AssignTo(copy);
  EXPECT_EQ(copy->IntegerCount(), 0);
  EXPECT_EQ(copy->StringCount(), 5);
  EXPECT_EQ(copy->GetMessage(), q.GetMessage());
}

}  // namespace
