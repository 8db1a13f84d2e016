/*
 * Loads the gallery form, with its data module when one lies beside it, and builds the states form
 * in a headless driver. It drives focus, mouse and messages to put each form into the state a
 * picture needs, then paints it onto a white Cairo device and encodes it as PNG bytes.
 * RenderGalleryPngs runs the whole sequence and holds the driver and the measuring backend
 * throughout, undoing each state (closing the list or menu, hiding the hint) before the next
 * picture. Pop-up windows are painted after the form, at their place relative to the form's client
 * origin. The states form is built last, in its own scope.
 */
#include "GalleryRender.h"

#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/controls/HintWindow.h"
#include "platform/device/CairoDevice.h"
#include "platform/graphics/Canvas.h"
#include "platform/io/FileSystem.h"
#include "platform/resources/ComponentResource.h"
#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/Buttons.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Menus.h"
#include "platform/stdctrls/Pages.h"
#include "platform/stdctrls/Panels.h"
#include "platform/stdctrls/TrackBar.h"

#include <fstream>
#include <stdexcept>

namespace kv {

// FBackend is declared before FPrevious, so it exists when its address is installed; SetBackend
// answers the backend it replaces, kept for the destructor.
TPictureBackendScope::TPictureBackendScope() : FPrevious(SetBackend(&FBackend)) {}

// Puts back the replaced backend, so nested scopes must end in the reverse order they began.
TPictureBackendScope::~TPictureBackendScope() { SetBackend(FPrevious); }

// The form has no owner: the returned pointer alone frees it.
std::unique_ptr<TForm> LoadGallery(const String& kvrPath) {
  auto form = std::make_unique<TForm>(nullptr);
  form->LoadFromFile(kvrPath);
  return form;
}

std::unique_ptr<TDataModule> LoadGalleryData(const String& kvrPath) {
  const String path = ExtractFilePath(kvrPath) + u"GalleryData.kvr";
  // A missing data file is not an error; callers get nullptr and the form loads without it.
  if (!FileExists(path)) return nullptr;
  auto data = std::make_unique<TDataModule>(nullptr);
  data->LoadFromFile(path);
  return data;
}

namespace {

// Creates a T owned by parent's top-level form but placed inside parent, at bounds in parent's
// coordinates; an empty caption leaves the control's own.
template <class T>
T* Add(TWinControl* parent, int x, int y, int w, int h, const String& caption = u"") {
  // The form owns every control, so that it finds each by name.
  TComponent* owner = GetTopLevel(parent);
  auto* c = new T(owner);
  c->SetParent(parent);
  c->SetBounds(x, y, w, h);
  if (!caption.empty()) c->SetCaption(caption);
  return c;
}

// Integer midpoint: {0, 0, 5, 5} gives {2, 2}.
TPoint Center(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

// A label over each column.
void Heading(TWinControl* parent, int x, const String& text) {
  auto* l = Add<TLabel>(parent, x, 6, 100, 17, text);
  l->SetTransparent(true);
}

}  // namespace

// Rows are 32 pixels apart from y 26 (labels at 30, level with the 25-high buttons): row 0
// enabled, 1 disabled, 2 focused, 3 pressed, 4 checked; row 4 sits at 154 on the 200-high form.
std::unique_ptr<TForm> BuildStatesForm(THeadlessDriver& ui) {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetBounds(50, 50, 520, 200);
  form->SetCaption(u"States");
  const char16_t* rows[] = {u"Enabled", u"Disabled", u"Focused", u"Pressed", u"Checked"};
  for (int i = 0; i < 5; ++i) Add<TLabel>(form.get(), 8, 30 + i * 32, 60, 17, rows[i])->SetTransparent(true);
  Heading(form.get(), 80, u"Button");
  Heading(form.get(), 180, u"Check box");
  Heading(form.get(), 280, u"Radio");
  Heading(form.get(), 370, u"Edit / speed");
  // Column by column: the control in each state, one per row.
  TButton* buttons[5];
  TCheckBox* checks[5];
  TRadioButton* radios[5];
  for (int i = 0; i < 5; ++i) {
    const int y = 26 + i * 32;
    buttons[i] = Add<TButton>(form.get(), 80, y, 88, 25, u"OK");
    checks[i] = Add<TCheckBox>(form.get(), 180, y + 4, 90, 17, u"Check");
    // Each radio has its own borderless panel as parent, so no two radios share one.
    auto* panel = Add<TPanel>(form.get(), 276, y, 88, 26);
    panel->SetBevelOuter(bvNone);
    radios[i] = Add<TRadioButton>(panel, 4, 4, 80, 17, u"Radio");
  }
  // Row 1 disabled, its check box also checked to show the disabled checked look.
  buttons[1]->SetEnabled(false);
  checks[1]->SetEnabled(false);
  checks[1]->SetChecked(true);
  radios[1]->SetEnabled(false);
  // Row 4: the default button and the checked check box and radio.
  buttons[4]->SetDefault(true);
  checks[4]->SetChecked(true);
  radios[4]->SetChecked(true);
  // The focused row: RenderStatesPng paints each of these again while it has the focus.
  buttons[2]->SetName(u"FocusedButton");
  checks[2]->SetName(u"FocusedCheck");
  radios[2]->SetName(u"FocusedRadio");
  // The last column stacks the edits in rows 0 to 2: enabled, disabled, and one given a selection
  // below.
  auto* edit = Add<TEdit>(form.get(), 370, 26, 140, 24);
  edit->SetText(u"Enabled text");
  auto* disabledEdit = Add<TEdit>(form.get(), 370, 58, 140, 24);
  disabledEdit->SetText(u"Disabled text");
  disabledEdit->SetEnabled(false);
  auto* focusedEdit = Add<TEdit>(form.get(), 370, 90, 140, 24);
  focusedEdit->SetText(u"Selected part");
  // Left released, beside the pressed and the down speed buttons.
  auto* up = Add<TSpeedButton>(form.get(), 370, 122, 44, 25, u"Up");
  (void)up;
  auto* pressed = Add<TSpeedButton>(form.get(), 418, 122, 44, 25, u"Press");
  auto* down = Add<TSpeedButton>(form.get(), 466, 122, 44, 25, u"Down");
  down->SetGroupIndex(1);
  down->SetDown(true);
  auto* bit = Add<TBitBtn>(form.get(), 370, 154, 68, 25);
  bit->SetKind(bkOK);
  auto* bitOff = Add<TBitBtn>(form.get(), 442, 154, 68, 25);
  bitOff->SetKind(bkCancel);
  bitOff->SetEnabled(false);
  // The form is shown and its pending messages handled before the focus and selection are set.
  form->Show();
  ui.ProcessMessages();
  focusedEdit->SetFocus();
  // Selects the first 8 characters, "Selected" of "Selected part".
  focusedEdit->SetSelStart(0);
  focusedEdit->SetSelLength(8);
  // Pressed: the pushed look of the "BUTTON" class (as while the mouse or Space holds it), and the
  // mouse held down over the middle speed button.
  buttons[3]->Perform(BM_SETSTATE, 1);
  checks[3]->Perform(BM_SETSTATE, 1);
  radios[3]->Perform(BM_SETSTATE, 1);
  // Holds the mouse down at (5, 5) inside the button without releasing it; the messages are then
  // handled so the pushed look is in place when the form is returned.
  ui.Press(*pressed, {5, 5});
  ui.ProcessMessages();
  return form;
}

std::string RenderStatesPng(THeadlessDriver& ui, TForm& form) {
  ui.ProcessMessages();
  // At least 1 by 1, so a zero-size form still gets a device.
  TCairoDevice device(std::max(form.Width(), 1), std::max(form.Height(), 1), clWhite);
  TCanvas canvas(&device);
  form.PaintWindowTree(canvas, {0, 0, form.Width(), form.Height()});
  // One control has the focus at a time: each of the focused row is painted while it has it.
  for (const char16_t* name : {u"FocusedButton", u"FocusedCheck", u"FocusedRadio"}) {
    auto* c = dynamic_cast<TWinControl*>(form.FindComponent(name));
    // A control that is missing or cannot take the focus is left as the whole-form paint drew it.
    if (!c || !c->CanFocus()) continue;
    c->SetFocus();
    ui.ProcessMessages();
    // ClientToParent gives the control's client origin in form coordinates; taking off the client
    // inset moves the canvas origin to the window's corner, as PaintWindowTree paints the whole
    // window from (0, 0). A client at (100, 90) with a 2-pixel border gives (98, 88).
    const TPoint at = c->ClientToParent({0, 0}, &form);
    const TRect inset = c->ClientInWindow();
    canvas.SetOrigin({at.X - inset.Left, at.Y - inset.Top});
    c->PaintWindowTree(canvas, {0, 0, c->Width(), c->Height()});
    // Reset so the next control is placed from the form's origin, not this one's.
    canvas.SetOrigin({0, 0});
  }
  return device.EncodePng();
}

// Pop-ups are painted after the form, in the order given, so later ones cover earlier ones.
std::string RenderWithPopups(THeadlessDriver& ui, TForm& form, const std::vector<TWinControl*>& popups) {
  ui.ProcessMessages();
  TCairoDevice device(std::max(form.Width(), 1), std::max(form.Height(), 1), clWhite);
  TCanvas canvas(&device);
  form.PaintWindowTree(canvas, {0, 0, form.Width(), form.Height()});
  const TPoint origin = form.ClientOrigin();
  for (TWinControl* popup : popups) {
    // Null or hidden pop-ups are skipped, so callers may pass a list window without checking it.
    if (!popup || !popup->Visible()) continue;
    // A pop-up at (300, 240) over a form whose client origin is (58, 80) is painted at (242, 160).
    const TPoint at{popup->Left() - origin.X, popup->Top() - origin.Y};
    canvas.SetOrigin(at);
    popup->PaintWindowTree(canvas, {0, 0, popup->Width(), popup->Height()});
    canvas.SetOrigin({0, 0});
  }
  return device.EncodePng();
}

namespace {

// Binary, so the PNG bytes are written unchanged; checking the stream after the write catches a
// failed open as well as a failed write.
void WriteFile(const String& path, const std::string& bytes) {
  std::ofstream out(StringToUtf8(path), std::ios::binary);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + StringToUtf8(path));
}

}  // namespace

// The driver is declared before the scope, so the measuring backend is installed inside the
// driver's and removed first.
std::vector<String> RenderGalleryPngs(const String& kvrPath, const String& dir) {
  THeadlessDriver ui;
  TPictureBackendScope cairoMetrics;
  ForceDirectories(dir);
  std::vector<String> written;
  // A path is recorded only after its write succeeded.
  auto save = [&](const String& name, const std::string& png) {
    const String path = dir + u"/" + name;
    WriteFile(path, png);
    written.push_back(path);
  };
  {
    // Declared before the form, so the data module outlives it.
    auto data = LoadGalleryData(kvrPath);
    auto form = LoadGallery(kvrPath);
    form->Show();
    auto* name = dynamic_cast<TEdit*>(form->FindComponent(u"NameEdit"));
    if (name) name->SetFocus();
    save(u"gallery.png", RenderWithPopups(ui, *form, {}));

    auto* combo = dynamic_cast<TComboBox*>(form->FindComponent(u"CityCombo"));
    if (combo) {
      ui.Click(*combo);
      // The click drops the list down; it is closed again before the next picture.
      save(u"gallery-dropdown.png", RenderWithPopups(ui, *form, {combo->ListWindow()}));
      combo->SetDroppedDown(false);
    }
    if (auto* menu = dynamic_cast<TPopupMenu*>(form->FindComponent(u"Menu"))) {
      // The menu opens at client point (320, 210) of the form, turned into screen coordinates.
      const TPoint at = form->ClientToScreen({320, 210});
      menu->Popup(at.X, at.Y);
      // With more than one shown item, the mouse rests over the second, so the picture shows an
      // item highlighted.
      if (TPopupMenuWindow* w = menu->Window(); w && w->Shown().size() > 1) ui.MoveTo(*w, Center(w->ItemRect(1)));
      save(u"gallery-menu.png", RenderWithPopups(ui, *form, {menu->Window()}));
      menu->CloseMenu();
    }
    if (auto* apply = dynamic_cast<TButton*>(form->FindComponent(u"ApplyButton"))) {
      // The hint window the application shows under the mouse.
      THintWindow hint(nullptr);
      const String text = u"Applies the changes and keeps the form open";
      const TRect size = hint.CalcHintRect(200, text, nullptr);
      const TPoint at = apply->ClientToScreen({8, apply->Height() + 4});
      // At most 200 wide, 4 pixels below the button and 140 to the left of a point 8 pixels into
      // it.
      hint.ActivateHint(Bounds(at.X - 140, at.Y, size.Width(), size.Height()), text);
      ui.MoveTo(*apply);
      save(u"gallery-hint.png", RenderWithPopups(ui, *form, {&hint}));
      hint.Hide();
    }
    if (auto* pages = dynamic_cast<TPageControl*>(form->FindComponent(u"Pages"))) {
      // Clicks the middle of the second tab to show that page.
      ui.Click(*pages, Center(pages->TabRect(1)));
      save(u"gallery-more.png", RenderWithPopups(ui, *form, {}));
    }
  }
  {
    // In its own scope, so the states form is freed before the driver.
    auto states = BuildStatesForm(ui);
    save(u"states.png", RenderStatesPng(ui, *states));
  }
  return written;
}

}  // namespace kv
