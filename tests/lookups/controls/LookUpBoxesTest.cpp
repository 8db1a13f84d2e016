// The lookup combo box and list box: filled from their lookup and refilled when it changes, the
// combo box's add/edit entry, disabled items grey in the list but not in the edit part, and the
// list box's item hints; a lookup that draws and measures its own items, through either box.
#include "PopupFixture.h"

#include "platform/device/RecordingDevice.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/StringTable.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Copies the strings out so whole lists can be compared with EXPECT_EQ.
std::vector<String> Strings(const TStrings& s) {
  std::vector<String> out;
  for (int i = 0; i < s.Count(); ++i) out.push_back(s.Strings(i));
  return out;
}

// The form owns and parents the combo, so the fixture's form frees it. SetLookUp comes last and
// fills the items.
TLookUpComboBox0* AddCombo(TPopupFixture& f) {
  auto* combo = new TLookUpComboBox0(f.form.get());
  combo->SetParent(f.form.get());
  combo->SetBounds(20, 60, 150, 22);
  combo->SetLookUp(f.lookUp.get());
  return combo;
}

// The list shows "Tak" for the caption "&Tak". Adding an item refills the box and keeps index 1
// and its text. GetItemText follows the display style: dsIdStr gives the IdStr "T", and dsId gives
// the Id in decimal, "2". Resetting the lookup leaves the combo with no lookup and no items.
TEST(LookUpComboBox, FillsFromItsLookupAndRefillsKeepingTheChoice) {
  TPopupFixture f;
  f.lookUp->AddItem(u"&Tak", u"T", u"", 1);
  f.lookUp->AddItem(u"Nie", u"N", u"", 0);
  TLookUpComboBox0* combo = AddCombo(f);
  EXPECT_EQ(Strings(*combo->Items()), (std::vector<String>{u"Tak", u"Nie"}));
  combo->ChooseFromList(1);
  f.lookUp->AddItem(u"Moze", u"M", u"", 2);  // the lookup tells its dependants
  EXPECT_EQ(Strings(*combo->Items()), (std::vector<String>{u"Tak", u"Nie", u"Moze"}));
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->Text(), u"Nie");
  combo->SetDisplayStyle(dsIdStr);
  EXPECT_EQ(combo->GetItemText(0, false), u"T");
  combo->SetDisplayStyle(dsId);
  EXPECT_EQ(combo->GetItemText(2, false), u"2");
  f.lookUp.reset();  // forgotten and emptied, not dangling
  EXPECT_EQ(combo->LookUp(), nullptr);
  EXPECT_EQ(combo->Items()->Count(), 0);
}

TEST(LookUpComboBox, PickingTheAddEditEntryEditsTheItemsAndPutsTheChoiceBack) {
  struct TCase {
    const char* Name;
    int Before;              // the item chosen first, -1 none
    const char16_t* Delivered;  // what EditItems hands back, nullptr nothing
    int After;
    const char16_t* Text;
  };
  // Fill(3) makes Item 0..2, so the add/edit entry sits at index 3. With nothing chosen before,
  // the entry above it, index 2, is selected. When EditItems adds "Item 3" and delivers it, the
  // combo selects that new item at index 3.
  const TCase cases[] = {
      {"previous choice back", 1, nullptr, 1, u"Item 1"},
      {"nothing chosen before: the entry before the add/edit entry", -1, nullptr, 2, u"Item 2"},
      {"the new item EditItems delivered", 0, u"Item 3", 3, u"Item 3"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TPopupFixture f;
    f.Fill(3);
    int edits = 0;
    TObject* sender = nullptr;
    f.lookUp->OnEditItems = [&](TObject* s, const TSetTextEvent& onSetText) {
      ++edits;
      sender = s;
      if (c.Delivered) {
        f.lookUp->AddItem(c.Delivered, u"", u"", 3);
        onSetText(nullptr, c.Delivered, u"");
      }
    };
    TLookUpComboBox0* combo = AddCombo(f);
    combo->SetAddEditItem(true);
    ASSERT_EQ(combo->Items()->Count(), 4);
    EXPECT_EQ(combo->Items()->Strings(3), LoadStr(AddEditCaptionStr));
    EXPECT_EQ(combo->GetHint(3), LoadStr(AddEditHintStr));
    if (c.Before >= 0) combo->ChooseFromList(c.Before);
    int changes = 0;
    combo->OnChange = [&](TObject*) { ++changes; };
    // The last entry is the add/edit entry. Picking it must call OnEditItems once, with the combo
    // as sender.
    combo->ChooseFromList(combo->Items()->Count() - 1);
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(sender, combo);
    EXPECT_EQ(combo->ItemIndex(), c.After);
    EXPECT_EQ(combo->Text(), c.Text);
    EXPECT_GE(changes, 1);
  }
}

TEST(LookUpComboBox, ADisabledItemIsGreyInTheListButNotInTheEditPart) {
  TPopupFixture f;
  f.Fill(2);
  f.lookUp->Items()->Items(1)->SetEnabled(false);
  TLookUpComboBox0* combo = AddCombo(f);
  // Paints item 1 into a recording device and returns the colour of the one text drawn, or clNone
  // if nothing was drawn.
  auto textColour = [&](TOwnerDrawState state) {
    TRecordingDevice device(200, 40);
    TCanvas canvas(&device);
    combo->PaintItem(canvas, 1, Rect(0, 0, 150, 20), state);
    const std::vector<TDrawItem> texts = device.Texts();
    EXPECT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.empty() ? String() : texts[0].Text, u"Item 1");
    return texts.empty() ? clNone : texts[0].Color;
  };
  // Only the list part greys a disabled item. The edit part, even with odDisabled, and a read-only
  // box do not.
  EXPECT_EQ(textColour({}), clGrayText) << "in the list";
  EXPECT_NE(textColour({odComboBoxEdit}), clGrayText) << "in the edit part";
  EXPECT_NE(textColour({odComboBoxEdit, odDisabled}), clGrayText) << "the edit part is never disabled";
  combo->SetReadOnly(true);
  EXPECT_NE(textColour({}), clGrayText) << "a read-only box shows no item disabled";
}

TEST(LookUpComboBox, TextChosenFromAListIsSelectedAndShownAfterItsPrefix) {
  TPopupFixture f;
  f.Fill(3);
  TLookUpComboBox0* combo = AddCombo(f);
  int changes = 0;
  combo->OnChange = [&](TObject*) { ++changes; };
  // SetTextFromList selects the matching item, sets Text and LastText, and fires OnChange.
  combo->SetTextFromList(u"Item 2", u"");
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(combo->Text(), u"Item 2");
  EXPECT_EQ(combo->LastText(), u"Item 2");
  EXPECT_GE(changes, 1);
}

// ItemHints is on for a list box. The mouse at h0 + h0 / 2 lands mid-way down the second row,
// assuming rows of equal height, and shows that item's hint. Adding an item refills the box and
// keeps selection 1.
TEST(LookUpListBox, ShowsTheHintOfTheItemUnderTheMouseAndRefillsKeepingTheSelection) {
  TPopupFixture f;
  f.lookUp->AddItem(u"Tak", u"T", u"Agreed", 1);
  f.lookUp->AddItem(u"Nie", u"N", u"Refused", 0);
  auto* box = new TLookUpListBox0(f.form.get());
  box->SetParent(f.form.get());
  box->SetBounds(200, 20, 150, 120);
  box->SetLookUp(f.lookUp.get());
  f.ui.ProcessMessages();
  EXPECT_EQ(Strings(*box->Items()), (std::vector<String>{u"Tak", u"Nie"}));
  EXPECT_TRUE(box->ItemHints());
  const int h0 = box->ItemHeightOf(0);
  f.ui.MoveTo(*box, {10, h0 + h0 / 2});
  EXPECT_EQ(box->Hint(), u"Refused");
  f.ui.MoveTo(*box, {10, h0 / 2});
  EXPECT_EQ(box->Hint(), u"Agreed");

  box->SetItemIndex(1);
  f.lookUp->AddItem(u"Moze", u"M", u"", 2);
  EXPECT_EQ(box->Items()->Count(), 3);
  EXPECT_EQ(box->ItemIndex(), 1);
}

TEST(LookUpListBox, ADisabledItemIsDrawnGrey) {
  TPopupFixture f;
  f.Fill(2);
  f.lookUp->Items()->Items(0)->SetEnabled(false);
  auto* box = new TLookUpListBox0(f.form.get());
  box->SetParent(f.form.get());
  box->SetBounds(200, 20, 150, 120);
  box->SetLookUp(f.lookUp.get());
  // Recording(*f.form) paints the form and returns its device. The colours are collected in
  // drawing order, Item 0 first.
  TRecordingDevice& device = f.ui.Recording(*f.form);
  std::vector<TColor> colours;
  for (const TDrawItem& t : device.Texts())
    if (t.Text == u"Item 0" || t.Text == u"Item 1") colours.push_back(t.Color);
  ASSERT_EQ(colours.size(), 2u);
  EXPECT_EQ(colours[0], clGrayText);
  EXPECT_NE(colours[1], clGrayText);
}

// What the lookup's own drawing was handed for one row.
struct TLookUpDrawCall {
  // The fields hold what OnDrawItem was handed, so each row's call can be checked after painting.
  TComponent* Control = nullptr;
  int32_t Index = -1, Margin = 0, PictureWidth = 0;
  TRect Rect{};
  uint32_t State = 0;
};

TEST(LookUpBoxes, ALookupThatDrawsItsItemsGetsTheRowStateAndMeasureFromEitherBox) {
  TPopupFixture f;
  f.Fill(2);
  f.lookUp->Items()->Items(1)->SetEnabled(false);
  f.lookUp->SetDrawStyle(ldsLookUpDraw);
  f.lookUp->PictureWidth = 24;
  std::vector<TLookUpDrawCall> calls;
  f.lookUp->OnDrawItem = [&](TComponent* control, TCanvas*, TDisplayStyle, int32_t index, int32_t margin,
                             const TRect& rect, TAlignment, uint32_t state, int32_t pictureWidth) {
    calls.push_back({control, index, margin, pictureWidth, rect, state});
  };
  int32_t measuredPictureWidth = -1;
  f.lookUp->OnMeasureItem = [&](TComponent*, TCanvas*, TDisplayStyle, int32_t, int32_t&, int32_t& itemHeight,
                                int32_t& pictureWidth) {
    measuredPictureWidth = pictureWidth;
    itemHeight = 41;
  };

  TLookUpComboBox0* combo = AddCombo(f);
  // The expected margin is the font size divided by 5, plus 1; a size of 10, say, gives 10 / 5 + 1
  // = 3.
  const int32_t margin = combo->Font().Size() / 5 + 1;
  struct TCase {
    TOwnerDrawState State;
    uint32_t Bits;
    const char* What;
  };
  // In the list part, a selected, disabled item arrives as 0x0005: the disabled bit 0x0004, seen
  // alone below, plus 0x0001 for selected. The edit part passes no state bits. The rect arrives
  // inset by 2 from (0, 0, 150, 20).
  for (const TCase& c : {TCase{{odSelected}, 0x0005u, "selected and disabled in the list"},
                         TCase{{odComboBoxEdit, odSelected, odDisabled}, 0u, "the edit part is plain"}}) {
    calls.clear();
    TRecordingDevice device(200, 40);
    TCanvas canvas(&device);
    combo->PaintItem(canvas, 1, Rect(0, 0, 150, 20), c.State);
    ASSERT_EQ(calls.size(), 1u) << c.What;
    EXPECT_EQ(calls[0].Control, combo) << c.What;
    EXPECT_EQ(calls[0].Index, 1) << c.What;
    EXPECT_EQ(calls[0].Margin, margin) << c.What;
    EXPECT_EQ(calls[0].Rect, Rect(2, 2, 148, 18)) << c.What;
    EXPECT_EQ(calls[0].State, c.Bits) << c.What;
    EXPECT_EQ(calls[0].PictureWidth, 24) << "the lookup's PictureWidth while the box has none";
  }
  // The height comes from OnMeasureItem, 41. Since the combo has no PictureWidth of its own, the
  // lookup's 24 is handed on.
  int height = 0;
  combo->MeasureItem(0, height);
  EXPECT_EQ(height, 41);
  EXPECT_EQ(measuredPictureWidth, 24);

  auto* box = new TLookUpListBox0(f.form.get());
  box->SetParent(f.form.get());
  box->SetBounds(200, 20, 150, 120);
  box->SetLookUp(f.lookUp.get());
  // The box's own PictureWidth, 12, takes the place of the lookup's 24 in both measuring and
  // drawing.
  box->SetPictureWidth(12);
  measuredPictureWidth = -1;
  box->MeasureItem(1, height);
  EXPECT_EQ(height, 41);
  EXPECT_EQ(measuredPictureWidth, 12) << "the box's own PictureWidth first";
  calls.clear();
  // Repainting the form fills calls. Only calls made for the list box are kept, giving item 0 with
  // state 0 and item 1 with the disabled bit.
  f.ui.Recording(*f.form);
  std::vector<uint32_t> boxBits;
  for (const TLookUpDrawCall& c : calls) {
    if (c.Control != box) continue;
    boxBits.push_back(c.State);
    EXPECT_EQ(c.PictureWidth, 12);
  }
  EXPECT_EQ(boxBits, (std::vector<uint32_t>{0u, 0x0004u})) << "the second item is disabled";
}

}  // namespace
}  // namespace kv::test
