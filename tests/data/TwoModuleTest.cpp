// A data module of two modules declared in resources (tests/fixtures/data): records, fields of
// every type, view formats and inheritance, with references from one module into the other.
// Loaded in either order it gives the same fields; written back and loaded again it is equal; the
// resource checker accepts both files together.
#include "RecordTestSupport.h"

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

// Every field of every record of a module: name, text, caption, units, visibility on the screen.
String Describe(TDataModule& module) {
  String out;
  for (int i = 0; i < module.ComponentCount(); ++i) {
    auto* record = dynamic_cast<TKVDBRecord*>(module.Components(i));
    if (!record) continue;
    out += record->Name() + u" shown=" + (record->IsShown() ? u"1" : u"0") + u"\n";
    for (int f = 0; f < record->GetFieldCount(); ++f) {
      TCustomKVField* field = record->GetField(f);
      out += u"  " + field->Name() + u"=" + field->GetText() + u" | " + field->GetCaption() + u" | " +
             field->GetUnits() + u" | shown=" + (field->IsShown() ? u"1" : u"0") + u"\n";
    }
  }
  return out;
}

struct TwoModules {
  std::unique_ptr<TDataModule> Shared = std::make_unique<TDataModule>();
  std::unique_ptr<TDataModule> Orders = std::make_unique<TDataModule>();
  TKVDBRecord* Order() { return dynamic_cast<TKVDBRecord*>(Orders->FindComponent(u"Order")); }
};

void Load(TwoModules& m, bool sharedFirst) {
  if (sharedFirst) {
    m.Shared->LoadFromFile(Fixture("SharedFields.kvr"));
    m.Orders->LoadFromFile(Fixture("OrderModule.kvr"));
  } else {
    m.Orders->LoadFromFile(Fixture("OrderModule.kvr"));
    m.Shared->LoadFromFile(Fixture("SharedFields.kvr"));
  }
}

class TwoModuleTest : public RecordTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TwoModuleTest, LoadsWithReferencesAcrossModulesInEitherOrder) {
  TwoModules m;
  Load(m, GetParam());
  TKVDBRecord* order = m.Order();
  ASSERT_NE(order, nullptr);
  ASSERT_EQ(order->GetFieldCount(), 6);
  auto* quantity = dynamic_cast<TCustomKVField*>(m.Shared->FindComponent(u"Quantity"));
  auto* price = dynamic_cast<TCustomKVField*>(m.Shared->FindComponent(u"Price"));
  ASSERT_NE(quantity, nullptr);
  TCustomKVField* items = order->FieldByName(u"items");
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->SourceField(), quantity);
  EXPECT_EQ(items->GetCaption(), u"Quantity, шт.!=");  // inherited live, across modules
  EXPECT_EQ(items->GetUnits(), u"шт.");
  EXPECT_EQ(items->GetText(), u"3");
  EXPECT_EQ(order->FieldByName(u"Weight")->LinkedKVField(), price);
  EXPECT_EQ(order->GetField(5), price);  // the container yields the shared field
  // View formats: the record's holds a link to each field format declared; the parent field rule.
  ASSERT_NE(order->ViewFormat(), nullptr);
  EXPECT_EQ(order->ViewFormat()->Visibility(), (TVisibility{iv_Screen, iv_Printer}));
  TCustomKVField* customer = order->FieldByName(u"Customer");
  EXPECT_EQ(customer->ViewFormat()->Visibility(), (TVisibility{iv_Screen, iv_File}));
  EXPECT_EQ(items->ViewFormat()->VisiblityParentKVField(), order->FieldByName(u"Paid"));
  EXPECT_EQ(order->ViewFormat()->Children().Count(), 2);
  // Loaded built nothing yet; the first question builds the tables (and the remaining formats).
  EXPECT_EQ(order->CurrentVisibleFieldCount(), 6);
  EXPECT_EQ(order->ViewFormat()->Children().Count(), 5);  // the shared field keeps its own record's
  auto* archive = dynamic_cast<TKVDBRecord*>(m.Orders->FindComponent(u"Archive"));
  EXPECT_EQ(archive->CurrentVisibleFieldCount(), 0);
  EXPECT_TRUE(Boxes().Boxes().empty());
}

TEST_P(TwoModuleTest, WrittenBackAndLoadedAgainTheModulesAreEqual) {
  TwoModules first;
  Load(first, GetParam());
  const String shared = WriteComponentResource(*first.Shared);
  const String orders = WriteComponentResource(*first.Orders);
  EXPECT_NE(orders.find(u"ViewFormat.VisiblityParentKVField = Paid"), String::npos) << U8(orders);
  TwoModules second;
  second.Orders->LoadFromText(orders, u"OrderModule.kvr");
  second.Shared->LoadFromText(shared, u"SharedFields.kvr");
  EXPECT_EQ(WriteComponentResource(*second.Shared), shared);
  EXPECT_EQ(WriteComponentResource(*second.Orders), orders);
  EXPECT_EQ(Describe(*second.Orders), Describe(*first.Orders));
  EXPECT_EQ(Describe(*second.Shared), Describe(*first.Shared));
}

INSTANTIATE_TEST_SUITE_P(Records, TwoModuleTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SharedFirst" : "OrdersFirst"; });

TEST(TwoModuleFixtures, TheResourceCheckerAcceptsThemTogether) {
  const auto problems = CheckResources({{u"SharedFields.kvr", ReadFixture("SharedFields.kvr")},
                                        {u"OrderModule.kvr", ReadFixture("OrderModule.kvr")}});
  for (const auto& p : problems) ADD_FAILURE() << StringToUtf8(p.Text());
}

}  // namespace
}  // namespace kv::test
