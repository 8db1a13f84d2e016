/*
 * Tests the published property system. Each class's registered property list holds its ancestors'
 * properties first. Values are set and read as text by dotted path through SetPropText and
 * GetPropText, and typed setters check their ranges. Published properties are copied between
 * objects of one class, and by name between other classes through text. Floats round-trip through
 * text exactly. The Module fixture gives a named root with two named fields, so component
 * references such as "B" or "Mod.B" and handler names such as "FieldChange" resolve against it.
 */
#include "platform/classes/PropertyAccess.h"

#include "support/TestComponents.h"
#include "platform/classes/PropertyRegistry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kv;
using namespace kv::test;

namespace {

// Publishes more than its ancestor and changes the default of an inherited property.
class TWideField : public TTestField {
  KV_CLASS(TWideField, TTestField)
 public:
  // Setting MaxLength to 255 here matches the redeclared default below, so a new TWideField is at
  // its default under its own list but not under TTestField's, whose default differs.
  explicit TWideField(TComponent* owner) : TTestField(owner) { MaxLength = 255; }
  int32_t Decimals = 2;
};
KV_REGISTER(TWideField) {
  P.Integer(u"Decimals", &TWideField::Decimals).Default(2);
  // Redeclaring an inherited property keeps its place in the list; only Decimals is appended, as
  // the first test expects.
  P.Integer(u"MaxLength", &TWideField::MaxLength).Default(255);
}

// Collects the property names in the list's own order, so tests can compare order as well as
// content.
std::vector<String> Names(const TPropList& list) {
  std::vector<String> out;
  for (const TPropInfo* p : list.Properties()) out.push_back(p->Name());
  return out;
}

// Root owns A and B and frees them. Their names are what texts like "B" and "Mod.B" refer to.
struct Module {
  TTestModule Root;
  TTestField* A;
  TTestField* B;
  Module() {
    Root.SetName(u"Mod");
    A = new TTestField(&Root);
    A->SetName(u"A");
    B = new TTestField(&Root);
    B->SetName(u"B");
  }
};

}  // namespace

TEST(PropertyTest, ClassesSeeTheirAncestorsPropertiesFirst) {
  const TPropList& base = GetPropList(TTestField::StaticClass());
  const TPropList& wide = GetPropList(TWideField::StaticClass());
  std::vector<String> expected = Names(base);
  expected.push_back(u"Decimals");
  EXPECT_EQ(Names(wide), expected);
  EXPECT_EQ(expected.front(), u"Tag");  // from TComponent
  // The redeclared MaxLength keeps its place and has its own default.
  TWideField field(nullptr);
  // Find matches names without case. The redeclared default of 255 applies only through the
  // TWideField list.
  EXPECT_TRUE(wide.Find(u"maxlength")->IsDefault(field));
  EXPECT_FALSE(base.Find(u"MaxLength")->IsDefault(field));
  EXPECT_EQ(wide.Find(u"NoSuchThing"), nullptr);
}

TEST(PropertyTest, ValuesAsTextByPath) {
  Module m;
  struct Case {
    const char16_t* Path;
    const char16_t* Text;
    const char16_t* ReadBack;  // nullptr: the same text
  };
  // Read-backs show the normal forms. Enum names match without case and come back in their
  // declared spelling. Sets come back in declared order without blanks, and an empty text gives
  // "[]". A colour of 255 reads back as its name clRed, while 12345 has none. "Mod.B" comes back
  // relative as "B", and "nil" comes back as an empty text.
  const Case cases[] = {
      {u"Caption", u" Name, 'quoted' ", nullptr},
      {u"MaxLength", u"-12", nullptr},
      {u"Visible", u"false", u"False"},
      {u"Alignment", u"TACENTER", u"taCenter"},
      {u"Options", u"[fsUnderline, fsBold]", u"[fsBold,fsUnderline]"},
      {u"Options", u"", u"[]"},
      {u"Scale", u"0.1", nullptr},
      {u"Scale", u"-1e300", u"-1e+300"},
      {u"BigId", u"-9223372036854775808", nullptr},
      {u"Font.Name", u"Arial", nullptr},
      {u"font.style", u"[fsItalic]", nullptr},
      {u"Font.Color", u"255", u"clRed"},
      {u"Font.Color", u"clDefault", nullptr},
      {u"Font.Color", u"12345", nullptr},
      {u"SourceField", u"B", nullptr},
      {u"SourceField", u"Mod.B", u"B"},
      {u"SourceField", u"nil", u""},
      {u"OnChange", u"FieldChange", nullptr},
      {u"OnChange", u"", u""},
  };
  // All cases act on A, so a later case for a path overwrites the value an earlier one left.
  for (const Case& c : cases) {
    SetPropText(*m.A, c.Path, c.Text);
    EXPECT_EQ(GetPropText(*m.A, c.Path), c.ReadBack ? c.ReadBack : c.Text) << StringToUtf8(c.Path);
  }
  // The last case cleared OnChange, so it is bound again. The handler is found on Root by name,
  // and Root logs the handler name with the sender's name.
  SetPropText(*m.A, u"OnChange", u"FieldChange");
  m.A->OnChange(m.A);
  EXPECT_EQ(m.Root.Calls, std::vector<String>{u"FieldChange:A"});
}

TEST(PropertyTest, BadTextsAndPathsAreRefused) {
  Module m;
  // Causes of refusal: trailing letters, one past the int32 maximum, a comma instead of a point, a
  // root of the wrong class for SourceField, and paths that go through a non-object property or
  // name an unknown sub-property.
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"MaxLength", u"12x"},        {u"MaxLength", u"2147483648"}, {u"Visible", u"yes"},
      {u"Alignment", u"taJustify"},  {u"Options", u"[fsBold,fsNone]"}, {u"Scale", u"1,5"},
      {u"Scale", u"nan"},            {u"SourceField", u"Nobody"},  {u"SourceField", u"Mod"},  // the wrong class
      {u"OnChange", u"FieldValidate"},  // a handler of another type
      {u"OnChange", u"NoHandler"},   {u"Font", u"x"},              {u"Nothing", u"1"},
      {u"Caption.Length", u"1"},     {u"Font.Nothing", u"1"},
  };
  for (const auto& [path, text] : cases) EXPECT_THROW(SetPropText(*m.A, path, text), EPropertyError) << StringToUtf8(path);
  // Every refused text left its property at its starting value; nothing was partly applied.
  EXPECT_EQ(m.A->MaxLength, 0);
  EXPECT_EQ(m.A->SourceField(), nullptr);
  EXPECT_FALSE(m.A->OnChange);
  // Lines is published but has no text form, so reading it as text throws.
  EXPECT_THROW(GetPropText(*m.A, u"Lines"), EPropertyError);
}

TEST(PropertyTest, TypedSettersCheckTheirValues) {
  TTestField f(nullptr);
  const TPropList& props = GetPropList(f);
  EXPECT_THROW(props.Find(u"Alignment")->SetOrd(f, 3), EPropertyError);
  // Set ordinals are bit masks: 0b1010 sets bits 1 and 3, giving fsItalic and fsStrikeOut, and 16
  // holds a bit with no member.
  EXPECT_THROW(props.Find(u"Options")->SetOrd(f, 16), EPropertyError);
  EXPECT_THROW(props.Find(u"Visible")->SetOrd(f, 2), EPropertyError);
  // SetOrd on a string property and GetStr on an object property are refused whatever the value.
  EXPECT_THROW(props.Find(u"Caption")->SetOrd(f, 1), EPropertyError);
  EXPECT_THROW(props.Find(u"Font")->GetStr(f), EPropertyError);
  props.Find(u"Options")->SetOrd(f, 0b1010);
  EXPECT_EQ(f.Options, (TTestStyles{fsItalic, fsStrikeOut}));
}

TEST(PropertyTest, CopyByNameTakesEveryPublishedProperty) {
  Module m;
  TTestField& src = *m.A;
  src.Caption = u"Source";
  src.MaxLength = 42;
  src.Alignment = taCenter;
  src.Options = {fsBold};
  // 0.1 + 0.2 is not exactly 0.3, so the exact comparison below shows that the double is copied
  // without rounding.
  src.Scale = 0.1 + 0.2;
  src.BigId = INT64_MAX;
  src.Font()->Style = {fsItalic};
  src.Font()->Name = u"Arial";
  src.Lines()->Add(u"line");
  static_cast<TTestColumn*>(src.Columns()->Add())->Caption = u"col";
  src.SetSourceField(m.B);
  SetPropText(src, u"OnChange", u"FieldChange");

  // Owned by Root and named C, so the copied handler logs "FieldChange:C".
  auto* dest = new TTestField(&m.Root);
  dest->SetName(u"C");
  CopyPublishedProperties(src, *dest);
  EXPECT_EQ(dest->Caption, u"Source");
  EXPECT_EQ(dest->MaxLength, 42);
  EXPECT_EQ(dest->Alignment, taCenter);
  EXPECT_EQ(dest->Options, TTestStyles{fsBold});
  EXPECT_EQ(dest->Scale, 0.1 + 0.2);
  EXPECT_EQ(dest->BigId, INT64_MAX);
  EXPECT_EQ(dest->Font()->Name, u"Arial");
  EXPECT_NE(dest->Font(), src.Font());  // owned objects are copied, not shared
  // Lines text ends every line with "\r\n".
  EXPECT_EQ(dest->Lines()->Text(), u"line\r\n");
  EXPECT_EQ(dest->Columns()->ItemAs<TTestColumn>(0)->Caption, u"col");
  EXPECT_EQ(dest->SourceField(), m.B);
  // The event is copied as a handler bound to the same method of the root, not to src.
  EXPECT_EQ(GetPropText(*dest, u"OnChange"), u"FieldChange");
  dest->OnChange(dest);
  EXPECT_EQ(m.Root.Calls, std::vector<String>{u"FieldChange:C"});
}

TEST(PropertyTest, CopyByNameBetweenOtherClassesGoesThroughText) {
  TTestField src(nullptr);
  TTestOtherField dest(nullptr);
  src.MaxLength = 42;
  src.Alignment = taRight;
  src.Scale = 2.5;
  // TTestOtherField holds MaxLength and Alignment as strings, so the value passes as text ("42",
  // "taRight"). The name is matched without case.
  EXPECT_TRUE(CopyPropertyByName(src, dest, u"MaxLength"));
  EXPECT_TRUE(CopyPropertyByName(src, dest, u"alignment"));
  EXPECT_EQ(dest.MaxLength, u"42");
  EXPECT_EQ(dest.Alignment, u"taRight");
  // Scale reaches dest as the text "2.5", which its integer property refuses, and dest keeps 0.
  EXPECT_THROW(CopyPropertyByName(src, dest, u"Scale"), EPropertyError);  // 2.5 is no integer
  EXPECT_EQ(dest.Scale, 0);
  EXPECT_FALSE(CopyPropertyByName(src, dest, u"ReadOnly"));  // only dest has it
  EXPECT_FALSE(CopyPropertyByName(src, dest, u"Caption"));   // only src has it
  // The other way: texts that fit are taken, others are refused.
  dest.MaxLength = u"7";
  // Going back, "7" parses into the integer. "seven" throws and leaves the earlier 7.
  EXPECT_TRUE(CopyPropertyByName(dest, src, u"MaxLength"));
  EXPECT_EQ(src.MaxLength, 7);
  dest.MaxLength = u"seven";
  EXPECT_THROW(CopyPropertyByName(dest, src, u"MaxLength"), EPropertyError);
  EXPECT_EQ(src.MaxLength, 7);
}

TEST(PropertyTest, FloatTextReadsBackExactly) {
  // 0.1 and 1/3 have no exact binary form, -2.5e-308 lies near the smallest normal double, and
  // 123456789012345678 is past the range where every integer is exact. -0.0 compares equal to 0.0,
  // hence the separate sign check.
  for (double v : {0.1, 1.0 / 3.0, -2.5e-308, 1e21, 123456789012345678.0, 0.0, -0.0}) {
    double back = 1;
    ASSERT_TRUE(TextToDouble(FloatToText(v), back)) << v;
    EXPECT_EQ(back, v);
    EXPECT_EQ(std::signbit(back), std::signbit(v));
  }
  // Whole numbers keep a ".0" in their text.
  EXPECT_EQ(FloatToText(2.0), u"2.0");
  double v;
  // Refused: empty text, a lone sign or point, an exponent without digits, hex floats, "inf", two
  // points, a leading blank, and overflow to 1e999.
  for (const char16_t* bad : {u"", u"-", u".", u"1e", u"0x1p3", u"inf", u"1.5.2", u" 1", u"1e999"})
    EXPECT_FALSE(TextToDouble(bad, v)) << StringToUtf8(bad);
}
