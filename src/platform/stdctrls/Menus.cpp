/*
 * Registers the menu classes' properties and implements menu items, the pop-up window that lists
 * them, and the pop-up menu that owns that window. TPopupMenu::Popup fires OnPopup, creates its
 * window once and reuses it, then Build takes the visible items and sizes the window. Paint, the
 * mouse handlers and ItemRect all work from the FShown list that Build fills, with row heights
 * from RowHeight. A mouse-up on an enabled item calls Choose, which hides the window through
 * CloseMenu, fires OnClose, and only then clicks the item; WM_CANCELMODE ends in CloseMenu as
 * well.
 */
#include "platform/stdctrls/Menus.h"

#include "platform/backend/Backend.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/stdctrls/ClassicDraw.h"

#include <algorithm>

namespace kv {

KV_REGISTER(TMenuItem) {
  P.String(u"Caption", &TMenuItem::Caption).Default(u"");
  // Checked is the only item property given a setter, so that an item loaded as checked also
  // unchecks the others of its radio group.
  P.Boolean(u"Checked", &TMenuItem::Checked, &TMenuItem::SetChecked).Default(false);
  P.Boolean(u"Default", &TMenuItem::Default).Default(false);
  P.Boolean(u"Enabled", &TMenuItem::Enabled).Default(true);
  P.Integer(u"GroupIndex", &TMenuItem::GroupIndex).Default(0);
  P.Boolean(u"RadioItem", &TMenuItem::RadioItem).Default(false);
  P.Boolean(u"Visible", &TMenuItem::Visible).Default(true);
  P.Event(u"OnClick", &TMenuItem::OnClick);
}

KV_REGISTER(TPopupMenu) {
  P.Event(u"OnClose", &TPopupMenu::OnClose);
  P.Event(u"OnPopup", &TPopupMenu::OnPopup);
}

KV_UNIT_CLASSES(KeepMenuClasses, TMenuItem, TPopupMenu)

namespace {
// Keeps only the children that are menu items, in child order; any other child component is
// skipped.
std::vector<TMenuItem*> ItemsOf(const TComponent& c) {
  std::vector<TMenuItem*> items;
  for (TComponent* child : c.ChildComponents())
    if (auto* item = dynamic_cast<TMenuItem*>(child)) items.push_back(item);
  return items;
}
}  // namespace

// Menu item ---------------------------------------------------------------------------------------

std::vector<TMenuItem*> TMenuItem::Items() const { return ItemsOf(*this); }

bool TMenuItem::AcceptsChild(const TComponent* child) const { return child->Is<TMenuItem>(); }

// The siblings are unchecked through the field, not through SetChecked, so unchecking them cannot
// recurse. Unchecking, a non-radio item, GroupIndex 0 or an item without a parent only changes
// this item's own flag.
void TMenuItem::SetChecked(bool value) {
  if (Checked == value) return;
  Checked = value;
  if (!value || !RadioItem || GroupIndex == 0) return;
  if (TComponent* parent = GetParentComponent())
    for (TMenuItem* other : ItemsOf(*parent))
      if (other != this && other->RadioItem && other->GroupIndex == GroupIndex) other->Checked = false;
}

void TMenuItem::Click() {
  // A disabled item does nothing here, so OnClick never fires for it.
  if (Enabled) FireEvent(OnClick, this);
}

// The menu's window ---------------------------------------------------------------------------------

TPopupMenuWindow::TPopupMenuWindow(TPopupMenu* menu) : TCustomControl(nullptr), FMenu(menu) {
  FControlStyle = {csCaptureMouse, csOpaque};
  SetVisible(false);
  SetColor(clMenu);
}

void TPopupMenuWindow::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  params.Kind = TWindowKind::Popup;
  params.Style = WS_POPUP;
  params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  params.WindowClassStyle |= CS_SAVEBITS;
  params.WinClassName = u"#32768";
}

int TPopupMenuWindow::RowHeight(const TMenuItem* item) const {
  // A separator row is 8 pixels high; any other row is the font's height of "0" plus 6, measured
  // on a fresh canvas at each call.
  if (item->IsLine()) return 8;
  TCanvas measure(&CurrentBackend().MeasureDevice());
  measure.SetFont(Font());
  return measure.TextHeight(u"0") + 6;
}

// Invisible items get no row at all, so FShown indexes differ from Items() indexes whenever an
// item is hidden.
void TPopupMenuWindow::Build() {
  FShown.clear();
  for (TMenuItem* item : FMenu->Items())
    if (item->Visible) FShown.push_back(item);
  TCanvas measure(&CurrentBackend().MeasureDevice());
  measure.SetFont(Font());
  // The width never drops below 80 pixels, even for an empty menu or short captions.
  int width = 80, height = 0;
  for (TMenuItem* item : FShown) {
    TRect r{0, 0, 0, 0};
    if (!item->IsLine()) measure.DrawText(item->Caption, r, DT_CALCRECT | DT_SINGLELINE);
    // Room for the check mark on the left and the submenu arrow on the right.
    width = std::max(width, r.Width() + 20 + 24);
    height += RowHeight(item);
  }
  // The old hot index may point at another item or past the new list, so it is dropped.
  FHotIndex = -1;
  // The position set by Popup is kept; the 6 extra pixels are the 3-pixel frame on each side that
  // NCCalcSize removes.
  SetBounds(Left(), Top(), width + 6, height + 6);
}

TRect TPopupMenuWindow::ItemRect(int index) const {
  // An index outside FShown gives an empty rect.
  if (index < 0 || index >= int(FShown.size())) return {};
  int y = 0;
  // Each row's top is the sum of the heights of the rows above it, so rows are packed from y 0
  // with no gaps.
  for (int i = 0; i < index; ++i) y += RowHeight(FShown[size_t(i)]);
  return Rect(0, y, ClientWidth(), y + RowHeight(FShown[size_t(index)]));
}

// Returns -1 for a point below the last row or outside the client area.
int TPopupMenuWindow::ItemAtPos(TPoint p) const {
  for (int i = 0; i < int(FShown.size()); ++i)
    if (PtInRect(ItemRect(i), p)) return i;
  return -1;
}

void TPopupMenuWindow::SetHotIndex(int value) {
  // Repaints only when the hot row really changes.
  if (FHotIndex == value) return;
  FHotIndex = value;
  Invalidate();
}

void TPopupMenuWindow::NCCalcSize(TRect& r) { r = InflateRect(r, -3, -3); }

void TPopupMenuWindow::NCPaint(TCanvas& canvas) {
  TRect r{0, 0, Width(), Height()};
  // BF_ADJUST shrinks r past the raised edge, and the one-pixel frame in the menu color fills the
  // rest of the 3-pixel border NCCalcSize leaves.
  DrawEdge(canvas, r, EDGE_RAISED, BF_RECT | BF_ADJUST);
  canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  canvas.Brush().SetColor(clMenu);
  canvas.FrameRect(r);
}

void TPopupMenuWindow::Paint() {
  TCanvas& c = Canvas();
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Brush().SetColor(clMenu);
  c.FillRect(ClientRect());
  for (int i = 0; i < int(FShown.size()); ++i) {
    const TMenuItem* item = FShown[size_t(i)];
    const TRect r = ItemRect(i);
    if (item->IsLine()) {
      TRect line = Rect(r.Left + 1, r.Top + 3, r.Right - 1, r.Top + 5);
      DrawEdge(c, line, EDGE_ETCHED, BF_TOP);
      continue;
    }
    const bool hot = i == FHotIndex;
    if (hot) {
      c.Brush().SetStyle(TBrushStyle::bsSolid);
      c.Brush().SetColor(clHighlight);
      c.FillRect(r);
    }
    if (item->Checked) {
      if (item->RadioItem) {
        const TColor dot = hot ? clHighlightText : clMenuText;
        c.Pen().SetColor(dot);
        c.Brush().SetStyle(TBrushStyle::bsSolid);
        c.Brush().SetColor(dot);
        // The radio dot and the check mark both sit in the 20-pixel column that Build reserves
        // left of the caption.
        const int cy = (r.Top + r.Bottom) / 2;
        c.Ellipse(7, cy - 3, 13, cy + 3);
      } else {
        DrawCheckMark(c, Rect(3, r.Top + 2, 17, r.Bottom - 2), hot ? clHighlightText : clMenuText);
      }
    }
    TRect text = Rect(20, r.Top, r.Right - 4, r.Bottom);
    c.Brush().SetStyle(TBrushStyle::bsClear);
    // The font is saved here and restored at the end of the row, so the bold and the color set for
    // one item do not carry into the next.
    TFont font = c.Font();
    if (item->Default) {
      TFontStyles bold = c.Font().Style();
      bold.Include(TFontStyle::fsBold);
      c.Font().SetStyle(bold);
    }
    const uint32_t flags = DT_SINGLELINE | DT_VCENTER;
    if (!item->Enabled) {
      // On the highlight a disabled caption is drawn plain gray instead of through
      // DrawDisabledText.
      if (hot) {
        c.Font().SetColor(clGrayText);
        c.DrawText(item->Caption, text, flags);
      } else {
        DrawDisabledText(c, item->Caption, text, flags);
      }
    } else {
      c.Font().SetColor(hot ? clHighlightText : clMenuText);
      c.DrawText(item->Caption, text, flags);
    }
    // The arrow appears whenever the item has items of its own.
    if (!item->Items().empty()) DrawArrow(c, Rect(r.Right - 14, r.Top, r.Right - 2, r.Bottom), DFCS_SCROLLRIGHT, hot ? clHighlightText : clMenuText);
    c.SetFont(font);
  }
}

void TPopupMenuWindow::MouseMove(TShiftState shift, int x, int y) {
  const int i = ItemAtPos({x, y});
  // Separators never become hot, and a point outside every row clears the highlight.
  SetHotIndex(i >= 0 && !FShown[size_t(i)]->IsLine() ? i : -1);
  TCustomControl::MouseMove(shift, x, y);
}

void TPopupMenuWindow::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // The base handler runs first; the choice is made after it, and only for an enabled,
  // non-separator row under the release point.
  TCustomControl::MouseUp(button, shift, x, y);
  const int i = ItemAtPos({x, y});
  if (i < 0) return;
  TMenuItem* item = FShown[size_t(i)];
  if (item->IsLine() || !item->Enabled) return;
  // The window is only hidden, never freed, while its own handler runs.
  FMenu->Choose(item);
}

void TPopupMenuWindow::Dispatch(TMessage& message) {
  // The message is handled here without reaching the base dispatcher.
  if (message.Msg == WM_CANCELMODE) {
    FMenu->CloseMenu();
    return;
  }
  TCustomControl::Dispatch(message);
}

// Pop-up menu ---------------------------------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner) {}

// The window, which keeps a pointer back to this menu, is destroyed in the destructor's body.
TPopupMenu::~TPopupMenu() { FWindow.reset(); }

std::vector<TMenuItem*> TPopupMenu::Items() const { return ItemsOf(*this); }

bool TPopupMenu::AcceptsChild(const TComponent* child) const { return child->Is<TMenuItem>(); }

void TPopupMenu::Popup(int x, int y) {
  // OnPopup fires before Build, so a handler can still change captions, visibility or checks and
  // see them in the menu.
  FireEvent(OnPopup, this);
  if (!FWindow) FWindow = std::make_unique<TPopupMenuWindow>(this);
  // Moves the window to the point with its current size; Build then resizes it while keeping that
  // corner.
  FWindow->SetBounds(x, y, FWindow->Width(), FWindow->Height());
  FWindow->Build();
  FWindow->Show();
}

// False before the first Popup, when no window exists yet.
bool TPopupMenu::IsShown() const { return FWindow && FWindow->Visible(); }

void TPopupMenu::CloseMenu() {
  // Returning early when hidden means OnClose fires once per showing, not on every WM_CANCELMODE
  // or Choose.
  if (!IsShown()) return;
  FWindow->Hide();
  FireEvent(OnClose, this);
}

void TPopupMenu::Choose(TMenuItem* item) {
  CloseMenu();
  // A null or disabled item only closes the menu.
  if (item && item->Enabled) item->Click();
}

}  // namespace kv
