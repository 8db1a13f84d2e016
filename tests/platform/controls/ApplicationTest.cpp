// The application and the screen: Run with a main form, a form embedded in a panel, monitors and
// work areas, F1 help through the help viewer, cursors, the non-client frame.
#include "ControlsTestSupport.h"
#include "platform/app/Application.h"
#include "platform/app/Screen.h"
#include "platform/backend/headless/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>

namespace kv {
namespace {

TEST(ApplicationRun, RunShowsTheMainFormAndEndsWhenItCloses) {
  THeadlessDriver ui;
  // The first form made by CreateForm becomes the main form.
  auto* main = Application.CreateForm<TForm>();
  ASSERT_EQ(Application.MainForm(), main);
  // caFree makes the close free the form, so MainForm is null after Run.
  main->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
  bool shown = false;
  main->OnShow = [&](TObject*) { shown = true; };
  // Posted once the loop is idle, after the form was shown. The close of the main form is what
  // ends Run.
  ui.WhenIdle([&] { PostCloseRequest(main->Handle()); });
  Application.Run();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(Application.Terminated());
  EXPECT_EQ(Application.MainForm(), nullptr);  // freed, once
  EXPECT_EQ(Screen.FormCount(), 0);
}

TEST(EmbeddedForm, AFormInAPanelIsPartOfTheOuterFormsFocusAndPainting) {
  THeadlessDriver ui;
  std::vector<std::string> log;
  std::unique_ptr<TForm> outer(test::NewShownForm());
  auto* first = new test::TLoggingBox(outer.get(), &log, "first");
  first->SetParent(outer.get());
  auto* panel = new TCustomControl(outer.get());
  panel->SetParent(outer.get());
  panel->SetBounds(10, 40, 300, 200);
  auto* inner = new TForm(outer.get());
  // As a child of the panel the inner form is a control: alClient fills the panel's 300x200 client
  // at (0, 0), and no window is made for it.
  inner->SetParent(panel);
  inner->SetAlign(alClient);
  inner->Show();
  auto* field = new test::TLoggingBox(inner, &log, "field");
  field->SetParent(inner);
  EXPECT_EQ(inner->BoundsRect(), Rect(0, 0, 300, 200));
  // GetParentForm walks up to the outer form, not the embedded one.
  EXPECT_EQ(GetParentForm(field), outer.get());
  const size_t windows = ui.Backend().Windows().size();
  EXPECT_EQ(windows, 1u);  // the embedded form has no window of its own
  ui.Tab();
  EXPECT_EQ(outer->ActiveControl(), first);
  ui.Tab();  // into the embedded form
  EXPECT_EQ(outer->ActiveControl(), field);
  EXPECT_TRUE(field->Focused());
  log.clear();
  ui.PressKey('Q');
  // 'Q' is 81, and it reaches the embedded field while the outer form stays the active one.
  EXPECT_EQ(log, (std::vector<std::string>{"key field 81"}));
  EXPECT_EQ(Screen.ActiveForm(), outer.get());
}

TEST(ScreenMonitors, MonitorsAndWorkAreasPlaceCentredForms) {
  THeadlessDriver ui;
  // The primary monitor is listed second, yet Monitors(0) is the primary. Its work area leaves out
  // the top 40 pixels, and the desktop is the union of both bounds.
  ui.SetMonitors({{Rect(1920, 0, 3200, 1024), Rect(1920, 0, 3200, 1000), false},
                  {Rect(0, 0, 1920, 1080), Rect(0, 40, 1920, 1080), true}});
  EXPECT_EQ(Screen.MonitorCount(), 2);
  EXPECT_TRUE(Screen.Monitors(0).Primary);
  EXPECT_EQ(Screen.WorkAreaRect(), Rect(0, 40, 1920, 1080));
  EXPECT_EQ(Screen.DesktopRect(), Rect(0, 0, 3200, 1080));
  EXPECT_EQ(Screen.MonitorFromPoint({2500, 10}).Bounds.Left, 1920);
  EXPECT_EQ(Screen.MonitorFromPoint({5000, 5000}).Bounds.Left, 1920);  // the nearest
  TForm form;
  form.SetBounds(0, 0, 400, 300);
  form.SetPosition(poScreenCenter);
  form.Show();
  // Centred in the primary work area: left (1920 - 400) / 2 = 760, top 40 + (1040 - 300) / 2 =
  // 410.
  EXPECT_EQ(form.BoundsRect(), Bounds(760, 410, 400, 300));
  // With no monitors given, one is still reported.
  ui.SetMonitors({});
  EXPECT_EQ(Screen.MonitorCount(), 1);
}

TEST(Help, F1NobodyUsedAsksTheHelpViewerForTheContextUpTheParents) {
  THeadlessDriver ui;
  std::unique_ptr<TForm> form(test::NewShownForm());
  auto* panel = new TCustomControl(form.get());
  panel->SetParent(form.get());
  // The box has no context of its own, so F1 finds 42 on its parent panel.
  panel->SetHelpContext(42);
  std::vector<std::string> log;
  auto* box = new test::TLoggingBox(form.get(), &log, "box");
  box->SetParent(panel);
  box->SetFocus();
  std::vector<intptr_t> asked;
  THelpViewerScope viewer([&](const String& file, uint16_t command, intptr_t data) {
    EXPECT_EQ(file, u"app.chm");
    EXPECT_EQ(command, HELP_CONTEXT);
    asked.push_back(data);
    return true;
  });
  Application.HelpFile = u"app.chm";
  ui.PressKey(VK_F1);
  box->OnKeyDown = [](TObject*, uint16_t& key, TShiftState) { key = 0; };  // a control that uses F1
  // The box's handler clears the key, so this press asks for no help.
  ui.PressKey(VK_F1);
  bool callHelp = true;
  // OnHelp sets call to false on the third press, so the viewer is not asked.
  Application.OnHelp = [&](uint16_t, intptr_t, bool& call) {
    call = callHelp;
    return true;
  };
  box->OnKeyDown = nullptr;
  callHelp = false;
  ui.PressKey(VK_F1);
  Application.OnHelp = nullptr;
  Application.HelpFile.clear();
  // Only the first press reached the viewer, which asserts the file and command as well.
  EXPECT_EQ(asked, (std::vector<intptr_t>{42}));
}

TEST(Cursor, TheCursorIsTheControlsOwnOrTheScreensOverride) {
  THeadlessDriver ui;
  std::unique_ptr<TForm> form(test::NewShownForm());
  auto* panel = new TCustomControl(form.get());
  panel->SetParent(form.get());
  panel->SetBounds(0, 0, 100, 100);
  panel->SetCursor(crHandPoint);
  auto* inner = new TCustomControl(form.get());
  inner->SetParent(panel);
  inner->SetBounds(10, 10, 20, 20);
  ui.MoveTo(*inner);
  EXPECT_EQ(ui.Backend().CursorShape(), crHandPoint);  // from the parent
  // Point (300, 200) lies outside the 100x100 panel, so the form's default cursor applies.
  ui.MoveTo(*form, {300, 200});
  EXPECT_EQ(ui.Backend().CursorShape(), crDefault);
  // The screen cursor overrides every control. It is reset because Screen is a global that later
  // tests share.
  Screen.SetCursor(crHourGlass);
  EXPECT_EQ(CurrentCursorShape(), crHourGlass);
  Screen.SetCursor(crDefault);
}

// A control with a 3-pixel frame around its client area.
class TFramed : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  int FramePaints = 0;

 protected:
  // Shrinks the client area by 3 on each side: 100x50 bounds give a 94x44 client.
  void NCCalcSize(TRect& r) override { r = InflateRect(r, -3, -3); }
  void NCPaint(TCanvas&) override { ++FramePaints; }
};

TEST(NonClient, TheFrameMovesTheClientAreaAndIsPaintedAndHitTestedApart) {
  THeadlessDriver ui;
  std::unique_ptr<TForm> form(test::NewShownForm());
  auto* framed = new TFramed(form.get());
  framed->SetParent(form.get());
  framed->SetBounds(20, 20, 100, 50);
  auto* child = new TCustomControl(form.get());
  child->SetParent(framed);
  child->SetAlign(alClient);
  EXPECT_EQ(framed->ClientRect(), Rect(0, 0, 94, 44));
  EXPECT_EQ(child->BoundsRect(), Rect(0, 0, 94, 44));
  // Form at (100, 100), framed at (20, 20), frame of 3: client origin at 123 on each axis.
  EXPECT_EQ(child->ClientToScreen({0, 0}), Point(100 + 23, 100 + 23));
  // 21 falls in the 3-pixel frame between 20 and 23, hence HTBORDER; 30 is inside the client.
  EXPECT_EQ(framed->Perform(WM_NCHITTEST, 0, PointToLParam({100 + 21, 100 + 21})), HTBORDER);
  EXPECT_EQ(framed->Perform(WM_NCHITTEST, 0, PointToLParam({100 + 30, 100 + 30})), HTCLIENT);
  // One full paint of the form paints the frame once.
  ui.Recording(*form);
  EXPECT_EQ(framed->FramePaints, 1);
  int clicks = 0;
  child->OnClick = [&](TObject*) { ++clicks; };
  // The child's origin is the client's first pixel, so the click goes to the child, not to the
  // frame.
  ui.Click(*child, {0, 0});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace kv
