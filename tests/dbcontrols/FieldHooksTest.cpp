// The hooks the data-aware edit, memo and lookup combo box answer from their field: the glyph
// beside the text, the Boolean texts, F1, and a drop-down the field's own pull-down takes over.
#include "DBTestSupport.h"
#include "lookups/LookUp.h"
#include "lookups/LookUpItem.h"
#include "platform/app/VirtualKeys.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/StringTable.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// The glyphs are told apart by their width.
int WidthOf(const TBitmap* glyph) { return glyph ? glyph->Width() : 0; }

class FieldHooksTest : public DBControlTest {
 protected:
  FieldHooksTest() {
    Colours = new TLookUp(&Module);
    Colours->SetName(u"Colours");
    // Red and Green carry glyphs 1 and 2 pixels wide; Blue has none.
    const struct {
      const char16_t* Caption;
      const char16_t* IdStr;
      const char16_t* Hint;
      int32_t Id;
      int GlyphWidth;
    } items[] = {{u"Red", u"R", u"red hint", 10, 1}, {u"Green", u"G", u"green hint", 20, 2}, {u"Blue", u"B", u"blue hint", 30, 0}};
    for (const auto& item : items) {
      TLookUpItem* added = Colours->AddItem(item.Caption, item.IdStr, item.Hint, item.Id);
      if (item.GlyphWidth == 0) continue;
      TBitmap bitmap;
      bitmap.SetSize(item.GlyphWidth, 4);
      added->SetGlyph(&bitmap);
    }
    FieldGlyph.SetSize(9, 4);
  }
  TDataLookUpField* Colour() {
    auto* f = Field<TDataLookUpField>(u"Colour");
    f->SetLookUp(Colours);
    return f;
  }
  // The field's own glyph (its OnGetGlyph): 9 pixels wide.
  void GiveFieldAGlyph(TCustomKVField& field) {
    field.OnGetGlyph = [this](TCustomKVField*, bool, TBitmap*& glyph, int64_t&, bool& useDefault) {
      glyph = &FieldGlyph;
      useDefault = false;
    };
  }
  TLookUp* Colours;
  TBitmap FieldGlyph;
};

TEST_F(FieldHooksTest, EditGlyphIsTheLookUpItemTheTextNamesByTheReturnStrElseTheFieldsGlyph) {
  auto* colour = Colour();
  GiveFieldAGlyph(*colour);
  auto* edit = Add<TKVDBEdit>();
  edit->SetKVField(colour);
  const struct {
    TReturnStr By;
    const char16_t* Text;
    int Width;
  } cases[] = {
      {rsCaption, u"Green", 2}, {rsCaption, u"Nothing", 9}, {rsHint, u"red hint", 1}, {rsHint, u"Red", 9},
      {rsId, u"20", 2},         {rsId, u"twenty", 9},       {rsIdStr, u"R", 1},       {rsNo, u"Green", 9},
      {rsCaption, u"Blue", 9},  // the item has no glyph: the field's
  };
  for (const auto& c : cases) {
    colour->SetLookUpReturnStr(c.By);
    edit->SetText(c.Text);
    EXPECT_EQ(WidthOf(edit->GetEditGlyph()), c.Width) << int(c.By) << " " << StringToUtf8(c.Text);
  }

  // The edit's handler: keeping the default lets a found item replace its glyph; taking over
  // answers with its glyph, none included.
  TBitmap own;
  own.SetSize(5, 4);
  bool takeOver = false;
  edit->OnGetGlyph = [&](TObject*, TBitmap*& glyph, bool& useDefault) {
    glyph = &own;
    useDefault = !takeOver;
  };
  colour->SetLookUpReturnStr(rsCaption);
  edit->SetText(u"Red");
  EXPECT_EQ(WidthOf(edit->GetEditGlyph()), 1);
  edit->SetText(u"Nothing");
  EXPECT_EQ(WidthOf(edit->GetEditGlyph()), 5);
  takeOver = true;
  edit->SetText(u"Red");
  EXPECT_EQ(WidthOf(edit->GetEditGlyph()), 5);
  edit->OnGetGlyph = [](TObject*, TBitmap*& glyph, bool& useDefault) {
    glyph = nullptr;
    useDefault = false;
  };
  EXPECT_EQ(edit->GetEditGlyph(), nullptr);
}

TEST_F(FieldHooksTest, EditTakesTheBooleanTextsOfABooleanField) {
  auto* married = Field<TDataBooleanField>(u"Married");
  married->SetDisplayValues(u"Yes;No");
  auto* edit = Add<TKVDBEdit>();
  const TTextBoolValues base{LoadStr(3032), LoadStr(3031)};
  EXPECT_EQ(edit->GetBooleanTexts(), base);  // unbound
  edit->SetKVField(married);
  EXPECT_EQ(edit->GetBooleanTexts(), (TTextBoolValues{u"No", u"Yes"}));
  // The edit's own check reads them: the field's texts pass.
  edit->SetText(u"Yes");
  EXPECT_TRUE(edit->CheckEditValueNow(false));
  edit->SetKVField(Field<TDataStringField>(u"Name"));
  EXPECT_EQ(edit->GetBooleanTexts(), base);
}

TEST_F(FieldHooksTest, F1InTheEditAndTheMemoAsksTheFieldsHelpAndIsUsedUp) {
  auto* notes = Field<TDataStringField>(u"Notes");
  notes->SetText(u"typed");
  std::vector<TKVBoundControl*> asked;
  notes->OnHelp = [&](TKVBoundControl* sender, const TSetTextEvent&, const String& text) {
    asked.push_back(sender);
    EXPECT_EQ(text, u"typed");
  };
  auto* edit = Add<TKVDBEdit>();
  auto* memo = Add<TKVDBMemo>(50);
  edit->SetKVField(notes);
  memo->SetKVField(notes);
  // The plain memo answers F1 with its hint alone; bound, the field's help comes first.
  for (TWinControl* control : {static_cast<TWinControl*>(edit), static_cast<TWinControl*>(memo)}) {
    control->SetFocus();
    UI.PressKey(VK_F1);
  }
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], static_cast<TKVBoundControl*>(edit));
  EXPECT_EQ(asked[1], static_cast<TKVBoundControl*>(memo));
  EXPECT_EQ(edit->Text(), u"typed");
  EXPECT_EQ(memo->Text(), u"typed");
}

TEST_F(FieldHooksTest, LookUpComboLetsTheFieldsPullDownReplaceItsList) {
  auto* colour = Colour();
  colour->SetText(u"Red");
  int pulls = 0;
  colour->OnPullDown = [&](TKVBoundControl*, const TSetTextEvent& onSetText, const String& text, int, int, int w, int) {
    ++pulls;
    EXPECT_EQ(text, u"Red");
    EXPECT_EQ(w, 200);
    onSetText(nullptr, u"Blue", u"");
  };
  auto* combo = Add<TKVDBLookUpComboBox>();
  combo->SetKVField(colour);
  combo->SetFocus();

  // About to drop down: the field's pull-down answers, and the box's list is closed again.
  combo->SetDroppedDown(true);
  EXPECT_EQ(pulls, 1);
  UI.ProcessMessages();
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(colour->GetText(), u"Blue");  // handed back through the callback and written
  EXPECT_EQ(combo->Text(), u"Blue");

  // LookUpDropDown off, or no OnPullDown: the box's own list.
  combo->LookUpDropDown = false;
  combo->SetDroppedDown(true);
  UI.ProcessMessages();
  EXPECT_TRUE(combo->DroppedDown());
  combo->SetDroppedDown(false);
  combo->LookUpDropDown = true;
  colour->OnPullDown = nullptr;
  combo->SetDroppedDown(true);
  UI.ProcessMessages();
  EXPECT_TRUE(combo->DroppedDown());
  combo->SetDroppedDown(false);
  EXPECT_EQ(pulls, 1);

  // Freed before the posted close arrives: the message finds no window and nothing is touched.
  colour->OnPullDown = [&](TKVBoundControl*, const TSetTextEvent&, const String&, int, int, int, int) { ++pulls; };
  combo->SetDroppedDown(true);
  EXPECT_EQ(pulls, 2);
  delete combo;
  UI.ProcessMessages();
}

TEST_F(FieldHooksTest, LookUpComboItemGlyphFallsBackToTheFieldsGlyph) {
  auto* colour = Colour();
  colour->SetText(u"Green");
  auto* combo = Add<TKVDBLookUpComboBox>();
  EXPECT_EQ(WidthOf(combo->GetGlyph(2)), 0);  // unbound, no lookup
  combo->SetKVField(colour);
  EXPECT_EQ(WidthOf(combo->GetGlyph(0)), 1);  // the item's own
  EXPECT_EQ(WidthOf(combo->GetGlyph(2)), 2);  // none: the field's (its value Green's)
  GiveFieldAGlyph(*colour);
  EXPECT_EQ(WidthOf(combo->GetGlyph(0)), 9);  // the field's handler takes over
}

}  // namespace
}  // namespace kv::test
