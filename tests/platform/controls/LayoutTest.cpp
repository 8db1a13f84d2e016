// Alignment and anchors after a resize, the parent font and colour rules, and RecreateWnd keeping
// the control's state.
#include "ControlsTestSupport.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/controls/GraphicControl.h"

#include <gtest/gtest.h>

#include <memory>

namespace kv {
namespace {

// Builds a child that is both owned and parented by parent. The bounds are set before the
// alignment, so an aligned child keeps its given size on the free side, e.g. the 30 height of
// Bounds(0, 0, 10, 30) under alTop.
TCustomControl* Child(TWinControl* parent, TRect bounds, TAlign align = alNone, TAnchors anchors = DefaultAnchors) {
  auto* c = new TCustomControl(parent);
  c->SetParent(parent);
  c->SetBoundsRect(bounds);
  c->SetAnchors(anchors);
  c->SetAlign(align);
  return c;
}

TEST(Layout, AlignedControlsShareTheClientAreaInOrderAfterAResize) {
  TForm form;
  form.SetBounds(0, 0, 300, 200);
  auto* top = Child(&form, Bounds(0, 0, 10, 30), alTop);
  auto* bottom = Child(&form, Bounds(0, 0, 10, 20), alBottom);
  auto* left = Child(&form, Bounds(0, 0, 50, 10), alLeft);
  auto* right = Child(&form, Bounds(0, 0, 40, 10), alRight);
  auto* client = Child(&form, Bounds(0, 0, 10, 10), alClient);
  // Alignment goes top, bottom, left, right, then client. Top and bottom take the full width, left
  // and right share the strip between them, and client gets what is left. At 300 x 200 the client
  // is Rect(50, 30, 260, 180).
  auto check = [&](int w, int h) {
    EXPECT_EQ(top->BoundsRect(), Rect(0, 0, w, 30));
    EXPECT_EQ(bottom->BoundsRect(), Rect(0, h - 20, w, h));
    EXPECT_EQ(left->BoundsRect(), Rect(0, 30, 50, h - 20));
    EXPECT_EQ(right->BoundsRect(), Rect(w - 40, 30, w, h - 20));
    EXPECT_EQ(client->BoundsRect(), Rect(50, 30, w - 40, h - 20));
  };
  check(300, 200);
  form.SetBounds(0, 0, 500, 400);
  check(500, 400);
  // A border of 5 shrinks the area on every side. At 500 x 400 the client's left is 5 + 50 = 55,
  // its top 5 + 30 = 35, its right 500 - 5 - 40 = 455 and its bottom 400 - 5 - 20 = 375.
  form.SetBorderWidth(5);
  EXPECT_EQ(client->BoundsRect(), Rect(55, 35, 455, 375));
  // Hiding the bottom control frees its 20 pixels, so the left control now reaches 400 - 5 = 395.
  bottom->Hide();
  EXPECT_EQ(left->BoundsRect(), Rect(5, 35, 55, 395));
}

TEST(Layout, AnchorsKeepTheDistancesToTheirEdges) {
  TForm form;
  form.SetBounds(0, 0, 300, 200);
  const TRect start = Bounds(100, 50, 60, 40);
  struct TCase {
    TAnchors Anchors;
    TRect After;  // once the form is 100 wider and 50 taller
  } cases[] = {
      {{akLeft, akTop}, Bounds(100, 50, 60, 40)},
      {{akRight, akBottom}, Bounds(200, 100, 60, 40)},
      {{akLeft, akTop, akRight, akBottom}, Bounds(100, 50, 160, 90)},
      {{}, Bounds(150, 75, 60, 40)},  // no anchor: keeps its place relative to the centre
  };
  std::vector<TControl*> controls;
  for (const TCase& c : cases) controls.push_back(Child(&form, start, alNone, c.Anchors));
  // The form grows from 300 x 200 to 400 x 250, which is 100 wider and 50 taller than the start.
  form.SetBounds(0, 0, 400, 250);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(controls[i]->BoundsRect(), cases[i].After) << i;
  // Shrinking back must give each control its exact start rectangle, including the unanchored one
  // whose shift was halved to 50 and 25.
  form.SetBounds(0, 0, 300, 200);  // and back
  for (TControl* c : controls) EXPECT_EQ(c->BoundsRect(), start);
}

TEST(Layout, ChildrenFollowTheirParentsFontColourAndShowHintUntilSetThemselves) {
  TForm form;
  auto* panel = Child(&form, Bounds(0, 0, 100, 100));
  auto* inner = Child(panel, Bounds(0, 0, 50, 50));
  form.Font().SetName(u"Arial");
  form.SetColor(clYellow);
  form.SetShowHint(true);
  EXPECT_EQ(inner->Font().Name(), u"Arial");
  EXPECT_EQ(inner->Color(), clYellow);
  EXPECT_TRUE(inner->ShowHint());
  // Changing the panel's own font clears its ParentFont. Later form font changes then stop at the
  // panel, and inner follows the panel instead, taking its -20 height and keeping the Arial name.
  panel->Font().SetHeight(-20);  // the panel's own font from now on
  EXPECT_FALSE(panel->ParentFont());
  form.Font().SetName(u"Courier New");
  EXPECT_EQ(panel->Font().Name(), u"Arial");
  EXPECT_EQ(inner->Font().Height(), -20);
  // Turning ParentFont back on takes the form's current font, which reaches inner through the
  // panel.
  panel->SetParentFont(true);
  EXPECT_EQ(inner->Font().Name(), u"Courier New");
}

// Keeps a "selection" in its window, as an edit does: DestroyWnd saves it, CreateWnd restores it.
class TSelectingBox : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  // While a window exists the live value is the answer; without one, the copy saved in DestroyWnd
  // is.
  int Selection() const { return HandleAllocated() ? FWindowSelection : FSaved; }
  void SetSelection(int value) { FWindowSelection = value; }
  std::vector<std::string> Calls;

 protected:
  // The base call runs first so the window exists before the saved selection is put back into it.
  void CreateWnd() override {
    TCustomControl::CreateWnd();
    Calls.push_back("create");
    FWindowSelection = FSaved;
  }
  // The selection is saved before the base call destroys the window. The value -1 marks that no
  // window holds one.
  void DestroyWnd() override {
    Calls.push_back("destroy");
    FSaved = FWindowSelection;
    FWindowSelection = -1;
    TCustomControl::DestroyWnd();
  }

 private:
  int FWindowSelection = -1;
  int FSaved = -1;
};

TEST(Layout, RecreateWndKeepsTextSelectionChildrenAndFocus) {
  THeadlessDriver ui;
  std::unique_ptr<TForm> form(test::NewShownForm());
  auto* box = new TSelectingBox(form.get());
  box->SetParent(form.get());
  box->SetTabStop(true);
  auto* child = Child(box, Bounds(1, 1, 5, 5));
  box->SetText(u"text");
  box->SetFocus();
  const TWindowHandle before = box->Handle();
  box->SetSelection(3);
  // The log is cleared so that only the calls made by RecreateWnd are checked, and they must come
  // destroy first, then create.
  box->Calls.clear();
  box->RecreateWnd();
  EXPECT_NE(box->Handle(), before);
  EXPECT_EQ(box->Calls, (std::vector<std::string>{"destroy", "create"}));
  EXPECT_EQ(box->Selection(), 3);
  EXPECT_EQ(box->Text(), u"text");
  EXPECT_EQ(child->Parent(), box);
  EXPECT_TRUE(box->Focused());
  // A top-level window gets a new backend window, shown again.
  const size_t windows = ui.Backend().Windows().size();
  // The window count stays the same, so the old backend window is gone once the new one is there.
  form->RecreateWnd();
  EXPECT_EQ(ui.Backend().Windows().size(), windows);
  EXPECT_TRUE(ui.Backend().Window(form->Handle())->Visible);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// Sizes itself to its text: 6 pixels a character, 20 high.
class TSizedToText : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;

 protected:
  // The size comes from the text alone: "abc" gives 3 * 6 = 18 wide and 20 high.
  bool CanAutoSize(int& width, int& height) override {
    width = int(Text().size()) * 6;
    height = 20;
    return true;
  }
};

TEST(Layout, AutoSizeFollowsTheTextAndTheWindowTextTravelsByMessage) {
  TForm form;
  auto* label = new TSizedToText(&form);
  label->SetParent(&form);
  label->SetBounds(5, 5, 1, 1);
  label->SetText(u"abc");
  EXPECT_EQ(label->Width(), 1);  // AutoSize is off
  label->SetAutoSize(true);
  EXPECT_EQ(label->BoundsRect(), Bounds(5, 5, 18, 20));
  // WM_SETTEXT carries the new text as a pointer in LParam. With AutoSize on, "abcdef" resizes the
  // label to 6 * 6 = 36.
  label->Perform(WM_SETTEXT, 0, reinterpret_cast<intptr_t>(u"abcdef"));
  EXPECT_EQ(label->Width(), 36);
  char16_t buffer[4] = {};
  EXPECT_EQ(label->Perform(WM_GETTEXTLENGTH), 6);
  // With room for 4 characters, WM_GETTEXT copies "abc" plus the terminator and returns 3 even
  // though the text is 6 long.
  EXPECT_EQ(label->Perform(WM_GETTEXT, 4, reinterpret_cast<intptr_t>(buffer)), 3);
  EXPECT_EQ(String(buffer), u"abc");
}

}  // namespace
}  // namespace kv
