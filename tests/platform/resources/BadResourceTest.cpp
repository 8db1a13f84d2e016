/*
 * Feeds malformed resource text to a module's loader and checks that each failure surfaces as an
 * EResourceError. The error carries the file name, the line and column of the offending token, and
 * a detail message. The test also checks that a failed load is undone: the module is left with no
 * components and no name, no Loaded or OnCreate has run, the loading state is cleared, and the
 * global count of waiting references is back where it was. The helper classes throw standard and
 * platform exceptions from setters, a defined-property reader and a constructor, to show that
 * these are wrapped the same way, at the property's position.
 */
#include "platform/resources/References.h"
#include "platform/resources/ResourceError.h"

#include "support/TestComponents.h"

#include "platform/classes/PropertyRegistry.h"
#include "platform/resources/Reader.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

using namespace kv;
using namespace kv::test;

namespace {

// One malformed input and the error it must give. Line and Column count from 1, as the case with a
// resource at the very first character (1, 1) shows.
struct BadCase {
  const char* Name;
  String Text;
  int Line;
  int Column;
  const char16_t* Detail;  // the start of the message after the position
};

// A module with one field whose body is given.
String Field(const char16_t* body) {
  return String(u"object M: TTestModule\n  object F: TTestField\n") + body + u"\n  end\nend\n";
}
String LookUp(const char16_t* body) {
  return String(u"object M: TTestModule\n  object L: TTestLookUp\n") + body + u"\n  end\nend\n";
}
// Setters and readers that raise standard exceptions, as careless code around a library call does.
class TThrowingField : public TComponent {
  KV_CLASS(TThrowingField, TComponent)
 public:
  using TComponent::TComponent;
  // Always returns 0, the registered default. Only the setter matters to these cases.
  int32_t Failure() const { return 0; }
  // Kinds 1 to 6 each throw a different exception type, and any other value does nothing. The
  // cases expect each message after "cannot set Failure: ".
  void SetFailure(int32_t kind) {
    switch (kind) {
      case 1: throw std::out_of_range("index 7 is out of range");
      case 2: throw std::invalid_argument("stoi");
      case 3: throw std::length_error("basic_string::_M_create");
      case 4: throw std::overflow_error("too many digits");
      case 5: throw std::bad_alloc();
      case 6: throw EConvertError(u"'x' is not a number");
    }
  }
  TComponent* Trap() const { return nullptr; }
  // Throws only for a non-null target, so clearing the reference never raises. The case sets Trap
  // to a component declared later, so the setter runs when the waiting reference is resolved at
  // the end of the load. That error is reported at column 12, where the value Later starts.
  void SetTrap(TComponent* target) {
    if (target) throw std::invalid_argument("trap sprung");
  }
  // Defines a Blob property whose read callback always throws, so a failure in a custom reader is
  // checked alongside setter failures.
  void DefineProperties(TFiler& filer) override {
    filer.DefineProperty(u"Blob", [](TReader&) { throw std::length_error("blob too long"); }, nullptr, false);
  }
};
KV_REGISTER(TThrowingField) {
  // Failure is an integer property with default 0, read and written through the getter and setter
  // above.
  P.Integer(u"Failure", &TThrowingField::Failure, &TThrowingField::SetFailure).Default(0);
  P.Component(u"Trap", &TThrowingField::Trap, &TThrowingField::SetTrap);
}

class TThrowingCreate : public TComponent {
  KV_CLASS(TThrowingCreate, TComponent)
 public:
  // The constructor always throws. Any object of this class fails the load at column 3, where the
  // word object starts.
  explicit TThrowingCreate(TComponent* owner) : TComponent(owner) { throw std::runtime_error("no room"); }
};
KV_REGISTER(TThrowingCreate) {}

String Throwing(const char16_t* body) {
  return String(u"object M: TTestModule\n  object T: TThrowingField\n") + body + u"\n  end\nend\n";
}

String DeepObjects(int levels) {
  String text;
  for (int i = 0; i < levels; ++i) text += u"object R" + IntToStr(i) + u": " + (i ? u"TTestRecord" : u"TTestModule") + u"\n";
  for (int i = 0; i < levels; ++i) text += u"end\n";
  return text;
}

}  // namespace

TEST(BadResourceTest, EachFailureNamesItsPlaceAndLeavesNothingBehind) {
  RegisterTestClasses();
  // Columns point at the token the error concerns. For "    MaxLength = 'ten'" that is the quote
  // at column 17. Setter failures and references of the wrong class point at the property name,
  // column 5. The duplicate case shows that names clash regardless of case: f against F.
  const BadCase cases[] = {
      {"truncated string", u"object M: TTestModule\n  object F: TTestField\n    Caption = 'abc", 3, 15,
       u"unterminated string"},
      {"truncated object", u"object M: TTestModule\n  object F: TTestField\n", 3, 1,
       u"property, 'object' or 'end' expected but end of file found"},
      {"unknown class", u"object M: TTestModule\n  object F: TNoSuch\n  end\nend", 2, 13,
       u"class TNoSuch is not registered"},
      {"unknown property", Field(u"    Colour = 1"), 3, 5, u"unknown property Colour of TTestField"},
      {"unknown sub-property", Field(u"    Font.Colour = 1"), 3, 5, u"unknown property Colour of TTestFont"},
      {"path through a value", Field(u"    Caption.Size = 1"), 3, 5, u"Caption is not an object property of TTestField"},
      {"string for integer", Field(u"    MaxLength = 'ten'"), 3, 17,
       u"integer expected for MaxLength but string found"},
      {"integer out of range", Field(u"    MaxLength = 4294967296"), 3, 17, u"integer out of range for MaxLength"},
      {"binary for string", Field(u"    Caption = {00}"), 3, 15, u"string expected for Caption but binary data found"},
      {"number for Boolean", Field(u"    Visible = 1"), 3, 15, u"True or False expected for Visible but integer found"},
      {"unknown enumeration value", Field(u"    Alignment = taJustify"), 3, 17, u"taJustify is not a TTestAlign value"},
      {"unknown set element", Field(u"    Options = [fsBold, fsNone]"), 3, 24, u"fsNone is not a TTestStyle value"},
      {"collection for a plain object", Field(u"    Font = <>"), 3, 12, u"Font is not a collection"},
      {"value for an object", Field(u"    Font = 'Arial'"), 3, 12, u"Font is an object"},
      {"reference to nothing", Field(u"    SourceField = Nobody"), 3, 19, u"reference Nobody names no component"},
      {"reference of the wrong class", Field(u"    SourceField = M"), 3, 5, u"cannot set SourceField"},
      {"missing handler", Field(u"    OnChange = Nope"), 3, 16, u"TTestModule has no handler named Nope"},
      {"handler of another type", Field(u"    OnChange = FieldValidate"), 3, 5,
       u"cannot set OnChange: Handler FieldValidate does not fit event OnChange"},
      {"string for handler", Field(u"    OnChange = 'FieldChange'"), 3, 16, u"handler name expected"},
      {"odd hex digits", Field(u"    Data = {ABC}"), 3, 16, u"hexadecimal digits come in pairs"},
      {"no value", Field(u"    Caption = )"), 3, 15, u"value expected but ')' found"},
      {"duplicate name", u"object M: TTestModule\n  object F: TTestField\n  end\n  object f: TTestField\n  end\nend", 4,
       3, u"A component named f already exists"},
      {"property after a child", u"object M: TTestModule\n  object F: TTestField\n  end\n  Tag = 1\nend", 4, 3,
       u"'object' or 'end' expected but identifier 'Tag' found"},
      {"inherited resource", u"inherited M: TTestModule\nend", 1, 1, u"'inherited' objects are not supported"},
      {"root of another class", u"object M: TTestField\nend", 1, 11, u"the resource declares a TTestField"},
      {"text after the end", u"object M: TTestModule\nend\nend", 3, 1, u"end of file expected"},
      {"list item of the wrong kind", LookUp(u"    Items = ('Tak' 'one' True)"), 3, 20, u"integer expected but string found"},
      {"list cut short", LookUp(u"    Items = ('Tak' 1)"), 3, 13, u"True or False expected"},
      {"list of the wrong shape", LookUp(u"    Items = 'Tak'"), 3, 13, u"list expected but string found"},
      {"objects nested too deep", DeepObjects(70), 65, 1, u"nesting deeper than 64 levels"},
      {"lists nested too deep", LookUp((u"    Items = " + String(70, u'(') + String(70, u')')).c_str()), 3, 76,
       u"nesting deeper than 64 levels"},
      // Whatever a setter raises is reported at the property, with its own message.
      {"setter raising out_of_range", Throwing(u"    Failure = 1"), 3, 5, u"cannot set Failure: index 7 is out of range"},
      {"setter raising invalid_argument", Throwing(u"    Failure = 2"), 3, 5, u"cannot set Failure: stoi"},
      {"setter raising length_error", Throwing(u"    Failure = 3"), 3, 5, u"cannot set Failure: basic_string::_M_create"},
      {"setter raising overflow_error", Throwing(u"    Failure = 4"), 3, 5, u"cannot set Failure: too many digits"},
      {"setter raising bad_alloc", Throwing(u"    Failure = 5"), 3, 5, u"cannot set Failure: std::bad_alloc"},
      {"setter raising a platform error", Throwing(u"    Failure = 6"), 3, 5, u"cannot set Failure: 'x' is not a number"},
      {"reference setter raising at the end of the load",
       u"object M: TTestModule\n  object T: TThrowingField\n    Trap = Later\n  end\n  object Later: TTestField\n  end\nend",
       3, 12, u"cannot set Trap to Later: trap sprung"},
      {"defined property reader raising", Throwing(u"    Blob = (1 2)"), 3, 5, u"cannot set Blob: blob too long"},
      {"constructor raising", u"object M: TTestModule\n  object C: TThrowingCreate\n  end\nend", 2, 3,
       u"cannot create a TThrowingCreate: no room"},
  };
  // The count of pending references is global, so it is recorded first; each case then checks that
  // its failed load added none.
  const size_t pending = PendingReferenceCount();
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // LoadedLog is shared by all components. Clearing it for each case lets the check below show
    // that no Loaded call ran.
    LoadedLog().clear();
    TTestModule m;
    try {
      m.LoadFromText(c.Text, u"bad.kvr");
      ADD_FAILURE() << "no error";
    } catch (const EResourceError& e) {
      EXPECT_EQ(e.FileName(), u"bad.kvr");
      EXPECT_EQ(e.Line(), c.Line);
      EXPECT_EQ(e.Column(), c.Column);
      EXPECT_TRUE(StartsWith(e.Detail(), c.Detail)) << e.what();
      // The full message is the detail with file:line:column in front, e.g. "bad.kvr:3:5: unknown
      // property Colour of TTestField".
      EXPECT_EQ(e.Message(), u"bad.kvr:" + IntToStr(c.Line) + u":" + IntToStr(c.Column) + u": " + e.Detail());
    }
    EXPECT_EQ(m.ComponentCount(), 0);
    EXPECT_EQ(m.Name(), u"");  // the name from the resource is given back
    EXPECT_TRUE(LoadedLog().empty());
    EXPECT_TRUE(m.Calls.empty());  // no OnCreate either
    EXPECT_EQ(PendingReferenceCount(), pending);
    // The loading flag must be cleared even when the load fails.
    EXPECT_FALSE(m.ComponentState().Contains(csLoading));
  }
}

// Field A's reference to another module is queued as pending before B's bad value is read. The
// failed load must also remove that entry, so the global count ends at zero.
TEST(BadResourceTest, AFailedLoadAlsoDropsTheReferencesItLeftWaiting) {
  RegisterTestClasses();
  TTestModule m;
  // The first field waits for a module that is not loaded; the second fails the load.
  EXPECT_THROW(m.LoadFromText(u"object M: TTestModule\n"
                              u"  object A: TTestField\n    SourceField = Elsewhere.X\n  end\n"
                              u"  object B: TTestField\n    MaxLength = 'x'\n  end\n"
                              u"end",
                              u"bad.kvr"),
               EResourceError);
  EXPECT_EQ(PendingReferenceCount(), 0u);
}
