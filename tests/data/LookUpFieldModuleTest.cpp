// Lookup fields declared in one module (tests/fixtures/data/LookUpOrders.kvr) that name a lookup
// of another (LookUpCatalog.kvr): the modules load in either order, the fields show the items, and
// written back the orders load again equal; the resource checker accepts the pair.
#include "FieldTestSupport.h"

#include "lookups/LookUp.h"
#include "platform/resources/ComponentResource.h"
#include "platform/resources/ResourceCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace kv::test {
namespace {

String Fixture(const char* name) { return Utf8ToString(std::string(KV_TEST_DATA_DIR "/data/") + name); }

String ReadFixture(const char* name) {
  std::ifstream in(std::string(KV_TEST_DATA_DIR "/data/") + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return Utf8ToString(s.str());
}

// Every field's name, edit text, display text and lookup, in record order.
String Values(TComponent& module) {
  auto* record = dynamic_cast<TKVDBRecord*>(module.FindComponent(u"Order"));
  if (!record) return u"no record";
  String out;
  for (int i = 0; i < record->GetFieldCount(); ++i) {
    TCustomKVField* f = record->GetField(i);
    out += f->Name() + u"=" + f->GetText() + u"|" + f->GetDisplayText() + u"|" +
           (f->LookUp() ? f->LookUp()->Name() : String(u"none")) + u"\n";
  }
  return out;
}

class LookUpFieldModule : public TScriptedBoxesTest {};

TEST_F(LookUpFieldModule, LoadsInEitherOrderWithTheOtherModulesLookUp) {
  for (bool ordersFirst : {true, false}) {
    SCOPED_TRACE(ordersFirst ? "orders first" : "catalog first");
    auto catalog = std::make_unique<TDataModule>();
    auto orders = std::make_unique<TDataModule>();
    if (ordersFirst) {
      orders->LoadFromFile(Fixture("LookUpOrders.kvr"));
      catalog->LoadFromFile(Fixture("LookUpCatalog.kvr"));
    } else {
      catalog->LoadFromFile(Fixture("LookUpCatalog.kvr"));
      orders->LoadFromFile(Fixture("LookUpOrders.kvr"));
    }
    auto* kinds = dynamic_cast<TLookUp*>(catalog->FindComponent(u"Kinds"));
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(Values(*orders),
              u"Kind=!BTotal!b|!BTotal!b|Kinds\n"
              u"Position=N|NRED|N|NRED|Kinds\n"
              u"Fallback=|Tak|Kinds\n"  // the default, shown but not offered for editing
              u"Agreed=Nie|Nie|Kinds\n");  // item 1's caption is the True text
    auto* kind = dynamic_cast<TDataLookUpField*>(orders->FindComponent(u"Kind"));
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ValueMode(), vmItemId);
    EXPECT_EQ(dynamic_cast<TDataLookUpField*>(orders->FindComponent(u"Position"))->ValueMode(), vmItemIndex);
    // The field depends on the lookup of the other module.
    TRecordingControl control;
    control.Bind(kind);
    kinds->GetItem(2)->SetCaption(u"All");
    EXPECT_EQ(control.Log, (std::vector<std::string>{"value"}));
    EXPECT_EQ(kind->GetText(), u"All");
    control.Field = nullptr;
    kind->RemoveLinkedControl(&control);
    // The catalog goes first: the fields are left without a lookup, nothing dangles.
    catalog.reset();
    EXPECT_EQ(kind->LookUp(), nullptr);
    EXPECT_EQ(kind->GetText(), u"7");
  }
  EXPECT_TRUE(Boxes().Boxes().empty());
}

TEST_F(LookUpFieldModule, WrittenBackItLoadsAgainEqual) {
  auto catalog = std::make_unique<TDataModule>();
  catalog->LoadFromFile(Fixture("LookUpCatalog.kvr"));
  TDataModule first;
  first.LoadFromFile(Fixture("LookUpOrders.kvr"));
  const String written = WriteComponentResource(first);
  EXPECT_NE(written.find(u"LookUp = LookUpCatalog.Kinds"), String::npos) << StringToUtf8(written);
  EXPECT_NE(written.find(u"ValueMode = vmItemIndex"), String::npos);
  TDataModule second;
  second.LoadFromText(written, u"written.kvr");
  EXPECT_EQ(WriteComponentResource(second), written);
  EXPECT_EQ(Values(second), Values(first));
}

TEST_F(LookUpFieldModule, TheResourceCheckerAcceptsThePair) {
  const auto problems = CheckResources({{u"LookUpOrders.kvr", ReadFixture("LookUpOrders.kvr")},
                                        {u"LookUpCatalog.kvr", ReadFixture("LookUpCatalog.kvr")}});
  for (const auto& p : problems) ADD_FAILURE() << StringToUtf8(p.Text());
  // Alone, the orders name a module that is not there.
  EXPECT_FALSE(CheckResources({{u"LookUpOrders.kvr", ReadFixture("LookUpOrders.kvr")}}).empty());
}

}  // namespace
}  // namespace kv::test
