// A form with nested containers declared in a text resource: it loads, writes back and loads again
// to the same values; its layout and events work after loading.
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/classes/PropertyAccess.h"
#include "platform/controls/Form.h"
#include "platform/controls/GraphicControl.h"
#include "platform/resources/ComponentResource.h"

#include <gtest/gtest.h>

#include <memory>

namespace kv {
namespace {

// Every test here reads this same resource file; the path is joined from the test data directory
// the build passes in as KV_TEST_DATA_DIR.
const String kFixture = Utf8ToString(KV_TEST_DATA_DIR "/controls/NestedForm.kvr");

// Handlers are registered under the names the resource uses before LoadFromFile runs, so the event
// names in the file have something to bind to while loading.
std::unique_ptr<TForm> LoadOrderForm(int* entered = nullptr) {
  auto form = std::make_unique<TForm>(nullptr);
  form->RegisterHandler(u"OrderShow", TNotifyEvent([](TObject*) {}));
  // The entered counter is optional: with the default null the LeafEnter handler does nothing, so
  // only the event test counts entries.
  form->RegisterHandler(u"LeafEnter", TNotifyEvent([entered](TObject*) {
    if (entered) ++*entered;
  }));
  form->LoadFromFile(kFixture);
  return form;
}

TEST(ResourceForm, NestedContainersLoadIntoTheirParents) {
  auto form = LoadOrderForm();
  auto* body = dynamic_cast<TWinControl*>(form->FindComponent(u"Body"));
  auto* inner = dynamic_cast<TWinControl*>(form->FindComponent(u"Inner"));
  auto* leaf = dynamic_cast<TWinControl*>(form->FindComponent(u"Leaf"));
  auto* title = dynamic_cast<TGraphicControl*>(form->FindComponent(u"Title"));
  // ASSERT ends the test if any lookup or cast failed, so none of the pointers below is
  // dereferenced as null.
  ASSERT_TRUE(body && inner && leaf && title);
  EXPECT_EQ(body->Parent(), form.get());
  EXPECT_EQ(inner->Parent(), body);
  EXPECT_EQ(leaf->Parent(), inner);
  EXPECT_EQ(title->Parent(), form->FindComponent(u"Header"));
  EXPECT_EQ(form->Caption(), u"Order");
  EXPECT_EQ(leaf->Font().Name(), u"Arial");  // from Body, through ParentFont
  EXPECT_TRUE(leaf->Font().Style().Contains(TFontStyle::fsBold));
  EXPECT_EQ(leaf->GetHelpContext(), 42);
  EXPECT_EQ(inner->GetHelpContext(), 0);
  EXPECT_EQ(leaf->Cursor(), crHandPoint);
  EXPECT_EQ(body->BoundsRect(), Rect(0, 40, 400, 300));
}

TEST(ResourceForm, WritesBackAndLoadsAgainToEqualValues) {
  auto form = LoadOrderForm();
  // Round trip: the loaded form is written to text, read into a fresh form that needs the same
  // handler names registered first, and that form must write back identical text.
  const String written = WriteComponentResource(*form);
  auto again = std::make_unique<TForm>(nullptr);
  again->RegisterHandler(u"OrderShow", TNotifyEvent([](TObject*) {}));
  again->RegisterHandler(u"LeafEnter", TNotifyEvent([](TObject*) {}));
  ReadComponentResource(*again, written, u"written");
  EXPECT_EQ(WriteComponentResource(*again), written);
  for (const char16_t* name : {u"Header", u"Title", u"Body", u"Inner", u"Leaf", u"Footer"}) {
    auto* a = dynamic_cast<TControl*>(form->FindComponent(name));
    auto* b = dynamic_cast<TControl*>(again->FindComponent(name));
    ASSERT_TRUE(a && b) << StringToUtf8(name);
    EXPECT_EQ(a->BoundsRect(), b->BoundsRect());
    // Parents are compared by name because the two forms hold distinct objects, so pointer
    // equality could never hold.
    EXPECT_EQ(a->Parent()->Name(), b->Parent()->Name());
    EXPECT_EQ(a->Font().Name(), b->Font().Name());
  }
  // Shows the written text spells out a font-name property and refers to the handler by its
  // registered name.
  EXPECT_NE(written.find(u"Font.Name = 'Arial'"), String::npos);
  EXPECT_NE(written.find(u"OnEnter = LeafEnter"), String::npos);
}

TEST(ResourceForm, LayoutAndEventsWorkAfterLoading) {
  THeadlessDriver ui;
  int entered = 0;
  auto form = LoadOrderForm(&entered);
  auto* inner = dynamic_cast<TWinControl*>(form->FindComponent(u"Inner"));
  auto* footer = dynamic_cast<TWinControl*>(form->FindComponent(u"Footer"));
  form->Show();
  EXPECT_EQ(form->ActiveControl(), form->FindComponent(u"Inner"));
  ui.Tab();
  EXPECT_EQ(form->ActiveControl(), form->FindComponent(u"Leaf"));
  // Tabbing into Leaf fires its OnEnter handler exactly once; the count comes through the pointer
  // passed to LoadOrderForm.
  EXPECT_EQ(entered, 1);
  ui.Tab();  // the footer is disabled: back to the start
  EXPECT_EQ(form->ActiveControl(), inner);
  // Only the size changes; the expected rectangles put Inner's right edge at 490, 10 short of the
  // new width of 500, and Footer's bottom at 330.
  form->SetBounds(form->Left(), form->Top(), 500, 400);
  EXPECT_EQ(inner->BoundsRect(), Rect(10, 10, 490, 110));   // anchored left and right: wider
  EXPECT_EQ(footer->BoundsRect(), Rect(10, 300, 110, 330));  // anchored to the bottom: lower
}

}  // namespace
}  // namespace kv
