// The framework label: line spacing bounds, an empty auto-sized label keeping one line, dotted
// leaders where the text leaves room, and raised text measured so that it is not cut off.
#include "KVControlsTestSupport.h"
#include "controls/KVControls.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Zero or negative spacing is stored as 1, and positive spacing below 0.1 is raised to 0.1. For
// example, 0.05 becomes 0.1, while 0.5 to 3 are kept as given.
TEST(KVLabel, LineSpacingKeepsItsBounds) {
  struct TCase {
    double Set;
    double Stored;
  } cases[] = {{0, 1}, {-2.5, 1}, {0.05, 0.1}, {0.1, 0.1}, {0.5, 0.5}, {1.5, 1.5}, {3, 3}};
  for (const TCase& c : cases) {
    TKVLabel label(nullptr);
    label.SetLineSpaceing(c.Set);
    EXPECT_DOUBLE_EQ(label.LineSpaceing(), c.Stored) << c.Set;
  }
}

TEST(KVLabel, RepaintsOnlyWhenTheStoredSpacingChanges) {
  test::TKVFormFixture f;
  auto* label = f.Add<TKVLabel>(10, 10, 100, 20);
  label->SetCaption(u"Sum");
  f.ui.Recording(*f.form);
  // -1 is stored as 1, the value already held, so the setter has no reason to repaint.
  label->SetLineSpaceing(-1);  // stays 1: nothing to paint
  // The recording is cleared after the setter, so anything left after the messages are handled can
  // only be a paint that this setter caused.
  f.ui.Recording(*f.form).Clear();
  f.ui.ProcessMessages();
  EXPECT_TRUE(f.ui.Recording(*f.form).Texts().empty());
  // 2 differs from the stored 1, so this change must produce drawn text.
  label->SetLineSpaceing(2);
  EXPECT_FALSE(f.ui.Recording(*f.form).Texts().empty());
}

// An empty caption and a caption of only "&" must both keep the height of the one-line label "X",
// not collapse to zero.
TEST(KVLabel, AnEmptyAutoSizedLabelKeepsOneLine) {
  test::TKVFormFixture f;
  auto* full = f.Add<TKVLabel>(10, 10, 100, 20);
  full->SetCaption(u"X");
  for (const char16_t* caption : {u"", u"&"}) {
    auto* empty = f.Add<TKVLabel>(10, 40, 100, 50);
    // A longer caption is set first, so the test checks the height coming back after a change, not
    // only the height the label started with.
    empty->SetCaption(u"was longer");
    empty->SetCaption(caption);
    EXPECT_TRUE(empty->AutoSize());
    EXPECT_GT(empty->Height(), 0);
    EXPECT_EQ(empty->Height(), full->Height());
  }
}

TEST(KVLabel, SpacingSpreadsTheLinesOfAnAutoSizedLabel) {
  test::TKVFormFixture f;
  auto* label = f.Add<TKVLabel>(10, 10, 100, 20);
  label->SetCaption(u"one\ntwo\nthree");
  const int single = label->Height();
  label->SetLineSpaceing(2);
  // Three lines at spacing 2 must grow by at least half the single-spaced height. For example, a
  // single-spaced height of 39 must become 58 or more.
  EXPECT_GE(label->Height(), single + single / 2);
}

// The dotted leaders drawn on the form: polylines in silver with the dotted pen.
std::vector<TDrawItem> Leaders(test::TKVFormFixture& f) {
  std::vector<TDrawItem> found;
  for (const TDrawItem& item : f.ui.Recording(*f.form).Items())
    if (item.Kind == TDrawKind::Polyline && item.Pen.Color == clSilver && item.Pen.Style == TPenStyle::psDot)
      found.push_back(item);
  return found;
}

// A leader is expected only with adsDots, without auto-size, and with a caption narrower than the
// label.
TEST(KVLabel, LeadersRunFromTheTextToTheFarEdgeWhenThereIsRoom) {
  struct TCase {
    const char16_t* Caption;
    TAlignment Alignment;
    bool AutoSize;
    TAddDotsStyle Dots;
    bool Expected;
  } cases[] = {
      {u"Name", TAlignment::taLeftJustify, false, adsDots, true},
      {u"Name", TAlignment::taRightJustify, false, adsDots, true},
      {u"Name", TAlignment::taLeftJustify, false, adsNo, false},
      {u"Name", TAlignment::taLeftJustify, true, adsDots, false},
      {u"A caption as wide as the label or wider", TAlignment::taLeftJustify, false, adsDots, false},
  };
  for (const TCase& c : cases) {
    test::TKVFormFixture f;
    auto* label = f.Add<TKVLabel>(10, 10, 60, 20);
    // Auto-size is set before the bounds, so a label that is not auto-sized keeps its 120-pixel
    // width and leaves room after "Name".
    label->SetAutoSize(c.AutoSize);
    label->SetBounds(10, 10, 120, 20);
    label->SetCaption(c.Caption);
    label->SetAlignment(c.Alignment);
    label->SetAddDotsStyle(c.Dots);
    f.ui.Recording(*f.form).Clear();
    f.form->Repaint();
    const auto leaders = Leaders(f);
    ASSERT_EQ(leaders.size(), c.Expected ? 1u : 0u) << StringToUtf8(c.Caption) << int(c.Alignment);
    if (!c.Expected) continue;
    const auto text = f.TextsWith(u"Name");
    ASSERT_EQ(text.size(), 1u);
    // The leader must be horizontal and at a height between the top and bottom of the caption's
    // text.
    const TPoint from = leaders[0].Points.front(), to = leaders[0].Points.back();
    EXPECT_EQ(from.Y, to.Y);
    EXPECT_GT(from.Y, text[0].Rect.Top);
    EXPECT_LT(from.Y, text[0].Rect.Bottom);
    const int labelLeft = label->OffsetInTopLevel().X, labelRight = labelLeft + label->Width();
    if (c.Alignment == TAlignment::taLeftJustify) {
      EXPECT_GT(from.X, text[0].Rect.Right);
      // Left-justified text has its leader run from past the text's right edge to within one pixel
      // of the label's right edge. Right-justified text has it run from the label's left edge up
      // to the text.
      EXPECT_GE(to.X, labelRight - 1);
    } else {
      EXPECT_EQ(from.X, labelLeft);
      EXPECT_LT(to.X, text[0].Rect.Left);
    }
  }
}

TEST(KVLabel, RaisedTextIsMeasuredAndDrawnBelowTheTop) {
  test::TKVFormFixture f;
  auto* label = f.Add<TKVLabel>(10, 10, 100, 20);
  label->SetCaption(u"x!+2!= squared");
  // A label that has never been painted reports MeasuredOffsetUnknown. Only painting measures the
  // offset.
  EXPECT_EQ(TKVLabel(nullptr).MeasuredOffset(), TCustomKVLabel::MeasuredOffsetUnknown);
  f.form->Repaint();
  f.ui.Recording(*f.form);
  // "!+2!=" raises the "2", so painting measures a positive offset.
  EXPECT_GT(label->MeasuredOffset(), 0);
  const auto raised = f.TextsWith(u"2");
  ASSERT_FALSE(raised.empty());
  EXPECT_GE(raised.back().Rect.Top, label->OffsetInTopLevel().Y);  // not cut off at the label's top
  // A new caption is measured anew.
  label->SetCaption(u"plain");
  f.form->Repaint();
  f.ui.Recording(*f.form);
  // A plain caption is measured again and has no offset.
  EXPECT_EQ(label->MeasuredOffset(), 0);
}

TEST(KVLabel, ADisabledLabelIsDrawnEmbossed) {
  test::TKVFormFixture f;
  auto* label = f.Add<TKVLabel>(10, 10, 100, 20);
  label->SetCaption(u"Off");
  label->SetEnabled(false);
  f.ui.Recording(*f.form).Clear();
  f.form->Repaint();
  const auto texts = f.TextsWith(u"Off");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].Color, clBtnHighlight);
  EXPECT_EQ(texts[1].Color, clBtnShadow);
  // Embossed text is drawn twice: the highlight copy one pixel right of and below the shadow copy.
  EXPECT_EQ(texts[0].X, texts[1].X + 1);
  EXPECT_EQ(texts[0].Y, texts[1].Y + 1);
}

}  // namespace
}  // namespace kv
