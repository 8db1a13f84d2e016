/*
 * Implements the combo box and its drop-down list. The box owns its item list and makes the pop-up
 * TComboListWindow on the first drop-down, then only hides it. The list draws each visible row by
 * calling back PaintItem, which sends CN_DRAWITEM to DrawItem, so the field and the list share one
 * drawing path. Row heights are FItemHeight, or for csOwnerDrawVariable with a handle, per-item
 * values measured through CN_MEASUREITEM into FHeights. When the user changes the item, UserSelect
 * sends CBN_SELCHANGE; when the program does, SetItemIndex holds FQuiet so no OnChange fires.
 */
#include "platform/stdctrls/ComboBox.h"

#include "platform/classes/PropertyRegistry.h"
#include "platform/controls/FontProps.h"
#include "platform/stdctrls/ClassicDraw.h"

#include <algorithm>

namespace kv {

KV_REGISTER(TCustomComboBox) {}

// The defaults here equal the field initialisers in the class, so an unchanged box stores none of
// these properties.
KV_REGISTER(TComboBox) {
  P.Enum(u"CharCase", &TComboBox::CharCase, &TComboBox::SetCharCase).Default(ecNormal);
  P.Integer(u"DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount).Default(8);
  P.Integer(u"ItemHeight", &TComboBox::ItemHeight, &TComboBox::SetItemHeight).Default(16);
  P.Object(u"Items", &TComboBox::Items);
  P.Integer(u"ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex).Default(-1);
  P.Integer(u"MaxLength", &TComboBox::MaxLength, &TComboBox::SetMaxLength).Default(0);
  P.Boolean(u"Sorted", &TComboBox::Sorted, &TComboBox::SetSorted).Default(false);
  P.Enum(u"Style", &TComboBox::Style, &TComboBox::SetStyle).Default(csDropDown);
  // The text of a list-only box comes from its item; an editable one keeps its own.
  P.String(u"Text", &TComboBox::Text, &TComboBox::SetText)
      .Default(u"")
      .Stored([](const TComboBox& c) { return c.ItemIndex() < 0; });
  P.Event(u"OnChange", &TComboBox::OnChange);
  P.Event(u"OnCloseUp", &TComboBox::OnCloseUp);
  P.Event(u"OnDrawItem", &TComboBox::OnDrawItem);
  P.Event(u"OnDropDown", &TComboBox::OnDropDown);
  P.Event(u"OnMeasureItem", &TComboBox::OnMeasureItem);
  P.Event(u"OnSelect", &TComboBox::OnSelect);
}

KV_UNIT_CLASSES(KeepComboBoxClasses, TCustomComboBox, TComboBox)

namespace {
// Width in pixels of the drop button strip at the client's right edge (ButtonRect, Paint).
constexpr int ButtonWidth = 17;
}

// The drop-down list ------------------------------------------------------------------------------

TComboListWindow::TComboListWindow(TCustomComboBox* combo) : TCustomControl(nullptr), FCombo(combo) {
  // The list has no owner and starts hidden; SetDroppedDown sizes and shows it.
  FControlStyle = {csCaptureMouse, csOpaque};
  SetVisible(false);
  SetColor(clWindow);
}

void TComboListWindow::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  // A top-level pop-up with a border; NCCalcSize and NCPaint below reserve and draw that one-pixel
  // frame themselves.
  params.Kind = TWindowKind::Popup;
  params.Style = WS_POPUP | WS_BORDER | WS_VSCROLL;
  params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  params.WindowClassStyle |= CS_SAVEBITS;
  params.WinClassName = u"ComboLBox";
}

// Scrolls so the new hot row is visible. A row above the top becomes the top row. For a row below,
// the top moves down until the row's bottom fits. Example: rows 16 high, client 64, top 0, value
// 5: bottom 96, then top 1 gives 80, top 2 gives 64, and it stops there. The FTopIndex < value
// bound stops the loop when one row is taller than the list. -1 only clears the highlight.
void TComboListWindow::SetHotIndex(int value) {
  if (FHotIndex == value) return;
  FHotIndex = value;
  if (value >= 0) {
    if (value < FTopIndex) FTopIndex = value;
    while (!IsRectEmpty(ItemRect(value)) && ItemRect(value).Bottom > ClientHeight() && FTopIndex < value) ++FTopIndex;
  }
  Invalidate();
}

// Clamps to 0..Count-1 (0 for an empty list), so scrolling can go on until only the last row shows
// at the top.
void TComboListWindow::SetTopIndex(int value) {
  const int count = FCombo->Items()->Count();
  value = std::clamp(value, 0, std::max(count - 1, 0));
  if (FTopIndex == value) return;
  FTopIndex = value;
  Invalidate();
}

// Sums row heights from the top row down. Rows above the top get an empty rect. Rows past the
// bottom still get rects below the client area.
TRect TComboListWindow::ItemRect(int index) const {
  if (index < FTopIndex) return {};
  int y = 0;
  for (int i = FTopIndex; i < index; ++i) y += FCombo->ItemHeightOf(i);
  return Rect(0, y, ClientWidth(), y + FCombo->ItemHeightOf(index));
}

// -1 when the point is left or right of the client area, or below the last row.
int TComboListWindow::ItemAtPos(TPoint p) const {
  if (p.X < 0 || p.X >= ClientWidth()) return -1;
  int y = 0;
  for (int i = FTopIndex; i < FCombo->Items()->Count(); ++i) {
    const int h = FCombo->ItemHeightOf(i);
    if (p.Y >= y && p.Y < y + h) return i;
    y += h;
  }
  return -1;
}

// Fills the background first so space under the last row is painted. Drawing stops at the first
// row that starts below the client bottom.
void TComboListWindow::Paint() {
  TCanvas& c = Canvas();
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Brush().SetColor(Color());
  c.FillRect(ClientRect());
  int y = 0;
  for (int i = FTopIndex; i < FCombo->Items()->Count() && y < ClientHeight(); ++i) {
    const int h = FCombo->ItemHeightOf(i);
    TOwnerDrawState state;
    // The hot row is the only one drawn selected and focused; the field's own focus plays no part
    // here.
    if (i == FHotIndex) state = {odSelected, odFocused};
    FCombo->PaintItem(c, i, Rect(0, y, ClientWidth(), y + h), state);
    y += h;
  }
}

// Shrinks the client by one pixel on every side, the width of the frame NCPaint draws.
void TComboListWindow::NCCalcSize(TRect& r) { r = InflateRect(r, -1, -1); }

void TComboListWindow::NCPaint(TCanvas& canvas) {
  canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  canvas.Brush().SetColor(clWindowFrame);
  canvas.FrameRect(Rect(0, 0, Width(), Height()));
}

// Moving over empty space below the rows keeps the last hot row.
void TComboListWindow::MouseMove(TShiftState shift, int x, int y) {
  const int i = ItemAtPos({x, y});
  if (i >= 0) SetHotIndex(i);
  TCustomControl::MouseMove(shift, x, y);
}

// The base runs first so mouse capture ends before the list is hidden. Only a left release on a
// row chooses it.
void TComboListWindow::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseUp(button, shift, x, y);
  if (button != mbLeft) return;
  // The window is only hidden here, never freed: the combo box keeps it.
  const int i = ItemAtPos({x, y});
  // Selects the row, notifying only if it differs from the current item, and then rolls the list
  // up.
  if (i >= 0) FCombo->ChooseFromList(i);
}

void TComboListWindow::Dispatch(TMessage& message) {
  // Closing through SetDroppedDown sends CBN_CLOSEUP, so OnCloseUp fires as it does for any other
  // close.
  if (message.Msg == WM_CANCELMODE) {
    FCombo->SetDroppedDown(false);
    return;
  }
  TCustomControl::Dispatch(message);
}

// When the base does not handle the wheel, each whole WHEEL_DELTA of travel moves three rows; a
// positive delta scrolls toward the first item. Integer division drops a partial notch. Answering
// true keeps the wheel from reaching any other control.
bool TComboListWindow::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  if (TCustomControl::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
  SetTopIndex(FTopIndex - wheelDelta / WHEEL_DELTA * 3);
  return true;
}

// The combo box -----------------------------------------------------------------------------------

TCustomComboBox::TCustomComboBox(TComponent* owner) : TCustomEdit(owner), FItems(std::make_unique<TStringList>()) {
  // Clicks come from choosing an item (CBN_SELCHANGE), not from the mouse.
  FControlStyle = {csCaptureMouse, csDoubleClicks, csOpaque};
  SetBounds(0, 0, 145, 24);
  // Keeps the items sorted while Sorted is set. Drops an index that now points past the end
  // (without changing the text or notifying), remeasures, and repaints both the field and the open
  // list.
  FItems->OnChange = [this](TObject*) {
    if (FSorted && !FItems->Sorted()) FItems->SetSorted(true);
    if (FItemIndex >= FItems->Count()) FItemIndex = -1;
    RemeasureAll();
    Invalidate();
    if (FList) FList->Invalidate();
  };
}

// Unhooks the items' OnChange first so that later changes to the list cannot call back into a box
// being destroyed. Then the list window, which reads FItems through FCombo, is freed while FItems
// still exists.
TCustomComboBox::~TCustomComboBox() {
  FItems->OnChange = nullptr;
  FList.reset();
}

void TCustomComboBox::CreateParams(TCreateParams& params) {
  TCustomEdit::CreateParams(params);
  params.WinClassName = u"COMBOBOX";
}

// RemeasureAll needs the handle that exists only from here on. The index saved by DestroyWnd comes
// back unless the items have shrunk below it. The field's text is left as it is.
void TCustomComboBox::CreateWnd() {
  TCustomEdit::CreateWnd();
  RemeasureAll();
  if (FSavedItemIndex >= 0) {
    FItemIndex = FSavedItemIndex < FItems->Count() ? FSavedItemIndex : -1;
    FSavedItemIndex = -1;
  }
}

// Keeps the index across handle recreation (SetStyle, SetBorderStyle). Measured heights belong to
// the old handle and are remeasured in CreateWnd.
void TCustomComboBox::DestroyWnd() {
  if (Destroying()) {
    // A box being freed closes its list without telling anybody: its handlers may be gone.
    FDroppedDown = false;
    if (FList) FList->Hide();
  } else {
    SetDroppedDown(false);
  }
  FSavedItemIndex = FItemIndex;
  FHeights.clear();
  TCustomEdit::DestroyWnd();
}

// Outside csOwnerDrawVariable, or before a handle exists, FHeights stays empty and ItemHeightOf
// returns FItemHeight. Each item is offered FItemHeight and the current width. A handler's answer
// below 1 is raised to 1, so rows never collapse.
void TCustomComboBox::RemeasureAll() {
  FHeights.clear();
  if (FStyle != csOwnerDrawVariable || !HandleAllocated()) return;
  for (int i = 0; i < FItems->Count(); ++i) {
    TMeasureItemStruct mis{i, Width(), FItemHeight};
    Perform(CN_MEASUREITEM, 0, reinterpret_cast<intptr_t>(&mis));
    FHeights.push_back(std::max(mis.ItemHeight, 1));
  }
}

int TCustomComboBox::ItemHeightOf(int index) const {
  // Bounds-checked, so an index past the measured heights, for example after items were added
  // before remeasuring, falls back to FItemHeight.
  if (FStyle == csOwnerDrawVariable && index >= 0 && index < int(FHeights.size())) return FHeights[size_t(index)];
  return FItemHeight;
}

// Any value outside -1..Count-1 becomes -1. For example, 5 in a three-item box clears the
// selection and the text. FQuiet is cleared again even when storing the text throws.
void TCustomComboBox::SetItemIndex(int value) {
  if (value < -1 || value >= FItems->Count()) value = -1;
  if (FItemIndex == value) return;
  FItemIndex = value;
  FQuiet = true;
  try {
    StoreText(value >= 0 ? FItems->Strings(value) : String());
  } catch (...) {
    FQuiet = false;
    throw;
  }
  FQuiet = false;
  if (Editable() && Focused()) SelectAll();
  // Keeps the open list's highlight, and its scroll position, on the new item.
  if (FList) FList->SetHotIndex(value);
  Invalidate();
}

// The window is rebuilt before remeasuring, because RemeasureAll skips the work when no handle
// exists.
void TCustomComboBox::SetStyle(TComboBoxStyle value) {
  if (FStyle == value) return;
  FStyle = value;
  RecreateWnd();
  RemeasureAll();
  Invalidate();
}

void TCustomComboBox::SetItemHeight(int value) {
  // Zero or negative heights are ignored.
  if (value <= 0 || FItemHeight == value) return;
  FItemHeight = value;
  RemeasureAll();
  Invalidate();
}

void TCustomComboBox::SetSorted(bool value) {
  if (FSorted == value) return;
  FSorted = value;
  FItems->SetSorted(value);
}

// Empty for csSimple, which has no button. Otherwise it is the right ButtonWidth pixels of the
// client area at full height.
TRect TCustomComboBox::ButtonRect() const {
  const TRect c = ClientRect();
  if (FStyle == csSimple) return {};
  return Rect(c.Right - ButtonWidth, c.Top, c.Right, c.Bottom);
}

// Opening does nothing for csSimple or for a box that is not showing. CBN_DROPDOWN goes out before
// the list is sized, so an OnDropDown handler can still fill Items. Rows shown are
// min(max(Count,1), DropDownCount): 3 items give 3 rows, 0 items give 1, 20 items with the default
// 8 give 8. The top row is chosen so the current item is the last visible one: index 10 with 8
// rows gives top 3.
void TCustomComboBox::SetDroppedDown(bool value) {
  if (FDroppedDown == value) return;
  if (value) {
    if (FStyle == csSimple || !Showing()) return;
    Perform(CN_COMMAND, MakeWParam(0, CBN_DROPDOWN), 0);
    if (!FList) FList = std::make_unique<TComboListWindow>(this);
    FList->SetFont(Font());
    const int count = std::min(std::max(FItems->Count(), 1), FDropDownCount);
    int height = 0;
    for (int i = 0; i < count; ++i) height += ItemHeightOf(i);
    // Placed from client coordinates two pixels left and above the bottom edge. The +2 in the
    // height below is the list's own one-pixel frame on top and bottom.
    const TPoint at = ClientToScreen({-2, Height() - 2});
    FList->SetBounds(at.X, at.Y, Width(), height + 2);
    FList->SetTopIndex(std::max(FItemIndex - count + 1, 0));
    FList->SetHotIndex(FItemIndex);
    // The flag is set before Show, so anything Show triggers already sees the box as dropped down.
    FDroppedDown = true;
    FList->Show();
  } else {
    // The flag is cleared before CBN_CLOSEUP, so OnCloseUp sees the list as closed.
    FDroppedDown = false;
    if (FList) FList->Hide();
    Perform(CN_COMMAND, MakeWParam(0, CBN_CLOSEUP), 0);
  }
  Invalidate();
}

// Out-of-range indices are ignored. Choosing the current item again neither sets text nor
// notifies.
void TCustomComboBox::UserSelect(int index) {
  if (index < 0 || index >= FItems->Count()) return;
  if (index != FItemIndex) {
    SetItemIndex(index);
    Perform(CN_COMMAND, MakeWParam(0, CBN_SELCHANGE), 0);
  }
}

void TCustomComboBox::ChooseFromList(int index) {
  UserSelect(index);
  SetDroppedDown(false);
}

void TCustomComboBox::Change() {
  if (!FQuiet) TCustomEdit::Change();
}

// With no OnSelect handler, a selection change reaches OnChange instead.
void TCustomComboBox::Select() {
  if (OnSelect)
    FireEvent(OnSelect, this);
  else
    Change();
}

void TCustomComboBox::DropDown() { FireEvent(OnDropDown, this); }
void TCustomComboBox::CloseUp() { FireEvent(OnCloseUp, this); }

// Owner-draw styles without an OnDrawItem handler, and all other styles, draw the item's text. An
// index of -1, such as an empty list-only field, draws an empty row.
void TCustomComboBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  const bool ownerDraw = FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable;
  if (ownerDraw && OnDrawItem) {
    FireEvent(OnDrawItem, this, index, rect, state);
    return;
  }
  const String text = index >= 0 && index < FItems->Count() ? FItems->Strings(index) : String();
  DrawListItemText(Canvas(), rect, text, state, Color(), Font().Color());
}

void TCustomComboBox::MeasureItem(int index, int& height) { FireEvent(OnMeasureItem, this, index, height); }

// The scopes are built in this order and undone in reverse. Drawing is clipped to the row and the
// canvas state is restored afterwards, so a handler cannot spill into neighbouring rows or leave
// pens and fonts changed. Only then is the lent device given back.
void TCustomComboBox::PaintItem(TCanvas& canvas, int index, const TRect& rect, TOwnerDrawState state) {
  // Items are drawn on the combo box's canvas, lent the painter's device for the moment.
  const bool lent = &canvas != &Canvas();
  std::unique_ptr<TPaintCanvasScope> scope;
  if (lent) scope = std::make_unique<TPaintCanvasScope>(Canvas(), canvas, Font(), Color());
  TCanvasStateScope keep(Canvas());
  TClipScope clip(Canvas(), rect);
  TDrawItemStruct dis;
  dis.ItemId = index;
  dis.Rect = rect;
  dis.State = state;
  dis.Canvas = &Canvas();
  Perform(CN_DRAWITEM, 0, reinterpret_cast<intptr_t>(&dis));
}

void TCustomComboBox::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case CN_DRAWITEM: {
      auto& dis = *reinterpret_cast<TDrawItemStruct*>(m.LParam);
      DrawItem(dis.ItemId, dis.Rect, dis.State);
      m.Result = 1;
      return;
    }
    case CN_MEASUREITEM: {
      auto& mis = *reinterpret_cast<TMeasureItemStruct*>(m.LParam);
      // FMeasureCount counts every measurement, which MeasureCount exposes.
      ++FMeasureCount;
      MeasureItem(mis.ItemId, mis.ItemHeight);
      m.Result = 1;
      return;
    }
    case CN_COMMAND:
      switch (HiWord(m.WParam)) {
        case CBN_SELCHANGE:
          Click();
          Select();
          break;
        case CBN_DROPDOWN: DropDown(); break;
        case CBN_CLOSEUP: CloseUp(); break;
        case CBN_DBLCLK: DblClick(); break;
        default: break;
      }
      return;
    // The result is the position Add reports for the new string.
    case CB_ADDSTRING: m.Result = FItems->Add(reinterpret_cast<const char16_t*>(m.LParam)); return;
    case CB_DELETESTRING:
      if (int(m.WParam) < FItems->Count()) FItems->Delete(int(m.WParam));
      m.Result = FItems->Count();
      return;
    case CB_GETCOUNT: m.Result = FItems->Count(); return;
    case CB_GETCURSEL: m.Result = FItemIndex; return;
    case CB_RESETCONTENT: FItems->Clear(); return;
    case CB_SETCURSEL:
      // An out-of-range index clears the selection; the result is the index actually in force.
      SetItemIndex(int(intptr_t(m.WParam)));
      m.Result = FItemIndex;
      return;
    case CB_SHOWDROPDOWN: SetDroppedDown(m.WParam != 0); m.Result = 1; return;
    case CB_GETDROPPEDSTATE: m.Result = FDroppedDown ? 1 : 0; return;
    case CB_SETITEMHEIGHT: SetItemHeight(int(m.LParam)); return;
    case CB_GETITEMHEIGHT: m.Result = ItemHeightOf(int(intptr_t(m.WParam))); return;
    case WM_GETDLGCODE:
      TCustomEdit::Dispatch(m);
      // An open list takes Enter and Escape itself.
      if (FDroppedDown) m.Result |= DLGC_WANTALLKEYS;
      return;
    default: break;
  }
  TCustomEdit::Dispatch(m);
}

// Goes to TCustomControl::KeyDown, not TCustomEdit::KeyDown, so the list keys below are handled
// first. The edit's own keys run at the end through EditKeyDown, and only for editable styles.
void TCustomComboBox::KeyDown(uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  if (key == 0) return;
  const int count = FItems->Count();
  const bool alt = shift.Contains(ssAlt);
  switch (key) {
    case VK_F4:
      SetDroppedDown(!FDroppedDown);
      key = 0;
      return;
    case VK_UP:
    case VK_DOWN:
      if (alt) {
        SetDroppedDown(!FDroppedDown);
      } else if (count > 0) {
        // From no selection (-1), both Up and Down pick item 0. At either end the index stays, and
        // UserSelect then does nothing.
        const int next = key == VK_UP ? std::max(FItemIndex - 1, 0) : std::min(FItemIndex + 1, count - 1);
        UserSelect(next);
      }
      key = 0;
      return;
    case VK_RETURN:
    case VK_ESCAPE:
      // A closed box leaves Enter and Escape to the edit or to the form.
      if (FDroppedDown) {
        SetDroppedDown(false);
        key = 0;
        return;
      }
      break;
    default: break;
  }
  if (Editable()) EditKeyDown(key, shift);
}

// Editable styles type like an edit. Any change to the text re-links the index to the item whose
// text now equals it, or to -1. This bypasses SetItemIndex, so the text is not replaced.
void TCustomComboBox::KeyPress(char16_t& key) {
  if (Editable()) {
    const String before = Text();
    TCustomEdit::KeyPress(key);
    if (Text() != before) {
      // Typed text no longer names the chosen item unless it still equals it.
      FItemIndex = FItems->IndexOf(Text());
      Perform(CN_COMMAND, MakeWParam(0, CBN_EDITCHANGE), 0);
    }
    return;
  }
  TCustomControl::KeyPress(key);
  // List-only styles jump to an item by its first letter. Control characters and empty lists pass
  // the key on untouched.
  if (key < 32 || FItems->Count() == 0) return;
  // Folds only ASCII A–Z and basic Cyrillic А–Я to lower case, which is enough to compare first
  // letters.
  auto lower = [](char16_t ch) -> char16_t {
    if ((ch >= u'A' && ch <= u'Z') || (ch >= u'А' && ch <= u'Я')) return char16_t(ch + 32);
    return ch;
  };
  // The search starts after the current item and wraps. With 5 items and index 3 it tries 4, 0, 1,
  // 2, 3; with -1 it tries 0 to 4. The key is consumed even when nothing matches.
  for (int step = 1; step <= FItems->Count(); ++step) {
    const int i = (std::max(FItemIndex, -1) + step) % FItems->Count();
    const String s = FItems->Strings(i);
    if (!s.empty() && lower(s[0]) == lower(key)) {
      UserSelect(i);
      break;
    }
  }
  key = 0;
}

void TCustomComboBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  const bool onButton = PtInRect(ButtonRect(), {x, y});
  // A left press on the button, or anywhere in a list-only field, focuses the box and toggles the
  // list. The control base is called directly so the edit does not move its caret.
  if (button == mbLeft && (onButton || !Editable())) {
    if (!Focused() && CanFocus()) SetFocus();
    SetDroppedDown(!FDroppedDown);
    TCustomControl::MouseDown(button, shift, x, y);
    return;
  }
  TCustomEdit::MouseDown(button, shift, x, y);
}

// Leaving the box always rolls the list up.
void TCustomComboBox::DoExit() {
  SetDroppedDown(false);
  TCustomEdit::DoExit();
}

void TCustomComboBox::Paint() {
  TCanvas& c = Canvas();
  const TRect client = ClientRect();
  const bool enabled = IsEnabledInParents();
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Brush().SetColor(enabled ? Color() : clBtnFace);
  c.FillRect(client);
  const TRect button = ButtonRect();
  // csSimple has an empty button rect with Left 0, so its field spans the whole client width.
  const TRect field = Rect(client.Left, client.Top, button.Left > 0 ? button.Left : client.Right, client.Bottom);
  if (Editable()) {
    // Clipping keeps long text from running under the button.
    TClipScope clip(c, field);
    PaintText(c);
  } else {
    TOwnerDrawState state{odComboBoxEdit};
    // The field looks selected only while focused and closed. While the list is open, the
    // highlight is in the list.
    if (Focused() && !FDroppedDown) state.Include(odSelected), state.Include(odFocused);
    if (!enabled) state.Include(odDisabled);
    PaintItem(c, FItemIndex, InflateRect(field, -1, -1), state);
  }
  if (!IsRectEmpty(button))
    DrawFrameControl(c, button, DFC_SCROLL,
                     DFCS_SCROLLCOMBOBOX | (FDroppedDown ? DFCS_PUSHED | DFCS_FLAT : 0) | (enabled ? 0 : DFCS_INACTIVE));
}

}  // namespace kv
