/*
 * Registers the list box's streamed properties and implements the box over a TStringList, painting
 * its rows from TopIndex down itself. Every change to the items comes back through the list's
 * OnChange to ItemsChanged, which clamps the indexes, remeasures and repaints. Painting and
 * measuring go through the reflected CN_DRAWITEM and CN_MEASUREITEM messages to DrawItem and
 * MeasureItem, and the LB_ messages are answered from the same fields. FHeights holds heights only
 * for lbOwnerDrawVariable while a window exists; DestroyWnd saves the item and top indexes and
 * CreateWnd restores them. Keys, mouse and wheel move the selection through UserSelect, whose
 * LBN_SELCHANGE fires Click.
 */
#include "platform/stdctrls/ListBox.h"

#include "platform/classes/PropertyRegistry.h"
#include "platform/controls/FontProps.h"
#include "platform/stdctrls/ClassicDraw.h"

#include <algorithm>

namespace kv {

KV_REGISTER(TCustomListBox) {
  // What the constructor sets differently from its base, so that every descendant declares it.
  P.Boolean(u"ParentColor", &TCustomListBox::ParentColor, &TCustomListBox::SetParentColor).Default(false);
  P.Integer(u"Color", &TCustomListBox::Color, &TCustomListBox::SetColor)
      .Default(clWindow)
      .Idents(ColorIdents())
      .Stored([](const TCustomListBox& e) { return !e.ParentColor(); });
  P.Boolean(u"TabStop", &TCustomListBox::TabStop, &TCustomListBox::SetTabStop).Default(true);
}

KV_REGISTER(TListBox) {
  P.Enum(u"BorderStyle", &TListBox::BorderStyle, &TListBox::SetBorderStyle).Default(bsSingle);
  P.Integer(u"ItemHeight", &TListBox::ItemHeight, &TListBox::SetItemHeight).Default(16);
  P.Object(u"Items", &TListBox::Items);
  // After Items, so that a stored index finds its item.
  P.Integer(u"ItemIndex", &TListBox::ItemIndex, &TListBox::SetItemIndex).Default(-1);
  P.Boolean(u"Sorted", &TListBox::Sorted, &TListBox::SetSorted).Default(false);
  P.Enum(u"Style", &TListBox::Style, &TListBox::SetStyle).Default(lbStandard);
  P.Event(u"OnDrawItem", &TListBox::OnDrawItem);
  P.Event(u"OnMeasureItem", &TListBox::OnMeasureItem);
}

KV_UNIT_CLASSES(KeepListBoxClasses, TCustomListBox, TListBox)

void DrawListItemText(TCanvas& c, const TRect& rect, StringView text, TOwnerDrawState state, TColor back,
                      TColor textColor) {
  // The text color is chosen in this order: gray for disabled, then highlight text when selected,
  // then textColor. A disabled selected item therefore shows gray text on the highlight.
  const bool selected = state.Contains(odSelected);
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Brush().SetColor(selected ? clHighlight : back);
  c.FillRect(rect);
  c.Brush().SetStyle(TBrushStyle::bsClear);
  c.Font().SetColor(state.Contains(odDisabled) ? clGrayText : selected ? clHighlightText : textColor);
  // The text is inset 2 pixels on each side, kept on one line, centered vertically, and shows '&'
  // literally.
  TRect r = Rect(rect.Left + 2, rect.Top, rect.Right - 2, rect.Bottom);
  c.DrawText(text, r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  // The focus mark uses the full item rectangle, not the inset one.
  if (state.Contains(odFocused)) c.DrawFocusRect(rect);
}

TCustomListBox::TCustomListBox(TComponent* owner) : TCustomControl(owner), FItems(std::make_unique<TStringList>()) {
  FControlStyle = {csCaptureMouse, csSetCaption, csDoubleClicks, csOpaque};
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
  SetColor(clWindow);
  // Every change to the items reaches ItemsChanged through this callback.
  FItems->OnChange = [this](TObject*) { ItemsChanged(); };
}

// The list is destroyed after this body runs, so the callback is cleared first; otherwise it could
// reach a box that is being torn down.
TCustomListBox::~TCustomListBox() { FItems->OnChange = nullptr; }

void TCustomListBox::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  params.WinClassName = u"LISTBOX";
  params.Style |= WS_VSCROLL;
  // A bsSingle border adds the client edge; NCCalcSize and NCPaint also reserve and draw a 2-pixel
  // sunken edge.
  if (FBorderStyle == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomListBox::CreateWnd() {
  TCustomControl::CreateWnd();
  // A new window knows nothing of its items: they are measured again and the index comes back.
  RemeasureAll();
  // Restores only when something was saved. Example: a saved index of 5 with 3 items now gives -1;
  // a saved top of 10 with 3 items gives 2.
  if (FSavedItemIndex >= 0 || FSavedTopIndex > 0) {
    FItemIndex = FSavedItemIndex < Count() ? FSavedItemIndex : -1;
    FTopIndex = std::min(FSavedTopIndex, std::max(Count() - 1, 0));
    FSavedItemIndex = -1;
    FSavedTopIndex = 0;
  }
}

void TCustomListBox::DestroyWnd() {
  FSavedItemIndex = FItemIndex;
  FSavedTopIndex = FTopIndex;
  // The heights are dropped here because CreateWnd measures them again.
  FHeights.clear();
  TCustomControl::DestroyWnd();
}

void TCustomListBox::RemeasureAll() {
  FHeights.clear();
  // In other styles, or without a window, FHeights stays empty and ItemHeightOf falls back to
  // FItemHeight.
  if (FStyle != lbOwnerDrawVariable || !HandleAllocated()) return;
  FHeights.reserve(size_t(Count()));
  for (int i = 0; i < Count(); ++i) {
    // Each item starts at ItemHeight and goes through the reflected message, which also counts in
    // FMeasureCount. A result below 1 is stored as 1.
    TMeasureItemStruct mis{i, ClientWidth(), FItemHeight};
    Perform(CN_MEASUREITEM, 0, reinterpret_cast<intptr_t>(&mis));
    FHeights.push_back(std::max(mis.ItemHeight, 1));
  }
}

void TCustomListBox::ItemsChanged() {
  // Keeps the list sorted while the box is sorted.
  if (FSorted && !FItems->Sorted()) FItems->SetSorted(true);
  // An index past the new end becomes -1, not the last item. TopIndex is clamped to 0..Count-1,
  // and is 0 when the list is empty.
  if (FItemIndex >= Count()) FItemIndex = -1;
  FTopIndex = std::clamp(FTopIndex, 0, std::max(Count() - 1, 0));
  RemeasureAll();
  Invalidate();
}

void TCustomListBox::SetItemIndex(int value) {
  // Any value outside -1..Count-1 becomes -1, so SetItemIndex(7) on 5 items clears the selection.
  // Unlike UserSelect, this sends no LBN_SELCHANGE.
  if (value < -1 || value >= Count()) value = -1;
  if (FItemIndex == value) return;
  FItemIndex = value;
  if (value >= 0) MakeVisible(value);
  Invalidate();
}

void TCustomListBox::SetTopIndex(int value) {
  value = std::clamp(value, 0, std::max(Count() - 1, 0));
  if (FTopIndex == value) return;
  FTopIndex = value;
  Invalidate();
}

void TCustomListBox::SetStyle(TListBoxStyle value) {
  if (FStyle == value) return;
  FStyle = value;
  // The style is a window parameter, so the window is made again. RemeasureAll then clears or
  // refills FHeights to match the new style.
  RecreateWnd();
  RemeasureAll();
  Invalidate();
}

void TCustomListBox::SetItemHeight(int value) {
  // Heights of zero or less are ignored.
  if (value <= 0 || FItemHeight == value) return;
  FItemHeight = value;
  RemeasureAll();
  Invalidate();
}

void TCustomListBox::SetSorted(bool value) {
  if (FSorted == value) return;
  FSorted = value;
  FItems->SetSorted(value);
}

void TCustomListBox::SetBorderStyle(TBorderStyle value) {
  if (FBorderStyle == value) return;
  FBorderStyle = value;
  RecreateWnd();
  Realign();
  Invalidate();
}

// Fixed styles, indexes out of range and unmeasured boxes all get FItemHeight.
int TCustomListBox::ItemHeightOf(int index) const {
  if (FStyle == lbOwnerDrawVariable && index >= 0 && index < int(FHeights.size())) return FHeights[size_t(index)];
  return FItemHeight;
}

TRect TCustomListBox::ItemRect(int index) const {
  // Items above TopIndex give an empty rectangle. Index 0 of an empty list still gets a row, the
  // one Paint marks with focus. Example: top 2, rows 16 high, index 4: y = 32, rectangle 0,32 to
  // width,48.
  if (index < FTopIndex || index >= std::max(Count(), 1)) return {};
  int y = 0;
  for (int i = FTopIndex; i < index; ++i) y += ItemHeightOf(i);
  return Rect(0, y, ClientWidth(), y + ItemHeightOf(index));
}

// Only Y is tested; X is ignored.
int TCustomListBox::ItemAtPos(TPoint pos, bool existing) const {
  if (Count() == 0) return -1;
  int y = 0;
  for (int i = FTopIndex; i < Count(); ++i) {
    const int h = ItemHeightOf(i);
    if (pos.Y >= y && pos.Y < y + h) return i;
    y += h;
  }
  // With existing false, a point below the last row gives the last index and one above the top
  // gives TopIndex.
  if (existing) return -1;
  return pos.Y < 0 ? FTopIndex : Count() - 1;
}

// Counts only whole rows within ClientHeight, at least 1. Example: client height 40 with rows of
// 16: rows ending at 16 and 32 fit, the one ending at 48 does not, so 2.
int TCustomListBox::VisibleCount() const {
  int y = 0, n = 0;
  for (int i = FTopIndex; i < Count(); ++i) {
    y += ItemHeightOf(i);
    if (y > ClientHeight()) break;
    ++n;
  }
  return std::max(n, 1);
}

void TCustomListBox::MakeVisible(int index) {
  // Moves TopIndex without repainting. Scrolling up sets it to the index; scrolling down steps it
  // one row at a time until the index lies within VisibleCount rows of it.
  if (index < FTopIndex) {
    FTopIndex = index;
    return;
  }
  while (index >= FTopIndex + VisibleCount() && FTopIndex < index) ++FTopIndex;
}

void TCustomListBox::UserSelect(int index) {
  // Out-of-range indexes and the current one are ignored. LBN_SELCHANGE, and so Click, therefore
  // fires only when the selection really moves, even while MouseMove drags over one row.
  if (index < 0 || index >= Count() || index == FItemIndex) return;
  SetItemIndex(index);
  Perform(CN_COMMAND, MakeWParam(0, LBN_SELCHANGE), 0);
}

void TCustomListBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  // The owner-draw styles use OnDrawItem only when a handler is set; otherwise, and always for
  // lbStandard, the item's text is drawn.
  if (FStyle != lbStandard && OnDrawItem) {
    FireEvent(OnDrawItem, this, index, rect, state);
    return;
  }
  DrawListItemText(Canvas(), rect, FItems->Strings(index), state, Color(), Font().Color());
}

// The handler edits height in place; RemeasureAll passes ItemHeight in as the start.
void TCustomListBox::MeasureItem(int index, int& height) { FireEvent(OnMeasureItem, this, index, height); }

void TCustomListBox::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case CN_DRAWITEM: {
      auto& dis = *reinterpret_cast<TDrawItemStruct*>(m.LParam);
      DrawItem(dis.ItemId, dis.Rect, dis.State);
      m.Result = 1;
      return;
    }
    case CN_MEASUREITEM: {
      auto& mis = *reinterpret_cast<TMeasureItemStruct*>(m.LParam);
      ++FMeasureCount;
      MeasureItem(mis.ItemId, mis.ItemHeight);
      m.Result = 1;
      return;
    }
    case CN_COMMAND:
      // Click and DblClick come only from these notifications, which UserSelect and the
      // double-click case send to the box itself.
      if (HiWord(m.WParam) == LBN_SELCHANGE) Click();
      if (HiWord(m.WParam) == LBN_DBLCLK) DblClick();
      return;
    case WM_LBUTTONDBLCLK:
      // The platform's list tells of a double click through LBN_DBLCLK, not through the mouse.
      Perform(CN_COMMAND, MakeWParam(0, LBN_DBLCLK), 0);
      return;
    case LB_ADDSTRING: m.Result = FItems->Add(reinterpret_cast<const char16_t*>(m.LParam)); return;
    case LB_INSERTSTRING: {
      // A negative index appends, and Result is the position used.
      const int at = int(intptr_t(m.WParam)) < 0 ? Count() : int(m.WParam);
      FItems->Insert(at, reinterpret_cast<const char16_t*>(m.LParam));
      m.Result = at;
      return;
    }
    case LB_DELETESTRING:
      // An index at or past the end deletes nothing. Result is the count that remains.
      if (int(m.WParam) < Count()) FItems->Delete(int(m.WParam));
      m.Result = Count();
      return;
    case LB_RESETCONTENT: FItems->Clear(); return;
    case LB_SETCURSEL:
      // Result is the index after range checking: -1 when the value was out of range.
      SetItemIndex(int(intptr_t(m.WParam)));
      m.Result = FItemIndex;
      return;
    case LB_GETCURSEL: m.Result = FItemIndex; return;
    case LB_GETCOUNT: m.Result = Count(); return;
    case LB_GETTOPINDEX: m.Result = FTopIndex; return;
    case LB_SETTOPINDEX: SetTopIndex(int(m.WParam)); return;
    case LB_GETITEMRECT:
      // The rectangle is written whenever LParam is set, even when Result is LB_ERR.
      if (m.LParam) *reinterpret_cast<TRect*>(m.LParam) = ItemRect(int(m.WParam));
      m.Result = int(m.WParam) < Count() ? 1 : LB_ERR;
      return;
    // Only the low word of LParam carries the height.
    case LB_SETITEMHEIGHT: SetItemHeight(int(LoWord(uintptr_t(m.LParam)))); return;
    case LB_GETITEMHEIGHT: m.Result = ItemHeightOf(int(m.WParam)); return;
    case LB_ITEMFROMPOINT: {
      const int i = ItemAtPos(LParamToPoint(m.LParam), true);
      // The index goes in the low word. When no item lies under the point, the high word is 1 and
      // the index is the last one (0 when the list is empty).
      m.Result = i < 0 ? MakeLParam(uint16_t(std::max(Count() - 1, 0)), 1) : MakeLParam(uint16_t(i), 0);
      return;
    }
    case WM_GETDLGCODE: m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; return;
    default: break;
  }
  TCustomControl::Dispatch(m);
}

void TCustomListBox::Paint() {
  TCanvas& c = Canvas();
  const TRect client = ClientRect();
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Brush().SetColor(Color());
  c.FillRect(client);
  const bool enabled = IsEnabledInParents();
  const bool focused = Focused();
  int y = 0;
  // Rows are drawn until one would start at or below the client bottom, so the last row may be cut
  // off.
  for (int i = FTopIndex; i < Count() && y < client.Bottom; ++i) {
    const int h = ItemHeightOf(i);
    TDrawItemStruct dis;
    dis.ItemId = i;
    dis.Rect = Rect(0, y, client.Right, y + h);
    dis.Canvas = &c;
    if (i == FItemIndex) dis.State.Include(odSelected);
    if (i == FItemIndex && focused) dis.State.Include(odFocused);
    if (!enabled) dis.State.Include(odDisabled);
    {
      // Each row is drawn inside its own canvas state and clip scopes, so whatever an OnDrawItem
      // handler sets is confined to that row.
      TCanvasStateScope keep(c);
      TClipScope clip(c, dis.Rect);
      Perform(CN_DRAWITEM, 0, reinterpret_cast<intptr_t>(&dis));
    }
    y += h;
  }
  // An empty focused list shows the focus mark on its first row.
  if (Count() == 0 && focused) c.DrawFocusRect(Rect(0, 0, client.Right, FItemHeight));
}

void TCustomListBox::KeyDown(uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  if (Count() == 0) return;
  // A page is one row less than the visible count, at least 1. Example: 5 visible at index 2, Page
  // Down goes to min(6, Count-1).
  const int page = std::max(VisibleCount() - 1, 1);
  int target = FItemIndex;
  switch (key) {
    // With no selection, Up, Down and Page Up go to item 0, and Page Down goes to the page size.
    case VK_UP: target = FItemIndex <= 0 ? 0 : FItemIndex - 1; break;
    case VK_DOWN: target = FItemIndex < 0 ? 0 : std::min(FItemIndex + 1, Count() - 1); break;
    case VK_HOME: target = 0; break;
    case VK_END: target = Count() - 1; break;
    case VK_PRIOR: target = std::max(FItemIndex - page, 0); break;
    case VK_NEXT: target = std::min(std::max(FItemIndex, 0) + page, Count() - 1); break;
    default: return;
  }
  // Only the handled navigation keys are consumed; any other key returned above, unchanged.
  key = 0;
  UserSelect(target);
}

void TCustomListBox::KeyPress(char16_t& key) {
  TCustomControl::KeyPress(key);
  // Control characters and empty lists are left to the base.
  if (key < 32 || Count() == 0) return;
  // A character selects the next item that starts with it.
  auto lower = [](char16_t ch) -> char16_t {
    // Only ASCII A-Z and Cyrillic А-Я are lowered, by adding 32; other characters compare as
    // typed.
    if ((ch >= u'A' && ch <= u'Z') || (ch >= u'А' && ch <= u'Я')) return char16_t(ch + 32);
    return ch;
  };
  for (int step = 1; step <= Count(); ++step) {
    // The search starts after the current item and wraps, trying each item once. Example: 4 items
    // with index 2 tries 3, 0, 1, 2; with no selection it starts at 0.
    const int i = (std::max(FItemIndex, -1) + step) % Count();
    const String s = FItems->Strings(i);
    if (!s.empty() && lower(s[0]) == lower(key)) {
      UserSelect(i);
      break;
    }
  }
  // The character is consumed even when nothing matched.
  key = 0;
}

void TCustomListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    if (!Focused() && CanFocus()) SetFocus();
    const int i = ItemAtPos({x, y}, true);
    // A left press focuses the box first, then selects only an item actually under the point.
    if (i >= 0) UserSelect(i);
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomListBox::MouseMove(TShiftState shift, int x, int y) {
  // While the left button is down, dragging above or below the rows still selects TopIndex or the
  // last item.
  if (FControlState.Contains(csLButtonDown)) UserSelect(ItemAtPos({x, y}, false));
  TCustomControl::MouseMove(shift, x, y);
}

bool TCustomListBox::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  if (TCustomControl::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
  // Each WHEEL_DELTA scrolls three rows, and integer division drops partial notches. Example: a
  // delta of 240 moves TopIndex up by 6. The wheel counts as handled either way.
  SetTopIndex(FTopIndex - wheelDelta / WHEEL_DELTA * 3);
  return true;
}

void TCustomListBox::DoEnter() {
  // Repaints because odFocused and the empty-list focus mark depend on Focused().
  Invalidate();
  TCustomControl::DoEnter();
}

void TCustomListBox::DoExit() {
  Invalidate();
  TCustomControl::DoExit();
}

void TCustomListBox::Resize() {
  // Variable heights are measured again because each measurement is given ClientWidth.
  if (FStyle == lbOwnerDrawVariable) RemeasureAll();
  TCustomControl::Resize();
}

void TCustomListBox::NCCalcSize(TRect& r) {
  // Shrinks the client by the 2-pixel sunken edge that NCPaint draws.
  if (FBorderStyle == bsSingle) r = InflateRect(r, -2, -2);
}

void TCustomListBox::NCPaint(TCanvas& canvas) {
  if (FBorderStyle != bsSingle) return;
  TRect r{0, 0, Width(), Height()};
  DrawEdge(canvas, r, EDGE_SUNKEN, BF_RECT);
}

}  // namespace kv
