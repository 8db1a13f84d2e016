/*
 * Registers the page classes' properties and implements the notebook, whose pages have no tabs,
 * and the page control, whose tab sheets sit under or above a row of tabs. Both keep only an index
 * of the active page and find their pages each time by filtering their child controls, so a page's
 * index is its position among the pages alone. During loading the index is stored as given; Loaded
 * clamps it and calls ShowPage or ShowSheet, which make exactly the indexed page visible and
 * realign so AlignControls gives every page the room inside. On the page control, user choices
 * from the mouse and keys go through CanChange and Change, while the program's setters skip them.
 */
#include "platform/stdctrls/Pages.h"

#include "platform/backend/Backend.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/controls/Form.h"
#include "platform/stdctrls/ClassicDraw.h"

#include <algorithm>

namespace kv {

KV_REGISTER(TPage) { P.String(u"Caption", &TPage::Caption, &TPage::SetCaption).Default(u""); }

KV_REGISTER(TNotebook) {
  // Not stored, since PageIndex already saves which page is shown.
  P.String(u"ActivePage", &TNotebook::ActivePage, &TNotebook::SetActivePage).Stored(false);
  P.Integer(u"PageIndex", &TNotebook::PageIndex, &TNotebook::SetPageIndex).Default(0);
  P.Event(u"OnPageChanged", &TNotebook::OnPageChanged);
}

KV_REGISTER(TTabSheet) {
  P.String(u"Caption", &TTabSheet::Caption, &TTabSheet::SetCaption).Default(u"");
  P.Boolean(u"TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible).Default(true);
}

KV_REGISTER(TPageControl) {
  P.Integer(u"ActivePageIndex", &TPageControl::ActivePageIndex, &TPageControl::SetActivePageIndex).Default(0);
  P.Integer(u"TabHeight", &TPageControl::TabHeight, &TPageControl::SetTabHeight).Default(0);
  P.Enum(u"TabPosition", &TPageControl::TabPosition, &TPageControl::SetTabPosition).Default(tpTop);
  P.Boolean(u"TabStop", &TPageControl::TabStop, &TPageControl::SetTabStop).Default(true);
  P.Event(u"OnChange", &TPageControl::OnChange);
  P.Event(u"OnChanging", &TPageControl::OnChanging);
}

KV_UNIT_CLASSES(KeepPageClasses, TPage, TNotebook, TTabSheet, TPageControl)

// Notebook ----------------------------------------------------------------------------------------

TPage::TPage(TComponent* owner) : TCustomControl(owner) {
  // Hidden pages stay hidden in a designer too: only the notebook's current page is drawn.
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks, csNoDesignVisible};
}

void TPage::Paint() {}

// A new notebook is 150 by 150 pixels.
TNotebook::TNotebook(TComponent* owner) : TCustomControl(owner) {
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks};
  SetBounds(0, 0, 150, 150);
}

// Keeps only the TPage children, in control order; other controls inside the notebook are not
// counted as pages.
std::vector<TPage*> TNotebook::PageList() const {
  std::vector<TPage*> pages;
  for (TControl* c : ControlList())
    if (auto* p = dynamic_cast<TPage*>(c)) pages.push_back(p);
  return pages;
}

void TNotebook::SetPageIndex(int value) {
  if (IsLoading()) {
    FPageIndex = value;  // the pages come after the properties
    return;
  }
  // An index out of range or equal to the current one is ignored without an event; OnPageChanged
  // fires only after a real change.
  if (value < 0 || value >= PageCount() || value == FPageIndex) return;
  FPageIndex = value;
  ShowPage();
  FireEvent(OnPageChanged, this);
}

String TNotebook::ActivePage() const {
  const auto pages = PageList();
  // An empty string when the index points at no page.
  return FPageIndex >= 0 && FPageIndex < int(pages.size()) ? pages[size_t(FPageIndex)]->Caption() : String();
}

void TNotebook::SetActivePage(const String& value) {
  const auto pages = PageList();
  // With duplicate captions the first page bearing the caption wins; no match changes nothing.
  for (size_t i = 0; i < pages.size(); ++i)
    if (pages[i]->Caption() == value) {
      SetPageIndex(int(i));
      return;
    }
}

void TNotebook::ShowPage() {
  const auto pages = PageList();
  // The new page shows before the old one hides, so that the focus can stay on the notebook.
  for (size_t i = 0; i < pages.size(); ++i)
    if (int(i) == FPageIndex) pages[i]->SetVisible(true);
  for (size_t i = 0; i < pages.size(); ++i)
    if (int(i) != FPageIndex) pages[i]->SetVisible(false);
  // Realign makes AlignControls give the newly shown page the notebook's room.
  Realign();
}

void TNotebook::Loaded() {
  TCustomControl::Loaded();
  // A stored index at or past the page count falls back to the first page.
  if (FPageIndex >= PageCount()) FPageIndex = 0;
  ShowPage();
}

bool TNotebook::ShowChildPage(TControl* page) {
  const auto pages = PageList();
  const auto it = std::find(pages.begin(), pages.end(), page);
  // A control that is not one of the notebook's pages is refused with false.
  if (it == pages.end()) return false;
  SetPageIndex(int(it - pages.begin()));
  return true;
}

void TNotebook::AlignControls(TControl* control, TRect& rect) {
  TCustomControl::AlignControls(control, rect);
  // Every page, shown or hidden, gets the rect left after the base class's alignment, so switching
  // pages needs no resize.
  for (TPage* p : PageList()) p->SetBoundsRect(rect);
}

// Page control ------------------------------------------------------------------------------------

TTabSheet::TTabSheet(TComponent* owner) : TCustomControl(owner) {
  // As the notebook's pages: a designer draws only the active sheet.
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks, csNoDesignVisible};
}

void TTabSheet::SetTabVisible(bool value) {
  if (FTabVisible == value) return;
  FTabVisible = value;
  // The parent repaints so the tab row is laid out again without this tab; the active sheet is not
  // changed.
  if (Parent()) Parent()->Invalidate();
}

int TTabSheet::PageIndex() const {
  auto* pc = dynamic_cast<TPageControl*>(Parent());
  // -1 when the parent is not a page control or the sheet is not among its sheets.
  if (!pc) return -1;
  for (int i = 0; i < pc->PageCount(); ++i)
    if (pc->Pages(i) == this) return i;
  return -1;
}

void TTabSheet::Paint() {}

// A new page control is 289 by 193 pixels and takes the focus with Tab.
TPageControl::TPageControl(TComponent* owner) : TCustomControl(owner) {
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks};
  SetBounds(0, 0, 289, 193);
  SetTabStop(true);
}

// Keeps only the TTabSheet children, in control order.
std::vector<TTabSheet*> TPageControl::SheetList() const {
  std::vector<TTabSheet*> sheets;
  for (TControl* c : ControlList())
    if (auto* s = dynamic_cast<TTabSheet*>(c)) sheets.push_back(s);
  return sheets;
}

TTabSheet* TPageControl::ActivePage() const {
  const auto sheets = SheetList();
  // nullptr when the index points at no sheet.
  return FActiveIndex >= 0 && FActiveIndex < int(sheets.size()) ? sheets[size_t(FActiveIndex)] : nullptr;
}

void TPageControl::SetActivePage(TTabSheet* page) {
  const auto sheets = SheetList();
  const auto it = std::find(sheets.begin(), sheets.end(), page);
  // A sheet that is not ours is ignored; neither OnChanging nor OnChange fires here.
  if (it != sheets.end()) SetActivePageIndex(int(it - sheets.begin()));
}

void TPageControl::SetActivePageIndex(int value) {
  if (IsLoading()) {
    FActiveIndex = value;
    return;
  }
  // Out-of-range or unchanged values are ignored; this setter fires no event, and the user paths
  // call Change themselves.
  if (value < 0 || value >= PageCount() || value == FActiveIndex) return;
  FActiveIndex = value;
  ShowSheet();
}

void TPageControl::ShowSheet() {
  const auto sheets = SheetList();
  for (size_t i = 0; i < sheets.size(); ++i)
    if (int(i) == FActiveIndex) sheets[i]->SetVisible(true);
  for (size_t i = 0; i < sheets.size(); ++i)
    if (int(i) != FActiveIndex) sheets[i]->SetVisible(false);
  Realign();
  // The repaint redraws the tabs, since the active tab is drawn larger.
  Invalidate();
}

void TPageControl::Loaded() {
  TCustomControl::Loaded();
  // A stored index at or past the sheet count falls back to the first sheet.
  if (FActiveIndex >= PageCount()) FActiveIndex = 0;
  ShowSheet();
}

bool TPageControl::ShowChildPage(TControl* page) {
  auto* sheet = dynamic_cast<TTabSheet*>(page);
  // Only sheets whose parent is this page control are accepted.
  if (!sheet || sheet->Parent() != this) return false;
  SetActivePage(sheet);
  return true;
}

void TPageControl::SetTabPosition(TTabPosition value) {
  if (FTabPosition == value) return;
  FTabPosition = value;
  Realign();
  Invalidate();
}

void TPageControl::SetTabHeight(int value) {
  // A negative height is treated as 0, which means the height follows the font.
  value = std::max(value, 0);
  if (FTabHeight == value) return;
  FTabHeight = value;
  Realign();
  Invalidate();
}

int TPageControl::ActualTabHeight() const {
  // Example: with no TabHeight and a font 13 pixels high, tabs are 19 pixels high.
  if (FTabHeight > 0) return FTabHeight;
  TCanvas measure(&CurrentBackend().MeasureDevice());
  measure.SetFont(Font());
  return measure.TextHeight(u"0") + 6;
}

TRect TPageControl::TabRect(int index) const {
  const auto sheets = SheetList();
  // A sheet without a tab, or an index out of range, gets an empty rect.
  if (index < 0 || index >= int(sheets.size()) || !sheets[size_t(index)]->TabVisible()) return {};
  TCanvas measure(&CurrentBackend().MeasureDevice());
  measure.SetFont(Font());
  const int h = ActualTabHeight();
  // Tabs start 2 pixels inside the client area, at the top or 2 pixels above the bottom.
  const int top = FTabPosition == tpTop ? 2 : ClientHeight() - h - 2;
  int x = 2;
  for (int i = 0; i < index; ++i)
    if (sheets[size_t(i)]->TabVisible()) x += measure.TextWidth(sheets[size_t(i)]->Caption()) + 12;
  return Rect(x, top, x + measure.TextWidth(sheets[size_t(index)]->Caption()) + 12, top + h);
}

TRect TPageControl::DisplayRect() const {
  // The tab row and a 2-pixel gap are cut from the client area, then 4 pixels more on every side
  // leave room for the frame Paint draws.
  const int h = ActualTabHeight() + 2;
  TRect r = ClientRect();
  if (FTabPosition == tpTop)
    r.Top += h;
  else
    r.Bottom -= h;
  return InflateRect(r, -4, -4);
}

int TPageControl::IndexOfTabAt(TPoint p) const {
  // Sheets without a tab have empty rects, so no point finds them.
  for (int i = 0; i < PageCount(); ++i)
    if (PtInRect(TabRect(i), p)) return i;
  return -1;
}

bool TPageControl::CanChange() {
  // The change is allowed unless an OnChanging handler sets allow to false.
  bool allow = true;
  FireEvent(OnChanging, this, allow);
  return allow;
}

void TPageControl::Change() { FireEvent(OnChange, this); }

void TPageControl::SelectNextPage(bool goForward) {
  const auto sheets = SheetList();
  const int n = int(sheets.size());
  // Steps run from 1 to n - 1, so the current sheet is never chosen again; with one sheet or none
  // nothing happens. Sheets without a tab are passed over.
  for (int step = 1; step < n; ++step) {
    // The double modulo keeps the index in range going backward. Example: with 3 sheets, active 0
    // and one step back, (0 - 1) % 3 is -1, and (-1 + 3) % 3 gives 2.
    const int i = ((FActiveIndex + (goForward ? step : -step)) % n + n) % n;
    if (sheets[size_t(i)]->TabVisible()) {
      if (!CanChange()) return;
      SetActivePageIndex(i);
      Change();
      return;
    }
  }
}

void TPageControl::AlignControls(TControl* control, TRect& rect) {
  TCustomControl::AlignControls(control, rect);
  const TRect display = DisplayRect();
  // Every sheet gets the same display rect, whatever the alignment rect holds.
  for (TTabSheet* s : SheetList()) s->SetBoundsRect(display);
}

void TPageControl::Paint() {
  TCanvas& c = Canvas();
  const TRect client = ClientRect();
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Brush().SetColor(Color());
  c.FillRect(client);
  // The frame is drawn 4 pixels outside DisplayRect, in the margin DisplayRect leaves.
  TRect frame = InflateRect(DisplayRect(), 4, 4);
  DrawEdge(c, frame, EDGE_RAISED, BF_RECT);
  const bool top = FTabPosition == tpTop;
  for (int i = 0; i < PageCount(); ++i) {
    TRect r = TabRect(i);
    if (IsRectEmpty(r)) continue;
    const bool active = i == FActiveIndex;
    // The active tab grows 2 pixels on each side and overlaps the frame by one pixel toward the
    // sheet, so it stands out from the others.
    if (active) r = top ? Rect(r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 1) : Rect(r.Left - 2, r.Top - 1, r.Right + 2, r.Bottom + 2);
    c.Brush().SetStyle(TBrushStyle::bsSolid);
    c.Brush().SetColor(Color());
    c.FillRect(r);
    TRect edge = r;
    DrawEdge(c, edge, EDGE_RAISED, top ? (BF_LEFT | BF_TOP | BF_RIGHT) : (BF_LEFT | BF_BOTTOM | BF_RIGHT));
    TRect text = r;
    c.Brush().SetStyle(TBrushStyle::bsClear);
    const String caption = Pages(i)->Caption();
    if (!IsEnabledInParents())
      DrawDisabledText(c, caption, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    else {
      c.Font().SetColor(Font().Color());
      c.DrawText(caption, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    // The focus rectangle marks only the active tab, and only while the control has the focus;
    // DoEnter and DoExit repaint for it.
    if (active && Focused()) c.DrawFocusRect(InflateRect(r, -3, -3));
  }
}

void TPageControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    const int i = IndexOfTabAt({x, y});
    if (i >= 0) {
      // A click on any tab, the active one included, takes the focus first.
      if (CanFocus() && !Focused()) SetFocus();
      // A click on the active tab changes nothing; on another tab OnChanging may refuse, and
      // OnChange follows only an accepted change.
      if (i != FActiveIndex && CanChange()) {
        SetActivePageIndex(i);
        Change();
      }
    }
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TPageControl::KeyDown(uint16_t& key, TShiftState shift) {
  // Setting key to 0 after the base handler marks the key as used.
  TCustomControl::KeyDown(key, shift);
  if (key == VK_LEFT || key == VK_RIGHT) {
    SelectNextPage(key == VK_RIGHT);
    key = 0;
  } else if (key == VK_TAB && shift.Contains(ssCtrl)) {
    // Ctrl+Tab moves forward and Ctrl+Shift+Tab backward.
    SelectNextPage(!shift.Contains(ssShift));
    key = 0;
  }
}

void TPageControl::Dispatch(TMessage& m) {
  // The arrows move between the tabs, so the page control takes them itself.
  if (m.Msg == WM_GETDLGCODE) {
    // Answering with DLGC_WANTARROWS alone, without the base dispatcher, keeps the dialog from
    // using the arrows to move the focus.
    m.Result = DLGC_WANTARROWS;
    return;
  }
  TCustomControl::Dispatch(m);
}

void TPageControl::DoEnter() {
  Invalidate();
  TCustomControl::DoEnter();
}

void TPageControl::DoExit() {
  Invalidate();
  TCustomControl::DoExit();
}

}  // namespace kv
