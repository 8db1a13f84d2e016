// The gallery form: every standard control declared in one resource with nested containers; it
// loads, writes back and loads again to the same values, and works once loaded.
#include "StdCtrlsTestSupport.h"
#include "platform/resources/ComponentResource.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/ExtCtrls.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/Menus.h"
#include "platform/stdctrls/Pages.h"
#include "platform/stdctrls/TrackBar.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace kv {
namespace {

// The resource is read from the source tree at a path fixed when the tests are built, so every
// test here needs the example file there.
const String kGallery = Utf8ToString(KV_SOURCE_DIR "/examples/gallery/Gallery.kvr");

// Walks the root's own Components list, which is flat, so controls nested in panels or pages count
// as long as root owns them; the set drops repeats, so callers test presence only, not counts.
std::set<std::string> ClassesIn(TComponent& root) {
  std::set<std::string> names;
  for (int i = 0; i < root.ComponentCount(); ++i) names.insert(StringToUtf8(root.Components(i)->ClassName()));
  return names;
}

TEST(Gallery, HoldsEveryStandardControlInNestedContainers) {
  THeadlessDriver ui;
  TForm form(nullptr);
  form.LoadFromFile(kGallery);
  const std::set<std::string> names = ClassesIn(form);
  for (const char* cls : {"TPanel", "TGroupBox", "TLabel", "TEdit", "TMemo", "TListBox", "TComboBox", "TButton",
                          "TBitBtn", "TSpeedButton", "TCheckBox", "TRadioButton", "TImage", "TBevel", "TShape",
                          "TNotebook", "TPage", "TPageControl", "TTabSheet", "TTrackBar", "TPopupMenu", "TMenuItem"})
    EXPECT_TRUE(names.count(cls)) << cls;
  // The memo must sit on the NotesSheet tab sheet, and that sheet on Pages: two levels of nesting
  // restored from the resource.
  auto* notes = dynamic_cast<TMemo*>(form.FindComponent(u"Notes"));
  ASSERT_TRUE(notes);
  EXPECT_EQ(notes->Parent(), form.FindComponent(u"NotesSheet"));
  EXPECT_EQ(notes->Parent()->Parent(), form.FindComponent(u"Pages"));
  // The label's parent lies directly on Book, so the notebook's nesting is restored as well.
  auto* second = dynamic_cast<TLabel*>(form.FindComponent(u"SecondLabel"));
  ASSERT_TRUE(second);
  EXPECT_EQ(second->Parent()->Parent(), form.FindComponent(u"Book"));
}

TEST(Gallery, WritesBackAndLoadsAgainToEqualValues) {
  THeadlessDriver ui;
  TForm form(nullptr);
  form.LoadFromFile(kGallery);
  const String written = WriteComponentResource(form);
  TForm again(nullptr);
  ReadComponentResource(again, written, u"written");
  // The second write must equal the first character for character; a property lost or read back
  // differently shows up here.
  EXPECT_EQ(WriteComponentResource(again), written);
  // Both forms must hold the same values; the trace names which one failed.
  for (TForm* f : {&form, &again}) {
    SCOPED_TRACE(f == &form ? "loaded" : "loaded again");
    auto* combo = dynamic_cast<TComboBox*>(f->FindComponent(u"CityCombo"));
    auto* volume = dynamic_cast<TTrackBar*>(f->FindComponent(u"Volume"));
    auto* book = dynamic_cast<TNotebook*>(f->FindComponent(u"Book"));
    auto* picture = dynamic_cast<TImage*>(f->FindComponent(u"Picture"));
    auto* ok = dynamic_cast<TBitBtn*>(f->FindComponent(u"OkButton"));
    auto* menu = dynamic_cast<TPopupMenu*>(f->FindComponent(u"Menu"));
    auto* circle = dynamic_cast<TShape*>(f->FindComponent(u"Circle"));
    // An ASSERT failure leaves the whole test, so the second form goes unchecked when the first
    // lacks a component.
    ASSERT_TRUE(combo && volume && book && picture && ok && menu && circle);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), u"Kazan");
    EXPECT_EQ(combo->Items()->Count(), 6);
    EXPECT_EQ(volume->Position(), 4);
    EXPECT_EQ(volume->SelEnd(), 6);
    EXPECT_EQ(book->PageIndex(), 1);
    EXPECT_EQ(book->ActivePage(), u"Second");
    EXPECT_FALSE(book->Pages(0)->Visible());
    EXPECT_EQ(picture->Picture().Width(), 16);
    EXPECT_EQ(picture->Picture().Pixel(0, 0), TColor(0x00DCFF));  // the yellow corner
    EXPECT_EQ(picture->Picture().Pixel(8, 8), TColor(0xC85014));  // the blue disc
    EXPECT_EQ(ok->Caption(), u"OK");
    EXPECT_EQ(ok->ModalResult(), mrOk);
    EXPECT_TRUE(ok->Default());
    EXPECT_EQ(menu->Items().size(), 5u);
    EXPECT_TRUE(menu->Items()[3]->Checked);
    EXPECT_EQ(circle->Brush().Color(), clSkyBlue);
    EXPECT_EQ(circle->Shape(), stCircle);
    auto* name = dynamic_cast<TLabel*>(f->FindComponent(u"NameLabel"));
    // FocusControl refers to another component; after each load it must point at the NameEdit of
    // the same form.
    EXPECT_EQ(name->FocusControl(), f->FindComponent(u"NameEdit"));
  }
}

TEST(Gallery, WorksOnceLoaded) {
  THeadlessDriver ui;
  TForm form(nullptr);
  form.LoadFromFile(kGallery);
  form.Show();
  auto* name = dynamic_cast<TEdit*>(form.FindComponent(u"NameEdit"));
  auto* pages = dynamic_cast<TPageControl*>(form.FindComponent(u"Pages"));
  ASSERT_TRUE(name && pages);
  // The first control in tab order inside the first group box takes the focus.
  name->SetFocus();
  // End moves the caret past the loaded text, so the typed letters append: "Иван Петров" becomes
  // "Иван Петрович".
  ui.PressKey(VK_END);
  ui.TypeText(u"ич");
  EXPECT_EQ(name->Text(), u"Иван Петрович");
  int changes = 0;
  // The handler is set after loading, so only the click below is counted.
  pages->OnChange = [&](TObject*) { ++changes; };
  const TRect tab = pages->TabRect(1);
  // Clicks the centre of the second tab: for a tab from 100 to 180 across, x is 140.
  ui.Click(*pages, {(tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2});
  EXPECT_EQ(pages->ActivePageIndex(), 1);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(pages->Pages(1)->Visible());
  EXPECT_FALSE(pages->Pages(0)->Visible());
  EXPECT_EQ(pages->Pages(1)->BoundsRect(), pages->DisplayRect());
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// Three sheets with the middle tab hidden; moving right from the first must skip it, and once
// OnChanging refuses, neither a key nor a click changes the sheet.
TEST(PageControl, ArrowsAndClicksChangeTheSheetUnlessOnChangingRefuses) {
  test::TFormFixture f;
  auto* pages = f.Add<TPageControl>(10, 10, 300, 200);
  for (const char16_t* caption : {u"One", u"Two", u"Three"}) {
    auto* sheet = new TTabSheet(f.form.get());
    sheet->SetParent(pages);
    sheet->SetCaption(caption);
  }
  pages->Pages(1)->SetTabVisible(false);
  pages->SetActivePageIndex(0);
  bool allow = true;
  int changes = 0;
  // OnChanging copies allow into its out parameter on each call, so flipping allow later refuses
  // every following change.
  pages->OnChanging = [&](TObject*, bool& allowChange) { allowChange = allow; };
  pages->OnChange = [&](TObject*) { ++changes; };
  pages->SetFocus();
  f.ui.PressKey(VK_RIGHT);  // skips the sheet without a tab
  EXPECT_EQ(pages->ActivePageIndex(), 2);
  allow = false;
  f.ui.PressKey(VK_LEFT);
  const TRect first = pages->TabRect(0);
  // A point 3 pixels inside the first tab's corner, which would select it if OnChanging allowed.
  f.ui.Click(*pages, {first.Left + 3, first.Top + 3});
  EXPECT_EQ(pages->ActivePageIndex(), 2);
  // Only the right arrow changed the sheet; the refused key and click fire no OnChange.
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(pages->Pages(2)->Visible());
  EXPECT_FALSE(pages->Pages(0)->Visible());
  // The hidden tab takes no room: its rectangle is empty.
  EXPECT_TRUE(IsRectEmpty(pages->TabRect(1)));
}

}  // namespace
}  // namespace kv
