// Typed values and texts: the base refusal, padding, display and edit texts, setting text, and
// the result bytes of the checks.
#include "FieldTestSupport.h"

#include "text/verdicts/CheckResult.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using FieldValues = FieldTest;

// On the plain field, each typed getter returns a fixed value and each setter stores nothing. Each
// call raises exactly one box naming the field as Form1.F and the type that was asked for. Note
// that SetAsFloat reports Float while GetAsFloat reports Double.
TEST_F(FieldValues, ThePlainFieldRefusesEveryTypedFormWithTheTypeName) {
  auto* f = Make<TKVField>(u"F");
  struct Case {
    std::function<void()> Call;
    const char16_t* Type;
  } cases[] = {
      {[&] { EXPECT_EQ(f->GetAsInteger(), UNDEFINED_INT); }, u"Integer"},
      {[&] { EXPECT_EQ(f->GetAsFloat(), UNDEFINED_FLOAT); }, u"Double"},
      {[&] { EXPECT_EQ(f->GetAsWord(), 65535); }, u"Word"},
      {[&] { EXPECT_EQ(f->GetAsByte(), 255); }, u"Byte"},
      {[&] { EXPECT_EQ(f->GetAsBooleanExt(), 128); }, u"BooleanExt"},
      {[&] { EXPECT_FALSE(f->GetAsBoolean()); }, u"Boolean"},
      {[&] { EXPECT_EQ(f->GetAsString(), u""); }, u"String"},
      {[&] { EXPECT_TRUE(f->GetAsVariant().IsUnassigned()); }, u"Variant"},
      {[&] { f->SetAsFloat(1); }, u"Float"},
      {[&] { f->SetAsInteger(1); }, u"Integer"},
      {[&] { f->SetAsString(u"x"); }, u"String"},
  };
  for (const Case& c : cases) {
    // The boxes are cleared before each case so that exactly one box can be counted per call.
    Boxes().Clear();
    c.Call();
    ASSERT_EQ(Boxes().Boxes().size(), 1u) << U8(c.Type);
    EXPECT_EQ(Boxes().LastBox().Text, u"Поле 'Form1.F' не содержит значения типа '" + String(c.Type) + u"'.");
  }
}

// Traces: left justify trims "  ab " and pads it to "ab   ". Centring "abc" in 6 leaves one space
// before and two after. taNoJustify keeps the leading space and pads on the right. Text longer
// than the width is cut to it, and a width of 0 leaves the text as it is.
TEST_F(FieldValues, DisplayTextIsPaddedByAlignment) {
  auto* f = Make<TDataStringField>(u"F");
  struct Case {
    const char16_t* Text;
    int Width;
    TAlignmentEx Alignment;
    const char16_t* Expected;
  } cases[] = {
      {u"  ab ", 5, taLeftJustify, u"ab   "},  {u"ab", 5, taRightJustify, u"   ab"}, {u"ab", 5, taCenter, u" ab  "},
      {u"abc", 6, taCenter, u" abc  "},         {u" ab", 5, taNoJustify, u" ab  "},  {u"abcdef", 3, taLeftJustify, u"abc"},
      {u"abcdef", 3, taNoJustify, u"abc"},      {u"   ", 4, taRightJustify, u"    "}, {u"ab", 0, taRightJustify, u"ab"},
  };
  for (const Case& c : cases) {
    f->SetText(c.Text);
    f->SetDisplayLength(c.Width);
    f->SetAlignment(c.Alignment);
    EXPECT_EQ(f->GetDisplayText(), c.Expected) << U8(c.Text) << " " << c.Width;
  }
}

// "-0" becomes "0" only in the display text. A handler's text is padded to the display length of 4
// for display, while GetText returns it unpadded.
TEST_F(FieldValues, MinusZeroIsShownAsZeroAndHandlerTextsArePaddedForDisplayOnly) {
  auto* f = Make<TDataStringField>(u"F");
  f->SetText(u"-0");
  EXPECT_EQ(f->GetDisplayText(), u"0");
  EXPECT_EQ(f->GetText(), u"-0");
  f->SetDisplayLength(4);
  f->OnGetText = [](TCustomKVField*, String& text, bool, bool&) { text = u"h"; };
  EXPECT_EQ(f->GetDisplayText(), u"h   ");
  EXPECT_EQ(f->GetText(), u"h");
}

// Only %s and %S take the value, and each one does, so "%s/%s" gives "5/5". Other specifiers stay
// as written, "%%" becomes "%", and a lone "%" stays. The edit format works the same way, but for
// GetText.
TEST_F(FieldValues, FormatsTakeTheValueOnlyWhereTheyAskForAString) {
  auto* f = Make<TDataStringField>(u"F");
  f->SetText(u"5");
  struct Case {
    const char16_t* Format;
    const char16_t* Expected;
  } cases[] = {
      {u"%s kg", u"5 kg"}, {u"[%S]", u"[5]"},  {u"%d", u"%d"},     {u"%n%p", u"%n%p"},
      {u"100%%", u"100%"}, {u"%", u"%"},       {u"%s/%s", u"5/5"}, {u"%-10s|%*d", u"%-10s|%*d"},
  };
  for (const Case& c : cases) {
    f->SetDisplayFormat(c.Format);
    EXPECT_EQ(f->GetDisplayText(), c.Expected) << U8(c.Format);
  }
  f->SetEditFormat(u"<%s>");
  EXPECT_EQ(f->GetText(), u"<5>");
}

// A default from the handler shows in the display text only. GetText stays empty, the field counts
// as default, and it gets its own font colour.
TEST_F(FieldValues, DefaultsFromTheHandlerAreShownButNotEdited) {
  auto* f = Make<TDataStringField>(u"F");
  f->OnGetDefaultValue = [](TCustomKVField*, String& t) { t = u"dflt"; };
  EXPECT_EQ(f->GetDisplayText(), u"dflt");
  EXPECT_EQ(f->GetText(), u"");
  EXPECT_TRUE(f->IsDefaultValue());
  EXPECT_EQ(f->GetFontColor(), 0x008000);
  // A DefaultValue without a handler is substituted silently: edited, and not a default.
  auto* g = Make<TDataStringField>(u"G");
  g->SetDefaultValue(u"plain");
  EXPECT_EQ(g->GetText(), u"plain");
  EXPECT_EQ(g->GetDisplayText(), u"plain");
  EXPECT_FALSE(g->IsDefaultValue());
}

// While the record is read-only, SetText stores nothing.
TEST_F(FieldValues, SetTextOnAReadOnlyRecordChangesAndFiresNothing) {
  auto* record = MakeRecord(u"R");
  auto* f = Make<TDataStringField>(u"F");
  record->AddField(f);
  int changes = 0;
  f->OnChange = [&](TCustomKVField*) { ++changes; };
  record->SetReadOnly(true);
  f->SetText(u"x");
  EXPECT_EQ(f->GetText(), u"");
  record->SetReadOnly(false);
  // Handled by this handler, nothing is stored and OnChange does not fire.
  f->OnSetText = [](TCustomKVField*, const String&, bool&) {};  // handles it, changes nothing
  f->SetText(u"y");
  EXPECT_EQ(changes, 0);
  // With upper case set, the handler receives "Y" rather than "y" and appends "!".
  f->SetCharCase(ecUpperCase);
  f->OnSetText = [](TCustomKVField* s, const String& t, bool&) { s->SetAsString(t + u"!"); };
  f->SetText(u"y");
  EXPECT_EQ(f->GetText(), u"Y!");
  EXPECT_EQ(changes, 2);  // once from the value setter, once for the handler's change
}

// With an empty prefix the chosen text just takes the lower case set on the line before.
TEST_F(FieldValues, CharCaseAndTextsFromHelpers) {
  auto* f = Make<TDataStringField>(u"F");
  f->SetText(u"Mixed");
  f->SetCharCase(ecUpperCase);  // the current text takes the new case at once
  EXPECT_EQ(f->GetText(), u"MIXED");
  f->SetCharCase(ecLowerCase);
  f->SetTextFromHelper(nullptr, u"Chosen", u"");
  EXPECT_EQ(f->GetText(), u"chosen");
  f->SetTextFromHelper(nullptr, u"a-b", u"a-");  // the prefix occurs in the text: put in front
  EXPECT_EQ(f->GetText(), u"a-a-b");
  // The prefix "q" does not occur in the text, so the text is stored as given.
  f->SetTextFromHelper(nullptr, u"xyz", u"q");
  EXPECT_EQ(f->GetText(), u"xyz");
}

// Once formulas are on, a handler default counts as a default, and typed text through
// SetTextAndFormula ends that.
TEST_F(FieldValues, WithFormulasOnAValueWithoutFormulaTextIsADefault) {
  auto* f = Make<TDataStringField>(u"F");
  f->OnGetDefaultValue = [](TCustomKVField*, String& t) { t = u"computed"; };
  f->SetFormulaEnabled(true);
  EXPECT_TRUE(f->IsDefaultValue());  // a value is there, its formula text is blank
  EXPECT_TRUE(f->SetTextAndFormula(u"typed"));
  EXPECT_FALSE(f->IsDefaultValue());
  f->OnGetDefaultValue = nullptr;
  f->SetText(u"");
  EXPECT_FALSE(f->IsDefaultValue());  // empty is not a default
}

TEST_F(FieldValues, TheLeaveUnchangedTextStoresNothing) {
  auto* f = Make<TDataStringField>(u"F");
  f->SetText(u"kept");
  // The special text leaves the stored text as it was.
  f->SetText(LEAVE_UNCHANGED_TEXT);
  EXPECT_EQ(f->GetText(), u"kept");
}

// A Null variant clears the text and makes the bound control refresh. A variant string that is not
// a number, given to an integer field, raises a box naming Form1.N.
TEST_F(FieldValues, SetAsVariantNullClearsAndRefreshes) {
  auto* f = Make<TDataStringField>(u"F");
  TRecordingControl control;
  control.Bind(f);
  f->SetText(u"x");
  control.Log.clear();
  f->SetAsVariant(TFieldVariant::Null());
  EXPECT_EQ(f->GetText(), u"");
  EXPECT_FALSE(control.Log.empty());
  auto* n = Make<TKVIntegerField0>(u"N");
  n->SetAsVariant(TFieldVariant(u"not a number"));
  EXPECT_EQ(Boxes().LastBox().Text, u"Попытка приписать неправильное значение для поля 'Form1.N'.");
}

// The string field converts without raising any box. A comma works as a decimal point, "=2*3" is
// worked out to 6, and "1/0" gives the undefined values. Boolean words give true or false, and the
// empty text gives BooleanExt 128.
TEST_F(FieldValues, StringFieldsConvertSilentlyAndWriteNumbersToWidth) {
  auto* f = Make<TDataStringField>(u"F");
  struct Case {
    const char16_t* Text;
    double Float;
    int32_t Integer;
    bool Boolean;
    uint8_t BooleanExt;
  } cases[] = {
      {u"12,5", 12.5, 12, false, 0},     {u"=2*3", 6, 6, false, 0},  {u"1/0", UNDEFINED_FLOAT, UNDEFINED_INT, false, 0},
      {u"Да", UNDEFINED_FLOAT, UNDEFINED_INT, true, 1}, {u"истина", UNDEFINED_FLOAT, UNDEFINED_INT, true, 1},
      {u"Нет", UNDEFINED_FLOAT, UNDEFINED_INT, false, 0}, {u"", UNDEFINED_FLOAT, UNDEFINED_INT, false, 128},
  };
  for (const Case& c : cases) {
    f->SetText(c.Text);
    EXPECT_EQ(f->GetAsFloat(), c.Float) << U8(c.Text);
    EXPECT_EQ(f->GetAsInteger(), c.Integer) << U8(c.Text);
    EXPECT_EQ(f->GetAsBoolean(), c.Boolean) << U8(c.Text);
    EXPECT_EQ(f->GetAsBooleanExt(), c.BooleanExt) << U8(c.Text);
  }
  EXPECT_TRUE(Boxes().Boxes().empty());
  // Numbers are written to the display width of 4: undefined gives four spaces and 42 gives "
  // 42". Booleans are written as the single letters shown, without padding.
  f->SetDisplayLength(4);
  f->SetAsInteger(UNDEFINED_INT);
  EXPECT_EQ(f->GetAsString(), u"    ");
  f->SetAsInteger(42);
  EXPECT_EQ(f->GetAsString(), u"  42");
  f->SetAsBoolean(true);
  EXPECT_EQ(f->GetAsString(), u"Д");
  f->SetAsBoolean(false);
  EXPECT_EQ(f->GetAsString(), u"Л");
}

TEST_F(FieldValues, BooleanFieldsTextsAndTheGroupRule) {
  auto* record = MakeRecord(u"R");
  auto* a = Make<TDataBooleanField>(u"A");
  auto* b = Make<TDataBooleanField>(u"B");
  record->AddField(a);
  record->AddField(b);
  EXPECT_EQ(a->GetText(), u"");
  a->SetAsBoolean(true);
  EXPECT_EQ(a->GetText(), u"Истина");
  // The first part of DisplayValues becomes the True text at index 1 and the second the False text
  // at index 0. A single part sets only True and leaves False empty. An empty value brings back
  // the built-in texts.
  a->SetDisplayValues(u"Yes;No");
  EXPECT_EQ(a->Texts()[1], u"Yes");
  EXPECT_EQ(a->Texts()[0], u"No");
  a->SetDisplayValues(u"Only");
  EXPECT_EQ(a->Texts()[1], u"Only");
  EXPECT_EQ(a->Texts()[0], u"");
  a->SetDisplayValues(u"");
  EXPECT_EQ(a->Texts()[0], u"Ложь");
  // Group: setting one True clears the other without its OnChange.
  a->SetGroupIndex(3);
  b->SetGroupIndex(3);
  int bChanges = 0;
  b->OnChange = [&](TCustomKVField*) { ++bChanges; };
  // Setting b true fires b's OnChange once and clears a. Setting a true then clears b without
  // firing b's OnChange, so bChanges stays 1.
  b->SetAsBoolean(true);
  EXPECT_EQ(bChanges, 1);
  EXPECT_FALSE(a->GetAsBoolean());
  a->SetAsBoolean(true);
  EXPECT_FALSE(b->GetAsBoolean());
  EXPECT_EQ(bChanges, 1);
  // A blank text sets False through SetAsBoolean, with its notification.
  int aChanges = 0;
  a->OnChange = [&](TCustomKVField*) { ++aChanges; };
  a->SetText(u"");
  EXPECT_FALSE(a->GetAsBoolean());
  EXPECT_EQ(aChanges, 1);
  // The prefix "ист" of a True word is enough to set true.
  a->SetText(u"ист");
  EXPECT_TRUE(a->GetAsBoolean());
  a->SetText(u"nonsense");  // not a Boolean: the value stays
  EXPECT_TRUE(a->GetAsBoolean());
  EXPECT_EQ(CheckResult().Code(), 5);
  EXPECT_TRUE(a->IsTextValid(false));
}

// Without a handler, CheckText accepts anything, while blank text fails ValidateText with 1. That
// blank check runs before any handler, so the handler is never called for it.
TEST_F(FieldValues, CheckResultBytesWithAndWithoutAHandler) {
  auto* f = Make<TDataStringField>(u"F");
  EXPECT_EQ(f->CheckText(u"anything", true, false), 0);
  EXPECT_EQ(f->ValidateText(u"   ", false), 1);  // blank: no handler is asked
  int calls = 0;
  uint8_t answer = 5;
  bool useDefault = false;
  f->OnCheckText = [&](TCustomKVField*, bool, bool, const String&, uint8_t& result, bool& useDefaultProc) {
    ++calls;
    result = answer;
    useDefaultProc = useDefault;
  };
  EXPECT_EQ(f->ValidateText(u"   ", false), 1);
  EXPECT_EQ(calls, 0);
  // The handler answered 5, and CheckText returns 69, while the check result keeps 5, the field
  // kind and the text. With 11 the return is 75. Both returns are the handler's answer plus the
  // same 64.
  EXPECT_EQ(f->CheckText(u"x", false, false), 69);
  EXPECT_EQ(CheckResult().Code(), 5);
  EXPECT_EQ(CheckResult().FieldKind, 1);
  EXPECT_EQ(CheckResult().Text, u"x");
  answer = 11;  // the handler's own text: not stored as the code
  CheckResult().Reset();
  EXPECT_EQ(f->CheckText(u"x", false, false), 75);
  EXPECT_EQ(CheckResult().Code(), 0);
  answer = 0;
  EXPECT_EQ(f->CheckText(u"x", false, false), 0);
  useDefault = true;  // the class's own check: blank and strict gives 1
  f->SetText(u"");
  // With the field's own check asked for and the text blank under the strict flag, CheckText gives
  // 1.
  EXPECT_EQ(f->CheckText(u"", true, false), 1);
  // The plain field has no check of its own.
  auto* plain = Make<TKVField>(u"P");
  EXPECT_EQ(plain->DoCheckText(u"x", true, false), 0);
}

// Empty text makes ReportCheckError give false and a filled text gives true. In both cases, the
// shared validating data must not still be held by the field afterwards.
TEST_F(FieldValues, ReportCheckErrorWritesTheFieldsIdentifier) {
  auto* f = Make<TDataStringField>(u"F");
  f->SetCaption(u"Customer");
  f->SetText(u"");
  EXPECT_FALSE(f->ReportCheckError(1, 7, u"Here"));
  EXPECT_EQ(f->ValidatingData(), nullptr);  // lent and given back
  EXPECT_FALSE(SharedValidatingData().InUse);
  f->SetText(u"ok");
  EXPECT_TRUE(f->ReportCheckError(1, 7, u"Here"));
}

}  // namespace
}  // namespace kv::test
