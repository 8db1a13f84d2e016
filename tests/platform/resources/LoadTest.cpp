/*
 * Loads modules from resource fixtures, from text and from embedded resources, and checks what a
 * successful load builds. That covers owned and nested components, every kind of property value,
 * and references within one module and across modules, whichever module loads first. It also
 * covers events bound to root handlers by name and Loaded calls that come after all references are
 * set. Further cases check that freeing a module, or a load failing, leaves the pending references
 * and the other modules' references as they should be. Writing a module back to text must
 * reproduce it, emit only non-default values and refuse values with no text form.
 */
#include "platform/classes/PropertyAccess.h"
#include "platform/resources/ComponentResource.h"
#include "platform/resources/References.h"
#include "platform/resources/ResourceError.h"

#include "support/TestComponents.h"

#include <gtest/gtest.h>

#include "platform/classes/PropertyRegistry.h"

#include <cstdio>
#include <limits>
#include <stdexcept>

using namespace kv;
using namespace kv::test;

namespace {

// KV_TEST_DATA_DIR must expand to a string literal, since it is joined to "/resources/" by
// adjacent-literal concatenation.
String FixturePath(const char* name) { return Utf8ToString(std::string(KV_TEST_DATA_DIR "/resources/") + name); }

// The returned module owns every component it loaded. References to modules not yet loaded stay
// pending until those modules load.
std::unique_ptr<TTestModule> LoadModule(const char* fixture) {
  auto m = std::make_unique<TTestModule>();
  m->LoadFromFile(FixturePath(fixture));
  return m;
}

// Finds a component by name and casts it. A missing component, or one of another class, records a
// failure that names it and returns null, so callers check the pointer before using it.
template <class T>
T* Find(TComponent& root, const char16_t* name) {
  auto* c = dynamic_cast<T*>(root.FindComponent(name));
  EXPECT_NE(c, nullptr) << StringToUtf8(name);
  return c;
}

// Its Loaded raises what Failure names: 1 a platform error, 2 a standard exception.
class TFailingLoaded : public TComponent {
  KV_CLASS(TFailingLoaded, TComponent)
 public:
  using TComponent::TComponent;
  int32_t Failure = 0;
  // The base Loaded runs first, so the throw comes at the very end of this component's Loaded.
  void Loaded() override {
    TComponent::Loaded();
    if (Failure == 1) throw EInvalidOperation(u"the check failed");
    if (Failure == 2) throw std::out_of_range("vector::_M_range_check");
  }
};
KV_REGISTER(TFailingLoaded) { P.Integer(u"Failure", &TFailingLoaded::Failure).Default(0); }

class LoadTest : public ::testing::Test {
 protected:
  // Test classes must be registered before any load. LoadedLog is shared, so it is cleared to let
  // each test see only its own Loaded calls.
  void SetUp() override {
    RegisterTestClasses();
    LoadedLog().clear();
  }
};

}  // namespace

TEST_F(LoadTest, ADeclaredModuleCarriesEveryKindOfValue) {
  auto catalog = LoadModule("Catalog.kvr");
  // Catalog loads first, so the references from Orders into it resolve while Orders loads.
  // Catalog's own reference to Orders.OrderNo resolves at the same time.
  auto orders = LoadModule("Orders.kvr");
  EXPECT_EQ(orders->Name(), u"Orders");
  EXPECT_EQ(orders->Tag, 7);

  auto* record = Find<TTestRecord>(*orders, u"OrderRecord");
  auto* no = Find<TTestField>(*orders, u"OrderNo");
  auto* customer = Find<TTestField>(*orders, u"Customer");
  auto* total = Find<TTestField>(*orders, u"Total");
  ASSERT_TRUE(record && no && customer && total);
  // Nested objects are owned by the root and children of the object they are declared in.
  EXPECT_EQ(no->Owner(), orders.get());
  EXPECT_EQ(record->Fields(), (std::vector<TTestField*>{no, customer}));
  EXPECT_EQ(total->ParentRecord(), nullptr);

  EXPECT_EQ(no->Caption, u"Order \u2116 ('main')");
  EXPECT_EQ(no->MaxLength, 10);
  EXPECT_EQ(no->Alignment, taRight);
  EXPECT_EQ(no->Options, (TTestStyles{fsBold, fsUnderline}));
  EXPECT_EQ(no->Scale, 0.1);
  EXPECT_EQ(no->BigId, 9007199254740993);
  EXPECT_EQ(no->Font()->Name, u"Courier New");
  EXPECT_EQ(no->Font()->Style, TTestStyles{fsItalic});
  EXPECT_EQ(no->Font()->Color, 255);
  EXPECT_EQ(no->Lines()->Text(), u"first\r\nsecond line\r\n");
  EXPECT_EQ(no->Data, (std::vector<uint8_t>{0x00, 0xFF, 0x10, 0x20}));
  EXPECT_EQ(customer->Caption, u"Klient / Клиент");
  EXPECT_FALSE(customer->Visible);
  EXPECT_EQ(customer->SourceField(), no);
  ASSERT_EQ(customer->Columns()->Count(), 2);
  EXPECT_EQ(customer->Columns()->ItemAs<TTestColumn>(0)->Caption, u"Name");
  EXPECT_EQ(customer->Columns()->ItemAs<TTestColumn>(0)->Field, total);  // declared further down
  EXPECT_EQ(customer->Columns()->ItemAs<TTestColumn>(1)->Width, 120);
  EXPECT_EQ(total->Scale, -2500);

  // References into the other module, and the lists of the lookup.
  auto* kinds = Find<TTestLookUp>(*catalog, u"Kinds");
  auto* price = Find<TTestField>(*catalog, u"Price");
  EXPECT_EQ(customer->LookUp(), kinds);
  EXPECT_EQ(total->SourceField(), price);
  EXPECT_EQ(price->SourceField(), no);
  ASSERT_EQ(kinds->Items.size(), 2u);
  EXPECT_EQ(kinds->Items[1].Caption, u"Nie");
  EXPECT_EQ(kinds->Items[1].Id, 0);
  EXPECT_FALSE(kinds->Items[1].Enabled);

  // Events are bound to the root's handlers by name; OnCreate ran after the load.
  no->OnChange(no);
  EXPECT_TRUE(no->OnValidate(no, u"12"));
  price->OnChange(price);
  // Calls records each handler run. ModuleCreate comes from the module's OnCreate after the load;
  // the other entries come from the calls just made.
  EXPECT_EQ(orders->Calls, (std::vector<String>{u"ModuleCreate:Orders", u"FieldChange:OrderNo", u"FieldValidate:12"}));
  EXPECT_EQ(catalog->Calls, std::vector<String>{u"FieldChange:Price"});

  // Loaded ran once per component, in creation order, after every reference was set.
  EXPECT_EQ(LoadedLog(), (std::vector<String>{u"Catalog", u"Kinds", u"Price", u"Orders", u"OrderRecord", u"OrderNo",
                                              u"Customer", u"Total"}));
  for (TComponent* c : {static_cast<TComponent*>(orders.get()), static_cast<TComponent*>(no)})
    EXPECT_FALSE(c->ComponentState().Contains(csLoading) || c->ComponentState().Contains(csReading));
  EXPECT_EQ(PendingReferenceCount(), 0u);
}

// Whichever module loads first leaves references waiting. The second load must resolve them all,
// bringing the count back to zero.
TEST_F(LoadTest, ModulesReferToEachOtherInEitherOrder) {
  for (bool ordersFirst : {true, false}) {
    SCOPED_TRACE(ordersFirst ? "Orders first" : "Catalog first");
    std::unique_ptr<TTestModule> orders, catalog;
    if (ordersFirst) {
      orders = LoadModule("Orders.kvr");
      EXPECT_EQ(PendingReferenceCount(), 2u);  // Catalog.Kinds and Catalog.Price wait
      EXPECT_EQ(Find<TTestField>(*orders, u"Customer")->LookUp(), nullptr);
      catalog = LoadModule("Catalog.kvr");
    } else {
      catalog = LoadModule("Catalog.kvr");
      EXPECT_EQ(PendingReferenceCount(), 1u);  // Orders.OrderNo waits
      orders = LoadModule("Orders.kvr");
    }
    EXPECT_EQ(PendingReferenceCount(), 0u);
    auto* customer = Find<TTestField>(*orders, u"Customer");
    auto* total = Find<TTestField>(*orders, u"Total");
    EXPECT_EQ(customer->LookUp(), catalog->FindComponent(u"Kinds"));
    EXPECT_EQ(total->SourceField(), catalog->FindComponent(u"Price"));
    EXPECT_EQ(Find<TTestField>(*catalog, u"Price")->SourceField(), orders->FindComponent(u"OrderNo"));
    // Freeing a module clears the references other modules hold into it.
    catalog.reset();
    EXPECT_EQ(customer->LookUp(), nullptr);
    EXPECT_EQ(total->SourceField(), nullptr);
  }
}

// Freeing Orders while it waits removes its two pending references. Catalog, loaded afterwards,
// then waits for an Orders that no longer exists.
TEST_F(LoadTest, AFreedModuleDropsTheReferencesItWaitsWith) {
  auto orders = LoadModule("Orders.kvr");
  EXPECT_EQ(PendingReferenceCount(), 2u);
  orders.reset();
  EXPECT_EQ(PendingReferenceCount(), 0u);
  auto catalog = LoadModule("Catalog.kvr");  // Catalog.Price now waits for Orders instead
  EXPECT_EQ(PendingReferenceCount(), 1u);
}

TEST_F(LoadTest, AModuleLackingAWaitedForNameFailsItsLoadAndTheReferenceKeepsWaiting) {
  auto orders = LoadModule("Orders.kvr");
  auto catalog = std::make_unique<TTestModule>();
  const char16_t* withoutPrice = u"object Catalog: TTestModule\n  object Kinds: TTestLookUp\n  end\nend\n";
  // Loading Catalog resolves the references Orders left waiting. Price is missing, so the error
  // points at the reference inside Orders.kvr rather than at the Catalog text, and Catalog is left
  // empty.
  try {
    catalog->LoadFromText(withoutPrice, u"catalog.kvr");
    FAIL() << "no error";
  } catch (const EResourceError& e) {
    // The error points at the reference in Orders that names nothing.
    EXPECT_EQ(e.FileName(), FixturePath("Orders.kvr"));
    EXPECT_EQ(e.Line(), 43);
    EXPECT_EQ(e.Column(), 19);
    EXPECT_EQ(e.Detail(), u"reference Catalog.Price names no component of Catalog");
  }
  EXPECT_EQ(catalog->ComponentCount(), 0);
  // Both references of Orders stay pending, including the one to Kinds, which did exist in the
  // failed text, so a later complete Catalog can still satisfy them.
  EXPECT_EQ(PendingReferenceCount(), 2u);
  EXPECT_EQ(Find<TTestField>(*orders, u"Customer")->LookUp(), nullptr);
  catalog = LoadModule("Catalog.kvr");
  EXPECT_EQ(PendingReferenceCount(), 0u);
}

TEST_F(LoadTest, AFailedLoadLeavesTheModulesWaitingForItAsItFoundThem) {
  auto orders = LoadModule("Orders.kvr");  // waits for Catalog.Kinds and Catalog.Price
  auto* customer = Find<TTestField>(*orders, u"Customer");
  auto* total = Find<TTestField>(*orders, u"Total");
  // The references of Orders are set before Loaded runs; the failure comes after.
  const struct {
    int Failure;
    const char16_t* Detail;
  } cases[] = {{1, u"Loaded of Check failed: the check failed"}, {2, u"Loaded of Check failed: vector::_M_range_check"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Failure);
    auto catalog = std::make_unique<TTestModule>();
    const String text = u"object Catalog: TTestModule\n"
                        u"  object Kinds: TTestLookUp\n  end\n"
                        u"  object Price: TTestField\n    SourceField = Orders.OrderNo\n  end\n"
                        u"  object Check: TFailingLoaded\n    Failure = " + IntToStr(c.Failure) + u"\n  end\n"
                        u"end\n";
    try {
      catalog->LoadFromText(text, u"catalog.kvr");
      ADD_FAILURE() << "no error";
    } catch (const EResourceError& e) {
      EXPECT_EQ(e.FileName(), u"catalog.kvr");
      EXPECT_EQ(e.Line(), 7);
      EXPECT_EQ(e.Column(), 3);
      EXPECT_EQ(e.Detail(), c.Detail);
    }
    EXPECT_EQ(catalog->ComponentCount(), 0);
    // A module whose load failed must not be findable by its global name.
    EXPECT_EQ(FindGlobalComponent(u"Catalog"), nullptr);
    EXPECT_EQ(PendingReferenceCount(), 2u);
    EXPECT_EQ(customer->LookUp(), nullptr);
    EXPECT_EQ(total->SourceField(), nullptr);
  }
  // A complete Catalog loaded afterwards still resolves the references that waited through both
  // failures.
  auto catalog = LoadModule("Catalog.kvr");
  EXPECT_EQ(PendingReferenceCount(), 0u);
  EXPECT_EQ(customer->LookUp(), catalog->FindComponent(u"Kinds"));
  EXPECT_EQ(total->SourceField(), catalog->FindComponent(u"Price"));
}

// Writing the reloaded module must give back the same text, so the writer and the reader agree on
// every form a value can take.
TEST_F(LoadTest, WritingThenLoadingGivesTheSameValues) {
  auto catalog = LoadModule("Catalog.kvr");
  auto orders = LoadModule("Orders.kvr");
  for (TTestModule* module : {orders.get(), catalog.get()}) {
    const String text = WriteComponentResource(*module);
    TTestModule again;
    again.LoadFromText(text, u"written.kvr");
    EXPECT_EQ(WriteComponentResource(again), text);
  }
  // Through a file, as a designer would save it.
  const std::string path = ::testing::TempDir() + "orders-written.kvr";
  WriteComponentResourceFile(*orders, Utf8ToString(path));
  TTestModule again;
  again.LoadFromFile(Utf8ToString(path));
  std::remove(path.c_str());
  auto* no = Find<TTestField>(again, u"OrderNo");
  auto* customer = Find<TTestField>(again, u"Customer");
  EXPECT_EQ(no->Caption, u"Order \u2116 ('main')");
  EXPECT_EQ(no->Scale, 0.1);
  EXPECT_EQ(no->BigId, 9007199254740993);
  EXPECT_EQ(no->Data, (std::vector<uint8_t>{0x00, 0xFF, 0x10, 0x20}));
  EXPECT_EQ(no->Lines()->Count(), 2);
  EXPECT_EQ(customer->SourceField(), no);
  EXPECT_EQ(customer->LookUp(), catalog->FindComponent(u"Kinds"));
  EXPECT_EQ(customer->Columns()->ItemAs<TTestColumn>(0)->Field, again.FindComponent(u"Total"));
  EXPECT_EQ(GetPropText(*no, u"OnValidate"), u"FieldValidate");
  // Loading from the file runs OnCreate for the new module, just as the fixture load did.
  EXPECT_EQ(again.Calls.front(), u"ModuleCreate:Orders");
}

// Properties left at their defaults, such as MaxLength and Alignment, must not appear in the
// output.
TEST_F(LoadTest, TheWriterWritesOnlyWhatDiffersFromTheDefaults) {
  TTestModule m;
  m.SetName(u"Small");
  auto* f = new TTestField(&m);
  f->SetName(u"F");
  f->Caption = u"It's\r\nЖ";
  f->Options = {fsBold};
  f->Scale = 2;
  f->Visible = false;
  f->Font()->Style = {fsItalic};
  f->Font()->Color = 255;
  f->Lines()->Add(u"a");
  f->Data = {0x01, 0xAB};
  auto* g = new TTestField(&m);
  g->SetName(u"G");
  g->Caption = String(70, u'x');
  g->SetSourceField(f);
  auto* l = new TTestLookUp(&m);
  l->SetName(u"L");
  l->Items = {{u"x", 1, true}};
  // Strings are written as quoted pieces: quotes are doubled, control characters appear as #13#10,
  // and the 70-character caption splits into 64 and 6 characters joined by +. Color 255 is written
  // by the name clRed, and Scale 2 is written as 2.0.
  EXPECT_EQ(WriteComponentResource(m),
            u"object Small: TTestModule\n"
            u"  object F: TTestField\n"
            u"    Caption = 'It''s'#13#10'Ж'\n"
            u"    Visible = False\n"
            u"    Options = [fsBold]\n"
            u"    Scale = 2.0\n"
            u"    Font.Color = clRed\n"
            u"    Font.Style = [fsItalic]\n"
            u"    Lines.Strings = (\n"
            u"      'a')\n"
            u"    Data = {\n"
            u"      01AB}\n"
            u"  end\n"
            u"  object G: TTestField\n"
            u"    Caption = 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx' +\n"
            u"      'xxxxxx'\n"
            u"    SourceField = F\n"
            u"  end\n"
            u"  object L: TTestLookUp\n"
            u"    Items = (\n"
            u"      'x'\n"
            u"      1\n"
            u"      True)\n"
            u"  end\n"
            u"end\n");
}

// A NaN Scale, and a reference to a component with no name, have no text form, so each makes the
// writer throw EWriteError. Once both are cleared, writing succeeds and the writing flag is off.
TEST_F(LoadTest, ValuesWithoutATextFormAreRefusedByTheWriter) {
  TTestModule m;
  auto* f = new TTestField(&m);
  f->Scale = std::numeric_limits<double>::quiet_NaN();
  EXPECT_THROW(WriteComponentResource(m), EWriteError);
  f->Scale = 1;
  TTestField unnamed(nullptr);
  f->SetSourceField(&unnamed);
  EXPECT_THROW(WriteComponentResource(m), EWriteError);
  f->SetSourceField(nullptr);
  EXPECT_NO_THROW(WriteComponentResource(m));
  EXPECT_FALSE(m.ComponentState().Contains(csWriting));
}

TEST_F(LoadTest, DataModulesComeFromEmbeddedResources) {
  std::unique_ptr<TTestModule> catalog = TDataModule::CreateFromResource<TTestModule>(u"catalog");
  EXPECT_EQ(catalog->Name(), u"Catalog");
  EXPECT_NE(catalog->FindComponent(u"Kinds"), nullptr);
  EXPECT_THROW(TDataModule::CreateFromResource<TTestModule>(u"NoSuchModule"), EReadError);
  TComponent owner(nullptr);
  // With an owner given, a plain pointer comes back and the owner frees the module through
  // DestroyComponents.
  TTestModule* owned = TDataModule::CreateFromResource<TTestModule>(u"Catalog", &owner);
  EXPECT_EQ(owned->Owner(), &owner);
  bool destroyed = false;
  // When OnDestroy runs, the module is still of its full class with both components present, so a
  // handler can still use them.
  owned->OnDestroy = [&](TObject* sender) {
    destroyed = true;
    auto* module = dynamic_cast<TTestModule*>(sender);  // still its full class
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->ComponentCount(), 2);  // and every component is still there
    EXPECT_TRUE(module->IsDestroying());
  };
  owner.DestroyComponents();
  EXPECT_TRUE(destroyed);
}
