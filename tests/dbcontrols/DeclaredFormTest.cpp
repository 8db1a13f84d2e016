// A form declared in a resource whose controls name their fields in a data module of their own
// (KVField = Person.Colour): loaded in either order the controls end bound and showing the values;
// the resource checker accepts the pair.
#include "DBTestSupport.h"
#include "platform/resources/ResourceCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kv::test {
namespace {

String Fixture(const char* name) { return Utf8ToString(std::string(KV_TEST_DATA_DIR "/dbcontrols/") + name); }

String ReadFixture(const char* name) {
  std::ifstream in(std::string(KV_TEST_DATA_DIR "/dbcontrols/") + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return Utf8ToString(s.str());
}

class DeclaredFormTest : public ::testing::TestWithParam<bool> {
 protected:
  THeadlessDriver UI;
};

TEST_P(DeclaredFormTest, ControlsBindToFieldsOfAnotherModuleInEitherLoadOrder) {
  auto module = std::make_unique<TDataModule>();
  auto form = std::make_unique<TForm>(nullptr);
  if (GetParam()) {
    module->LoadFromFile(Fixture("Person.kvr"));
    form->LoadFromFile(Fixture("PersonForm.kvr"));
  } else {
    form->LoadFromFile(Fixture("PersonForm.kvr"));
    module->LoadFromFile(Fixture("Person.kvr"));
  }
  auto* colour = dynamic_cast<TCustomKVField*>(module->FindComponent(u"Colour"));
  auto* box = dynamic_cast<TKVDBComboBox*>(form->FindComponent(u"ColourBox"));
  auto* list = dynamic_cast<TKVDBListBox*>(form->FindComponent(u"ColourList"));
  ASSERT_TRUE(colour && box && list);
  EXPECT_EQ(box->KVField(), colour);
  EXPECT_EQ(list->KVField(), colour);
  EXPECT_EQ(colour->LinkedControls().size(), 2u);
  auto* name = dynamic_cast<TCustomKVField*>(module->FindComponent(u"Name"));
  auto* edit = dynamic_cast<TKVDBEdit*>(form->FindComponent(u"NameEdit"));
  auto* memo = dynamic_cast<TKVDBMemo*>(form->FindComponent(u"NotesMemo"));
  ASSERT_TRUE(name && edit && memo);
  EXPECT_EQ(edit->Text(), u"Ann Smith");
  EXPECT_TRUE(edit->Visible());
  EXPECT_EQ(edit->Hint(), FieldHintReference(*name));  // the declared hint gives way to the reference
  EXPECT_EQ(memo->Text(), u"Likes tea");
  EXPECT_EQ(box->Text(), u"Green");
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_EQ(box->Hint(), FieldHintReference(*colour));
  EXPECT_TRUE(box->Visible());

  colour->SetText(u"Blue");
  EXPECT_EQ(box->Text(), u"Blue");
  EXPECT_EQ(list->ItemIndex(), 2);
  // The module goes first: the form's controls are left unbound and hidden.
  module.reset();
  EXPECT_EQ(box->KVField(), nullptr);
  EXPECT_FALSE(list->Visible());
}

INSTANTIATE_TEST_SUITE_P(Order, DeclaredFormTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "ModuleFirst" : "FormFirst"; });

TEST(DeclaredForm, TheResourceCheckerAcceptsTheFormWithItsModule) {
  const auto problems = CheckResources({{u"Person.kvr", ReadFixture("Person.kvr")},
                                        {u"PersonForm.kvr", ReadFixture("PersonForm.kvr")}});
  for (const auto& p : problems) ADD_FAILURE() << StringToUtf8(p.Text());
}

}  // namespace
}  // namespace kv::test
