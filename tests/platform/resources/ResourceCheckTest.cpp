// The resource checker and the normal form, on small resources naming the test classes.
#include "platform/classes/PropertyRegistry.h"
#include "platform/resources/ComponentResource.h"
#include "platform/resources/ResourceCheck.h"
#include "platform/resources/ResourceError.h"

#include "support/TempDir.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kv;
using namespace kv::test;

namespace {

// A component whose constructor fails, as one needing a window would without an application.
class TFailingPart : public TComponent {
  KV_CLASS(TFailingPart, TComponent)
 public:
  // The checker must catch a constructor's exception and report it with the class name, as "cannot
  // create a TFailingPart: no window here".
  explicit TFailingPart(TComponent* owner) : TComponent(owner) { throw EComponentError(u"no window here"); }
};
// The empty registration body is enough for the checker to find the class by name; without it the
// case below would report "unknown class" instead.
KV_REGISTER(TFailingPart) {}

class ResourceCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs before each test so that the class names used in the resources resolve.
    RegisterTestClasses();
  }
};

String Field(const char16_t* body) {
  return String(u"object M: TTestModule\n  object F: TTestField\n") + body + u"\n  end\nend\n";
}

// The path is taken relative to KV_TEST_DATA_DIR and the file is read as UTF-8.
String ReadData(const char* name) {
  return Utf8ToString(TTempDir::ReadFile(Utf8ToString(std::string(KV_TEST_DATA_DIR "/") + name)));
}

// Each entry uses the "file:line:col: error: message" form, so whole reports compare and print as
// plain lists.
std::vector<String> Texts(const std::vector<TResDiagnostic>& diagnostics) {
  std::vector<String> out;
  for (const TResDiagnostic& d : diagnostics) out.push_back(d.Text());
  return out;
}

// Name labels the case in the trace; Line, Column and Message are the single diagnostic the case
// expects.
struct TCheckCase {
  const char* Name;
  String Text;
  int Line;
  int Column;
  const char16_t* Message;
};

}  // namespace

TEST_F(ResourceCheckTest, EachProblemIsReportedWithItsPlace) {
  // Each case holds exactly one fault. An unterminated string is reported at its opening quote
  // (3:15). 4294967296 is 2^32: it parses as an integer but does not fit MaxLength. Duplicate
  // names match regardless of case ("F" and "f"), even across nesting levels, and the error points
  // at the later one and gives the earlier one's line and column. A reference may name its
  // module's root (M), so only the class mismatch is reported.
  const TCheckCase cases[] = {
      {"syntax error", u"object M: TTestModule\n  object F: TTestField\n    Caption = 'abc", 3, 15,
       u"unterminated string"},
      {"unknown class", u"object M: TTestModule\n  object F: TNoSuch\n  end\nend", 2, 13,
       u"unknown class TNoSuch"},
      {"unknown root class", u"object M: TNoModule\nend", 1, 11, u"unknown class TNoModule"},
      {"class that is no component", u"object M: TTestModule\n  object F: TTestFont\n  end\nend", 2, 13,
       u"TTestFont is not a component class"},
      {"class whose constructor fails", u"object M: TTestModule\n  object F: TFailingPart\n  end\nend", 2, 13,
       u"cannot create a TFailingPart: no window here"},
      {"unknown property", Field(u"    Colour = 1"), 3, 5, u"unknown property Colour of TTestField"},
      {"unknown property of an owned object", Field(u"    Font.Colour = 1"), 3, 5,
       u"unknown property Colour of TTestFont"},
      {"path through a value", Field(u"    Caption.Size = 1"), 3, 5,
       u"Caption is not an object property of TTestField"},
      {"string for integer", Field(u"    MaxLength = 'ten'"), 3, 17,
       u"integer expected for MaxLength but string found"},
      {"integer beyond 32 bits", Field(u"    MaxLength = 4294967296"), 3, 17,
       u"integer out of range for MaxLength"},
      {"identifier for integer", Field(u"    MaxLength = ten"), 3, 17,
       u"integer expected for MaxLength but identifier 'ten' found"},
      {"no colour name", Field(u"    Font.Color = clPurple"), 3, 18,
       u"clPurple is not a named value of Color"},
      {"float for 64-bit integer", Field(u"    BigId = 1.5"), 3, 13,
       u"integer expected for BigId but float found"},
      {"string for float", Field(u"    Scale = '1'"), 3, 13, u"number expected for Scale but string found"},
      {"number for Boolean", Field(u"    Visible = 1"), 3, 15,
       u"True or False expected for Visible but integer found"},
      {"unknown enumeration member", Field(u"    Alignment = taJustify"), 3, 17,
       u"taJustify is not a TTestAlign value"},
      {"enumeration as a string", Field(u"    Alignment = 'taLeft'"), 3, 17,
       u"TTestAlign value expected for Alignment but string found"},
      {"unknown set member", Field(u"    Options = [fsBold, fsNone]"), 3, 24,
       u"fsNone is not a TTestStyle value"},
      {"member for a set", Field(u"    Options = fsBold"), 3, 15,
       u"set expected for Options but identifier 'fsBold' found"},
      {"value for an object", Field(u"    Font = 'Arial'"), 3, 12,
       u"Font is an object: set its properties as Font.Name"},
      {"collection for a plain object", Field(u"    Font = <>"), 3, 12, u"Font is not a collection"},
      {"string for a handler", Field(u"    OnChange = 'FieldChange'"), 3, 16,
       u"handler name expected for OnChange but string found"},
      {"string for a reference", Field(u"    SourceField = 'F'"), 3, 19,
       u"component name expected for SourceField but string found"},
      {"text for binary data", Field(u"    Data = '00FF'"), 3, 12,
       u"binary data expected for Data but string found"},
      {"reference to nothing", Field(u"    SourceField = Nobody"), 3, 19,
       u"reference Nobody names no component"},
      {"reference into its own module", Field(u"    SourceField = M.Nobody"), 3, 19,
       u"reference M.Nobody names no component"},
      {"reference into a module not given", Field(u"    SourceField = Elsewhere.X"), 3, 19,
       u"reference Elsewhere.X names no component: no module Elsewhere among the resources checked"},
      {"reference of the wrong class", Field(u"    SourceField = M"), 3, 19,
       u"SourceField takes a TTestField but M is a TTestModule"},
      {"collection item property", Field(u"    Columns = <\n      item\n        Colour = 1\n      end>"), 5,
       9, u"unknown property Colour of TTestColumn"},
      {"collection item reference", Field(u"    Columns = <\n      item\n        Field = Gone\n      end>"),
       5, 17, u"reference Gone names no component"},
      {"duplicate name",
       u"object M: TTestModule\n  object F: TTestField\n  end\n  object f: TTestRecord\n  end\nend", 4, 3,
       u"duplicate component name f (also at 2:3)"},
      {"duplicate name in a nested object",
       u"object M: TTestModule\n  object R: TTestRecord\n    object F: TTestField\n    end\n  end\n"
       u"  object F: TTestField\n  end\nend",
       6, 3, u"duplicate component name F (also at 3:5)"},
  };
  for (const TCheckCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Files are given as pairs of a file name and its text; the name only labels the diagnostics.
    const std::vector<TResDiagnostic> found = CheckResources({{u"bad.kvr", c.Text}});
    // ASSERT, so indexing found[0] below is only reached with one entry; a wrong count prints
    // everything found.
    ASSERT_EQ(found.size(), 1u) << ::testing::PrintToString(Texts(found));
    EXPECT_EQ(found[0].FileName, u"bad.kvr");
    EXPECT_EQ(found[0].Pos.Line, c.Line);
    EXPECT_EQ(found[0].Pos.Column, c.Column);
    EXPECT_EQ(found[0].Message, c.Message);
  }
}

// Lower-case or upper-case spellings such as false, TARIGHT and CLRED are accepted, as are
// $7FFFFFFF as the largest 32-bit value, INT64_MIN for BigId, an integer for a float and nil for a
// reference. LookUp = L names a sibling declared after F, so references resolve against the whole
// module and not only what came before. Field's closing "end" lines close L.
TEST_F(ResourceCheckTest, ValuesTheLoaderTakesAreClean) {
  // Every kind of value in a form the loader accepts, including the spellings it forgives.
  const String text = Field(
      u"    Caption = 'a' + #13\n    MaxLength = $7FFFFFFF\n    Visible = false\n    Alignment = TARIGHT\n"
      u"    Options = []\n    Scale = 2\n    BigId = -9223372036854775808\n    Font.Color = CLRED\n"
      u"    Lines.Strings = ('x' 'y')\n    Columns = <>\n    SourceField = nil\n    LookUp = L\n"
      u"    OnChange = AnyHandler\n    Data = {}\n"
      u"  end\n  object L: TTestLookUp\n    Items = ('Tak' 1 True)");
  EXPECT_EQ(Texts(CheckResources({{u"good.kvr", text}})), std::vector<String>());
}

// Within a file, diagnostics come in position order, and files come in the order given. Caption =
// 1 under the unknown class TNoRecord draws no error, but its known child F is still checked. The
// second file's syntax error is reported even though the first file has errors.
TEST_F(ResourceCheckTest, ReportsEveryProblemInPositionOrderAndGoesOnAfterThem) {
  // An unknown class does not stop the check of its children; a broken file does not stop the others.
  const String first =
      u"object M: TTestModule\n"
      u"  Tag = 'late'\n"
      u"  object R: TNoRecord\n"
      u"    Caption = 1\n"
      u"    object F: TTestField\n"
      u"      Visible = Yes\n"
      u"      MaxLength = 'x'\n"
      u"    end\n"
      u"  end\n"
      u"end\n";
  const String second = u"object N: TTestModule\n  Tag = $\nend\n";
  EXPECT_EQ(Texts(CheckResources({{u"a.kvr", first}, {u"b.kvr", second}})),
            (std::vector<String>{
                u"a.kvr:2:9: error: integer expected for Tag but string found",
                u"a.kvr:3:13: error: unknown class TNoRecord",
                u"a.kvr:6:17: error: True or False expected for Visible but identifier 'Yes' found",
                u"a.kvr:7:19: error: integer expected for MaxLength but string found",
                u"b.kvr:2:9: error: hexadecimal digits expected after '$'",
            }));
}

TEST_F(ResourceCheckTest, ModulesCheckedTogetherSeeEachOther) {
  const String orders = ReadData("resources/Orders.kvr");
  const String catalog = ReadData("resources/Catalog.kvr");
  // Orders refers into Catalog by module-qualified names, so it checks clean only when Catalog is
  // among the resources given.
  EXPECT_EQ(Texts(CheckResources({{u"Orders.kvr", orders}, {u"Catalog.kvr", catalog}})),
            std::vector<String>());
  // Alone, each names a module that is not there.
  EXPECT_EQ(
      Texts(CheckResources({{u"Orders.kvr", orders}})),
      (std::vector<String>{
          u"Orders.kvr:30:16: error: reference Catalog.Kinds names no component: no module Catalog among the "
          u"resources checked",
          u"Orders.kvr:43:19: error: reference Catalog.Price names no component: no module Catalog among the "
          u"resources checked",
      }));
  // A name missing from a module that is there, or of the wrong class there, is reported too.
  const String other =
      u"object Other: TTestModule\n  object A: TTestField\n    SourceField = Catalog.Nope\n  end\n"
      u"  object B: TTestField\n    LookUp = Catalog.Price\n  end\nend\n";
  // The order in which the files are given does not affect how references resolve: Catalog is
  // listed first here and Orders still checks clean.
  EXPECT_EQ(
      Texts(CheckResources({{u"Catalog.kvr", catalog}, {u"Orders.kvr", orders}, {u"Other.kvr", other}})),
      (std::vector<String>{
          u"Other.kvr:3:19: error: reference Catalog.Nope names no component",
          u"Other.kvr:6:14: error: LookUp takes a TTestLookUp but Catalog.Price is a TTestField",
      }));
  // A plain name may name another module's root; two roots of one name are an error.
  const String twin =
      u"object catalog: TTestModule\n  object F: TTestField\n    SourceField = Orders\n  end\nend\n";
  // Module names compare without case, so "catalog" clashes with Catalog's root; the later file is
  // blamed and the earlier location is given. "Orders", a plain name, resolves to the Orders
  // module's root, so only its class is wrong.
  EXPECT_EQ(Texts(CheckResources({{u"Catalog.kvr", catalog}, {u"Orders.kvr", orders}, {u"Twin.kvr", twin}})),
            (std::vector<String>{
                u"Twin.kvr:1:1: error: duplicate module name catalog (also in Catalog.kvr:1:1)",
                u"Twin.kvr:3:19: error: SourceField takes a TTestField but Orders is a TTestModule",
            }));
}

TEST_F(ResourceCheckTest, AFileThatDoesNotParseSilencesMissingModulesOnly) {
  // The broken file may be the missing module, so references into unknown modules are not reported;
  // everything else in the good file still is.
  const String good = Field(u"    SourceField = Lost.X\n    MaxLength = 'x'");
  EXPECT_EQ(
      Texts(CheckResources({{u"good.kvr", good}, {u"broken.kvr", u"object Lost: TTestModule\n  object"}})),
      (std::vector<String>{
          u"good.kvr:4:17: error: integer expected for MaxLength but string found",
          u"broken.kvr:2:9: error: component name or class name expected but end of file found",
      }));
}

TEST_F(ResourceCheckTest, NormalFormFollowsTheWritersOrderAndSpelling) {
  // Class names, property names and keywords in various cases; duplicate set members differing
  // only in case; strings joined with '+'; $10 in hex; NIL; a property the class lacks (Mystery);
  // and an object of an unknown class.
  const String messy =
      u"object m: ttestmodule\n"
      u" object F: ttestfield\n"
      u"   font.color = 255\n"
      u"   ONCHANGE = FieldChange\n"
      u"   Data = {00ff}\n"
      u"   Mystery = 1\n"
      u"   Options = [fsUnderline, fsbold, fsBold]\n"
      u"   visible = false\n"
      u"   Scale = 2\n"
      u"   Caption = 'x' + 'y'\n"
      u"   Lines.Strings = ('a', 'b')\n"
      u"   Font.Name = 'Arial'\n"
      u"   Alignment = TARIGHT\n"
      u"   Columns = <item Width = $10 caption = 'c' end>\n"
      u"   SourceField = NIL\n"
      u"   object Odd: TNoSuch Zeta = 1 alpha = 2 end\n"
      u" end\n"
      u"end";
  // Class and property names take their registered spelling, while component names (m) and handler
  // names keep theirs. Known properties are reordered, and Mystery follows them. 255 for
  // Font.Color becomes clRed, 2 becomes 2.0, $10 becomes 16, and 'x' + 'y' becomes 'xy'. Duplicate
  // set members collapse. Lists and binary data go one item per line. An unknown class's
  // properties stay as written and in their order. Indenting is two spaces per level, and the text
  // ends with a newline.
  const String normal =
      u"object m: TTestModule\n"
      u"  object F: TTestField\n"
      u"    Caption = 'xy'\n"
      u"    Visible = False\n"
      u"    Alignment = taRight\n"
      u"    Options = [fsBold, fsUnderline]\n"
      u"    Scale = 2.0\n"
      u"    Font.Name = 'Arial'\n"
      u"    Font.Color = clRed\n"
      u"    Lines.Strings = (\n"
      u"      'a'\n"
      u"      'b')\n"
      u"    Columns = <\n"
      u"      item\n"
      u"        Caption = 'c'\n"
      u"        Width = 16\n"
      u"      end>\n"
      u"    SourceField = nil\n"
      u"    OnChange = FieldChange\n"
      u"    Data = {\n"
      u"      00FF}\n"
      u"    Mystery = 1\n"
      u"    object Odd: TNoSuch\n"
      u"      Zeta = 1\n"
      u"      alpha = 2\n"
      u"    end\n"
      u"  end\n"
      u"end\n";
  EXPECT_EQ(NormalResourceText(messy, u"messy.kvr"), normal);
  // The normal form maps to itself.
  EXPECT_EQ(NormalResourceText(normal, u"normal.kvr"), normal);
  // Text that does not parse throws EResourceError instead of producing a normal form.
  EXPECT_THROW(NormalResourceText(u"object M: TTestModule\n  Tag = \nend", u"bad.kvr"), EResourceError);
}

TEST_F(ResourceCheckTest, NormalFormOfTheTreesResourcesIsStableAndLoadsTheSame) {
  // Every resource in the tests' data, the fuzzer's seeds included, reaches its normal form in one step.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(KV_TEST_DATA_DIR)) {
    // Only files with the .kvr extension are resources.
    if (entry.path().extension() != ".kvr") continue;
    SCOPED_TRACE(entry.path().string());
    const String text = Utf8ToString(TTempDir::ReadFile(Utf8ToString(entry.path().string())));
    const String once = NormalResourceText(text, u"once.kvr");
    // Normalising must be idempotent: a second pass over the normal form changes nothing.
    EXPECT_EQ(NormalResourceText(once, u"twice.kvr"), once);
  }
  // The modules read from their normal forms hold what they hold when read as written.
  auto written = [](const String& catalogText, const String& ordersText) {
    TTestModule catalog, orders;
    ReadComponentResource(catalog, catalogText, u"Catalog.kvr");
    ReadComponentResource(orders, ordersText, u"Orders.kvr");
    return WriteComponentResource(catalog) + WriteComponentResource(orders);
  };
  const String catalog = ReadData("resources/Catalog.kvr");
  const String orders = ReadData("resources/Orders.kvr");
  // The file names "c" and "o" only label errors, and none are expected.
  EXPECT_EQ(written(NormalResourceText(catalog, u"c"), NormalResourceText(orders, u"o")),
            written(catalog, orders));
}
