// The size and place of a pop-up lookup list: the grid from the room on the monitor, the room above
// when there is more of it, the right edge of the screen, and the cells stretched under a wide owner.
// Cells are measured by the list's OnMeasureItem so that the figures do not depend on fonts.
#include "PopupFixture.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// A flat text list of the fixture's lookup whose cells measure width x height (9-point font:
// text margin 2, second margin 2, so text width = width - 5 and the height 4 less).
TLookUpList* MakeList(TPopupFixture& f, int width, int height, const TRect& popupRect) {
  auto* list = new TLookUpList(nullptr);
  list->SetStyle(lsFlat);
  list->SetDisplayStyle(dsCaption);
  list->Font().SetSize(9);
  list->OnMeasureItem = [width, height](TComponent*, TCanvas*, TDisplayStyle, int32_t, int32_t& textWidth,
                                        int32_t& itemHeight, int32_t&) {
    textWidth = width - 5;
    itemHeight = height - 4;
  };
  list->OnSetText = f.callback;
  list->SetPopupRect(popupRect);
  list->SetLookUp(f.lookUp.get());
  return list;
}

TEST(LookUpListLayout, TwentyFiveCellsUnderAnEditNearTheBottomOfAThousandPixelMonitor) {
  TPopupFixture f;
  f.ui.SetMonitors({{Rect(0, 0, 1280, 1000), Rect(0, 0, 1280, 1000), true}});
  f.Fill(25);
  f.ui.MoveTo(*f.form, {300, 10});
  TLookUpList* list = MakeList(f, 60, 20, Rect(200, 679, 300, 700));
  list->Popup();
  EXPECT_EQ(list->CellWidth(), 60);
  EXPECT_EQ(list->CellHeight(), 20);
  // The room below holds 14 rows, so 2 columns; 25 cells in 2 columns take 13 rows.
  EXPECT_EQ(list->ColCount(), 2);
  EXPECT_EQ(list->RowCount(), 13);
  EXPECT_EQ(list->Width(), 2 * 60 + 3);
  EXPECT_EQ(list->Height(), 13 * 20 + 4);
  EXPECT_EQ(list->Left(), 200);
  EXPECT_EQ(list->Top(), 700);
  // Cells run down the first column, then the second.
  EXPECT_EQ(list->CellRect(12), Rect(1, 12 * 20 + 1, 61, 13 * 20 + 1));
  EXPECT_EQ(list->CellRect(13), Rect(61, 1, 121, 21));
  EXPECT_EQ(list->CellAtPos({70, 30}), 14);
}

TEST(LookUpListLayout, OnASmallMonitorTheListGoesAboveAndStaysOnTheScreen) {
  TPopupFixture f;
  f.ui.SetMonitors({{Rect(0, 0, 320, 240), Rect(0, 0, 320, 240), true}});
  f.Fill(10);
  f.ui.MoveTo(*f.form, {0, 0});
  const TRect owner = Rect(250, 180, 310, 200);
  TLookUpList* list = MakeList(f, 60, 20, owner);
  list->Popup();
  // Below: one row (36 pixels), 10 columns, far wider than high; above (176 pixels) is more room:
  // 8 rows, 2 columns, finally 5 rows.
  EXPECT_EQ(list->ColCount(), 2);
  EXPECT_EQ(list->RowCount(), 5);
  EXPECT_EQ(list->Width(), 123);
  EXPECT_EQ(list->Height(), 104);
  EXPECT_EQ(list->Top(), 180 - 104) << "no room below: above the owner";
  EXPECT_EQ(list->Left(), 320 - 123) << "kept inside the right edge";
  EXPECT_GE(list->Top(), 0);
}

TEST(LookUpListLayout, APopUpListNarrowerThanItsOwnerStretchesItsCells) {
  TPopupFixture f;
  f.Fill(3);
  f.ui.MoveTo(*f.form, {300, 10});
  TLookUpList* list = MakeList(f, 60, 20, Rect(200, 100, 500, 120));
  list->Popup();
  EXPECT_EQ(list->ColCount(), 1);
  EXPECT_EQ(list->CellWidth(), (300 - 3) / 1);
  EXPECT_EQ(list->Width(), 300);
  EXPECT_EQ(list->Left(), 200);
  EXPECT_EQ(list->Top(), 120);
}

TEST(LookUpListLayout, BordersAndStylesChangeTheCellsAndTheListAsTheyShould) {
  struct TCase {
    TLookUpListStyle Style;
    TLookUpListBorderStyle Border;
    TDisplayStyle Display;
    int CellWidth, CellHeight, Width, Height;
  };
  // 9-point font: m1 = 2, m2 = 2; text 40 x 16; glyphs 16 x 16 (no glyphs: 16 x 16), so m3 = 1.
  const TCase cases[] = {
      {lsFlat, TLookUpListBorderStyle::bsSingle, dsCaption, 40 + 5, 16 + 4, 45 + 3, 3 * 20 + 4},
      {lsFlat, TLookUpListBorderStyle::bsNone, dsCaption, 45, 20, 45 + 3 - 2, 3 * 20 + 4 - 2},
      {lsFlat, TLookUpListBorderStyle::bsEveryItem, dsCaption, 48, 23, 48 + 3 - 3, 3 * 23 + 4 - 3},
      {lsStandsrd, TLookUpListBorderStyle::bsSingle, dsCaption, 45, 18, 45 + 5, 3 * 18 + 6},
      {lsFlat, TLookUpListBorderStyle::bsSingle, dsCaptionGlyph, 40 + 16 + 2 + 2 + 2 + 4, 16 + 6, 66 + 3, 3 * 22 + 4},
      {lsStandsrd, TLookUpListBorderStyle::bsSingle, dsCaptionGlyph, 40 + 16 + 2 + 2 + 2 - 1, 16 + 2, 61 + 5,
       3 * 18 + 6},
      {lsFlat, TLookUpListBorderStyle::bsSingle, dsGlyph, 16 + 2 + 4, 16 + 6, 3 * 0 + (22 + 1) + 2, 3 * 22 + 4},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(StringToUtf8(EnumInfoOf<TDisplayStyle>().NameOf(c.Display)) + " " +
                 StringToUtf8(EnumInfoOf<TLookUpListStyle>().NameOf(c.Style)) + " border " +
                 std::to_string(int(c.Border)));
    TPopupFixture f;
    f.Fill(3);
    auto* list = new TLookUpList(nullptr);
    list->SetStyle(c.Style);
    list->SetBorderStyle(c.Border);
    list->SetDisplayStyle(c.Display);
    list->Font().SetSize(9);
    list->OnMeasureItem = [](TComponent*, TCanvas*, TDisplayStyle style, int32_t, int32_t& textWidth,
                             int32_t& itemHeight, int32_t&) {
      if (IsTextStyle(style)) textWidth = 40;
      itemHeight = 16;
    };
    list->SetColumns(1);
    list->SetLookUp(f.lookUp.get());
    list->Popup();
    EXPECT_EQ(list->CellWidth(), c.CellWidth);
    EXPECT_EQ(list->CellHeight(), c.CellHeight);
    EXPECT_EQ(list->Width(), c.Width);
    EXPECT_EQ(list->Height(), c.Height);
    list->CloseList();
  }
}

}  // namespace
}  // namespace kv::test
