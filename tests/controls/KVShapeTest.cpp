// Shapes: where the outline and the line shapes go for the pen, the check shape's colours, the
// picture that hands its mouse to the shape under it, and the hint switch over these controls.
#include "KVControlsTestSupport.h"
#include "controls/ControlOptions.h"
#include "controls/GroupBtn.h"
#include "controls/KVCheckBox.h"
#include "controls/KVShape.h"
#include "platform/app/Application.h"

#include <gtest/gtest.h>

#include <memory>

namespace kv {
namespace {

// The single shape item the paint of shape recorded.
TDrawItem PaintedShape(test::TKVFormFixture& f, TKVShape& shape) {
  // The recording is cleared before the repaint, so only items from this paint are examined.
  f.ui.Recording(*f.form).Clear();
  f.form->Repaint();
  const TPoint at = shape.OffsetInTopLevel();
  std::vector<TDrawItem> found;
  // The bounds reach one pixel past the width and height, because line shapes end on those
  // coordinates, for example {32, 65} for a 65-pixel-high vertical line.
  const TRect bounds{at.X, at.Y, at.X + shape.Width() + 1, at.Y + shape.Height() + 1};
  // Polylines are judged by their points and other items by their rectangles. Text and fill
  // rectangles are left out, so the form's fills and any caption are not taken as the shape.
  auto inside = [&](const TDrawItem& item) {
    if (item.Kind == TDrawKind::Polyline) {
      for (TPoint p : item.Points)
        if (!PtInRect(bounds, p)) return false;
      return true;
    }
    return item.Rect.Left >= bounds.Left && item.Rect.Top >= bounds.Top && item.Rect.Right <= bounds.Right &&
           item.Rect.Bottom <= bounds.Bottom;
  };
  for (const TDrawItem& item : f.ui.Recording(*f.form).Items())
    if (item.Kind != TDrawKind::Text && item.Kind != TDrawKind::FillRect && inside(item)) {
      TDrawItem local = item;
      // Found items are moved into the shape's own coordinates, so the cases can give positions
      // relative to the shape.
      local.Rect = OffsetRect(item.Rect, -at.X, -at.Y);
      for (TPoint& p : local.Points) p = {p.X - at.X, p.Y - at.Y};
      found.push_back(local);
    }
  EXPECT_EQ(found.size(), 1u);
  // When nothing is found, an empty item is returned so each case still reports its failing
  // comparisons.
  return found.empty() ? TDrawItem{} : found.back();
}

// For example, the vertical line sits at x = 32 for widths of both 64 and 65. A 3-pixel pen insets
// the 65-pixel rectangle to {1, 1, 64, 64}. A square in a 100 by 60 box is centred as {20, 0, 80,
// 60}, with side 60 and margins of (100 - 60) / 2 = 20 on each side. Vertical lines are drawn from
// the bottom up.
TEST(KVShape, OutlinesAndLinesLieWhereThePenLeavesThem) {
  const struct {
    TKVShapeType Shape;
    int Width, Height, PenWidth;
    TDrawKind Kind;
    TRect Rect;                 // outlines
    std::vector<TPoint> Line;  // lines, in drawing order
  } cases[] = {
      {kvshape::stLineV, 65, 65, 1, TDrawKind::Polyline, {}, {{32, 65}, {32, 0}}},
      {kvshape::stLineV, 64, 65, 1, TDrawKind::Polyline, {}, {{32, 65}, {32, 0}}},
      {kvshape::stLineH, 65, 65, 1, TDrawKind::Polyline, {}, {{0, 32}, {65, 32}}},
      {kvshape::stLineH, 65, 67, 1, TDrawKind::Polyline, {}, {{0, 34}, {65, 34}}},
      {kvshape::stLineLTRB, 40, 20, 1, TDrawKind::Polyline, {}, {{0, 0}, {40, 20}}},
      {kvshape::stLineLBRT, 40, 20, 1, TDrawKind::Polyline, {}, {{0, 20}, {40, 0}}},
      {kvshape::stRectangle, 65, 65, 3, TDrawKind::Rectangle, {1, 1, 64, 64}, {}},
      {kvshape::stSquare, 100, 60, 1, TDrawKind::Rectangle, {20, 0, 80, 60}, {}},
      {kvshape::stCircle, 60, 100, 1, TDrawKind::Ellipse, {0, 20, 60, 80}, {}},
      {kvshape::stRoundSquare, 80, 40, 0, TDrawKind::RoundRect, {20, 0, 60, 40}, {}},
  };
  for (const auto& c : cases) {
    test::TKVFormFixture f;
    auto* shape = f.Add<TKVShape>(20, 20, c.Width, c.Height);
    shape->SetShape(c.Shape);
    shape->Pen().SetWidth(c.PenWidth);
    const TDrawItem drawn = PaintedShape(f, *shape);
    const String name = KvEnumInfo(c.Shape).NameOf(int(c.Shape));
    EXPECT_EQ(drawn.Kind, c.Kind) << StringToUtf8(name);
    if (c.Line.empty()) {
      EXPECT_EQ(drawn.Rect, c.Rect) << StringToUtf8(name);
    } else {
      EXPECT_EQ(drawn.Points, c.Line) << StringToUtf8(name);
    }
    if (c.Kind == TDrawKind::RoundRect) {
      // A round square with side 40 has corners 10 wide.
      EXPECT_EQ(drawn.CornerWidth, 10);
    }
  }
}

// When checked, the shape has a 3-pixel highlight pen and is filled with the checked colour
// (clHighlight until set). When unchecked, it has a 1-pixel button-shadow pen and its own colour.
// While the pointer is over it, the fill is clInfoBk.
TEST(KVCheckShape, CheckedAndHoverStatesShowInPenAndFill) {
  test::TKVFormFixture f;
  auto* shape = f.Add<TKVCheckShape>(20, 20, 40, 40);
  shape->SetColor(clYellow);
  EXPECT_EQ(shape->Brush().Color(), clYellow);
  shape->SetChecked(true);
  EXPECT_EQ(shape->Pen().Width(), 3);
  EXPECT_EQ(shape->Pen().Color(), clHighlight);
  EXPECT_EQ(shape->Brush().Color(), clHighlight);
  shape->SetColorChecked(clLime);
  EXPECT_EQ(shape->Brush().Color(), clLime);
  std::vector<const char*> events;
  shape->OnMouseEnter = [&](TObject*) {
    events.push_back("enter");
    EXPECT_EQ(shape->Brush().Color(), clInfoBk) << "the fill changes before the event";
  };
  shape->OnMouseLeave = [&](TObject*) { events.push_back("leave"); };
  f.ui.MoveTo(*shape);
  // Moving to the form's far corner leaves the shape, which restores the checked fill and fires
  // OnMouseLeave.
  f.ui.MoveTo(*f.form, {390, 290});
  EXPECT_EQ(shape->Brush().Color(), clLime);
  shape->SetChecked(false);
  EXPECT_EQ(shape->Pen().Width(), 1);
  EXPECT_EQ(shape->Pen().Color(), clBtnShadow);
  EXPECT_EQ(shape->Brush().Color(), clYellow);
  EXPECT_EQ(events, (std::vector<const char*>{"enter", "leave"}));
}

TEST(TImageOnShape, TheMouseReachesTheShapeInItsOwnCoordinates) {
  test::TKVFormFixture f;
  auto* shape = f.Add<TKVCheckShape>(20, 20, 100, 100);
  auto* image = f.Add<TImageOnShape>(50, 40, 30, 30);
  image->SetKVCheckShape(shape);
  std::vector<TPoint> downs;
  int imageDowns = 0, enters = 0;
  shape->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) { downs.push_back({x, y}); };
  shape->OnMouseEnter = [&](TObject*) { ++enters; };
  image->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
    EXPECT_EQ(downs.size(), size_t(imageDowns)) << "the picture handles the press first";
    ++imageDowns;
  };
  f.ui.Click(*image, {5, 6});
  EXPECT_EQ(imageDowns, 1);
  ASSERT_EQ(downs.size(), 1u);
  // The picture is at (50, 40) and the shape at (20, 20). A click at (5, 6) on the picture is (55,
  // 46) on the form, which is (35, 26) on the shape.
  EXPECT_EQ(downs[0], (TPoint{35, 26}));
  EXPECT_GE(enters, 1);
  // The press through the picture also counts as entering the shape, so the shape shows its hover
  // fill.
  EXPECT_EQ(shape->Brush().Color(), clInfoBk);
  // Without its shape the picture goes on alone.
  delete shape;
  // Deleting the shape clears the picture's link to it, so the next click reaches only the
  // picture.
  EXPECT_EQ(image->KVCheckShape(), nullptr);
  f.ui.Click(*image, {5, 6});
  EXPECT_EQ(imageDowns, 2);
}

TEST(HintSwitch, TheChoiceControlsRefuseTheirHintsWhileTheSwitchIsOff) {
  for (const char16_t* name : {u"TKVExtCheckBox", u"TKVCheckBoxGroup", u"TGroupCheckBox", u"TKVRadioGroup",
                               u"TGroupButton", u"TKVShape", u"TKVCheckShape", u"TImageOnShape"}) {
    const TMetaClass* cls = FindClass(name);
    ASSERT_NE(cls, nullptr) << StringToUtf8(name);
    // Each control is created from its registered class by name, so the check covers each class as
    // published. CM_HINTSHOW returns nonzero, refusing the hint, only while the switch is off.
    std::unique_ptr<TControl> control(dynamic_cast<TControl*>(cls->Create(nullptr)));
    ASSERT_NE(control, nullptr) << StringToUtf8(name);
    control->SetHint(u"Hint");
    control->SetShowHint(true);
    for (bool on : {false, true}) {
      TShowControlHintsScope scope(on);
      THintInfo info;
      info.HintControl = control.get();
      info.HintStr = u"Hint";
      EXPECT_EQ(control->Perform(CM_HINTSHOW, 0, reinterpret_cast<intptr_t>(&info)) != 0, !on) << StringToUtf8(name);
    }
  }
}

}  // namespace
}  // namespace kv
