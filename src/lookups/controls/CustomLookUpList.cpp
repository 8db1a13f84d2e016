/*
 * Implements the list control that shows a lookup's items, either placed on a form or as a
 * top-most pop-up window. Setters store a value and then either repaint or, for values that change
 * the layout, recreate the window so that CreateWnd lays the list out again. The base answers
 * stand for a list with no items, so only the add/edit cell can show. A pop-up runs one way: Popup
 * makes and shows the window, CreateWnd registers it with the pop-up hooks and starts the update
 * timer, and CloseList undoes both, hides the window and releases it. Once closed, a list never
 * opens again.
 */
#include "lookups/controls/CustomLookUpList.h"

#include "lookups/SharedGlyph.h"
#include "lookups/controls/LookUpPopupHooks.h"
#include "platform/actions/CustomImageList.h"
#include "platform/app/Application.h"
#include "platform/app/MessageQueue.h"
#include "platform/app/Screen.h"
#include "platform/app/Timers.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/rtl/NoValue.h"
#include "platform/rtl/StringTable.h"

namespace kv {

namespace {
// The id of the action lookups' update timer.
constexpr uintptr_t UpdateTimerId = 1;
constexpr uint32_t UpdateTimerMs = 100;
}  // namespace

KV_REGISTER(TCustomLookUpList) {
  using T = TCustomLookUpList;
  P.Enum(u"LookUpReturnStr", &T::LookUpReturnStr).Default(rsCaption);
  P.Enum(u"Alignment", AlignmentEnumInfo(), &T::Alignment, &T::SetAlignment)
      .Default(int64_t(TAlignment::taLeftJustify));
  P.Enum(u"DisplayStyle", &T::DisplayStyle, &T::SetDisplayStyle).Default(dsCaptionGlyph);
  P.Integer(u"Columns", &T::Columns, &T::SetColumns).Default(0);
  P.Boolean(u"AddEditItem", &T::GetAddEditItemProp, &T::SetAddEditItem).Default(false);
  P.Boolean(u"AutoSizeList", &T::AutoSizeList, &T::SetAutoSizeList).Default(true);
  P.Enum(u"Style", &T::Style, &T::SetStyle).Default(lsDefault);
  P.Enum(u"BorderStyle", &T::BorderStyle, &T::SetBorderStyle).Default(TLookUpListBorderStyle::bsSingle);
  P.Set(u"BevelEdges", &T::BevelEdges, &T::SetBevelEdges).Default(AllBevelEdges);
  P.Enum(u"BevelInner", &T::BevelInner, &T::SetBevelInner).Default(bvRaised);
  P.Enum(u"BevelKind", &T::BevelKind, &T::SetBevelKind).Default(bkNone);
  P.Enum(u"BevelOuter", &T::BevelOuter, &T::SetBevelOuter).Default(bvLowered);
  P.Event(u"OnSetText", &T::OnSetText);
  P.Integer(u"PictureWidth", &T::PictureWidth, &T::SetPictureWidth).Default(0);
  P.Integer(u"ItemHeight", &T::ItemHeight, &T::SetItemHeight).Default(0);
  P.Event(u"OnDrawItem", &T::OnDrawItem);
  P.Event(u"OnMeasureItem", &T::OnMeasureItem);
  P.Boolean(u"Active", &T::Active, &T::SetActive).Default(true);
}

TCustomLookUpList::TCustomLookUpList(TComponent* owner) : TCustomControl(owner) {
  // The list tracks the mouse through its hooks; it never takes the capture itself.
  FControlStyle.Exclude(csCaptureMouse);
  FControlStyle.Include(csOpaque);
  // A 100 by 100 size at the current position until the list is laid out.
  SetBounds(Left(), Top(), 100, 100);
  SetFont(Screen.MenuFont());
  // The menu font until the list is placed on a form, whose font it then follows.
  SetParentFont(true);
}

TCustomLookUpList::~TCustomLookUpList() = default;

// Leaving the hooks first keeps them from serving a list that is being destroyed.
void TCustomLookUpList::BeforeDestruction() {
  TLookUpPopupHooks::Leave(this);
  TCustomControl::BeforeDestruction();
}

// A list read from a resource sits on a form. It is embedded, so CreateParams, Popup and CloseList
// leave it as a plain child control.
void TCustomLookUpList::Loaded() {
  TCustomControl::Loaded();
  FEmbedded = true;
}

// Properties ----------------------------------------------------------------------------------------

void TCustomLookUpList::Rebuild() {
  // Without a window nothing is done; the new values take effect when the window is made.
  if (HandleAllocated()) RecreateWnd();
}

// Alignment, like Active, only needs a repaint, not a new layout.
void TCustomLookUpList::SetAlignment(TAlignment value) {
  if (value == FAlignment) return;
  FAlignment = value;
  Invalidate();
}

void TCustomLookUpList::SetDisplayStyle(TDisplayStyle value) {
  if (value == FDisplayStyle) return;
  FDisplayStyle = value;
  Rebuild();
}

void TCustomLookUpList::SetColumns(int32_t value) {
  // For example, -3 becomes 0 and 70000 becomes 65535.
  value = std::clamp(value, 0, 65535);  // a Word
  if (value == FColumns) return;
  FColumns = value;
  Rebuild();
}

void TCustomLookUpList::SetAutoSizeList(bool value) {
  if (value == FAutoSizeList) return;
  FAutoSizeList = value;
  Rebuild();
}

void TCustomLookUpList::SetStyle(TLookUpListStyle value) {
  if (value == FStyle) return;
  FStyle = value;
  Rebuild();
}

void TCustomLookUpList::SetBorderStyle(TLookUpListBorderStyle value) {
  if (value == FBorderStyle) return;
  FBorderStyle = value;
  Rebuild();
}

void TCustomLookUpList::SetPictureWidth(int32_t value) {
  if (value == FPictureWidthProp) return;
  FPictureWidthProp = value;
  Rebuild();
}

void TCustomLookUpList::SetItemHeight(int32_t value) {
  if (value == FItemHeightProp) return;
  FItemHeightProp = value;
  Rebuild();
}

void TCustomLookUpList::SetActive(bool value) {
  if (value == FActive) return;
  FActive = value;
  Invalidate();
}

void TCustomLookUpList::FontChanged() {
  TCustomControl::FontChanged();
  Rebuild();
}

// lsDefault follows the program-wide FlatLookUpLists setting.
bool TCustomLookUpList::IsFlat() const { return FStyle == lsFlat || (FStyle == lsDefault && FlatLookUpLists()); }

// A negative count counts as none, and the add/edit cell adds one, e.g. 5 items give 6 cells.
int32_t TCustomLookUpList::CellCount() { return std::max(0, GetCount()) + (GetAddEditItem() ? 1 : 0); }

String TCustomLookUpList::CellText(int32_t index) {
  switch (FDisplayStyle) {
    case dsCaption:
    case dsCaptionGlyph:
    case dsCaptionPicture:
      return GetCaption(index, false);
    case dsIdStr:
    case dsIdStrGlyph:
    case dsIdStrPicture:
      return GetIdStr(index);
    // The remaining styles, dsGlyph and dsPicture included, show the Id; UNDEFINED_INT shows as
    // empty.
    default: {
      const int32_t id = GetId(index);
      return id == UNDEFINED_INT ? String() : IntToStr(id);
    }
  }
}

// The base answers: only the add/edit cell --------------------------------------------------------------

void TCustomLookUpList::SetAddEditItem(bool) {}
// With these answers the base list has no add/edit cell and no items, so it has no cells.
bool TCustomLookUpList::GetAddEditItem() { return false; }
int32_t TCustomLookUpList::GetCount() { return 0; }
TCustomLookUpItem* TCustomLookUpList::GetItem(int32_t) { return nullptr; }

// The index is ignored: the only text the base knows is the add/edit caption.
String TCustomLookUpList::GetCaption(int32_t, bool) {
  return GetAddEditItem() ? LoadStr(AddEditCaptionStr) : String();
}

String TCustomLookUpList::GetHint(int32_t) { return GetAddEditItem() ? LoadStr(AddEditHintStr) : String(); }
String TCustomLookUpList::GetIdStr(int32_t) { return String(); }
int32_t TCustomLookUpList::GetId(int32_t) { return UNDEFINED_INT; }

// Gives the add/edit glyph from the common image list, or nil when that list is missing or too
// short; the shared bitmap is overwritten by the next request.
TBitmap* TCustomLookUpList::GetGlyph(int32_t) {
  TCustomImageList* images = LookUpCommonImages();
  if (!images || images->Count() <= AddEditGlyphIndex) return nullptr;
  return SharedImageGlyph(*images, AddEditGlyphIndex);
}

TObject* TCustomLookUpList::GetPicture(int32_t index) { return GetGlyph(index); }
bool TCustomLookUpList::IsItemEnabled(int32_t) { return Enabled(); }
void TCustomLookUpList::ItemHelp() {}
String TCustomLookUpList::GetReturnCaption(int32_t index, bool forReturn) { return GetCaption(index, forReturn); }
String TCustomLookUpList::GetReturnHint(int32_t index) { return GetHint(index); }
String TCustomLookUpList::GetReturnIdStr(int32_t index) { return GetIdStr(index); }
void TCustomLookUpList::EditLookUpItems() {}

bool TCustomLookUpList::DrawCellBySource(TCanvas&, int32_t, const TRect&, uint32_t) { return false; }
void TCustomLookUpList::LookUpMeasureItem(TCanvas&, int32_t, int32_t&, int32_t&, int32_t&) {}

// The window ------------------------------------------------------------------------------------------

void TCustomLookUpList::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  // An embedded list keeps the base parameters of a child control.
  if (Embedded()) return;
  params.Kind = TWindowKind::Popup;
  params.Style = WS_POPUP;
  params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  params.WindowClassStyle = CS_SAVEBITS | CS_OWNDC | CS_DBLCLKS | CS_VREDRAW | CS_HREDRAW;
  // The pop-up's owner window is the top-level window of the pop-up parent, or else of the owner
  // when the owner is a windowed control; otherwise the base's value stays.
  if (TWinControl* parent = FPopupParent)
    params.WndParent = parent->TopLevelHandle();
  else if (auto* owner = dynamic_cast<TWinControl*>(Owner()))
    params.WndParent = owner->TopLevelHandle();
}

void TCustomLookUpList::CreateWnd() {
  // The list is laid out before the window is made, so the window is made at the list's size.
  LayoutList();
  TCustomControl::CreateWnd();
  if (Embedded() || FClosed) return;
  // The single current pop-up list: an older one closes, the hooks serve this one.
  TLookUpPopupHooks::Enter(this);
  PlacePopup();
  // FTimerOn records whether SetTimer succeeded, so CloseList only kills a timer that exists.
  if (WantsUpdateTimer()) FTimerOn = SetTimer(Handle(), UpdateTimerId, UpdateTimerMs) != 0;
}

void TCustomLookUpList::Timer(uintptr_t id) {
  // Only this list's timer, while it is on and the list is visible, ticks the update; every timer
  // still reaches the base.
  if (id == UpdateTimerId && FTimerOn && Visible()) UpdateTimerTick();
  TCustomControl::Timer(id);
}

void TCustomLookUpList::Popup() {
  if (Embedded() || FClosed) return;
  // FSwallowMouseUp records whether the left button is down (the high bit of GetKeyState) as the
  // list opens.
  FSwallowMouseUp = (GetKeyState(VK_LBUTTON) & 0x8000) != 0;
  try {
    // Hidden while the window is made, so that showing it is a change the toolkit acts on.
    SetVisible(false);
    HandleNeeded();
    SetVisible(true);
  } catch (...) {
    // A failure while making or showing the window closes the list and passes the exception on.
    CloseList(false);
    throw;
  }
}

void TCustomLookUpList::CloseList(bool purgeMouse) {
  if (Embedded() || FClosed) return;
  // Set first, so a second call, or one made while closing, returns at once.
  FClosed = true;
  TLookUpPopupHooks::Leave(this);
  if (FTimerOn && HandleAllocated()) KillTimer(Handle(), UpdateTimerId);
  FTimerOn = false;
  Hide();
  // With purgeMouse, pending left-button presses, moves and releases are removed from the queue so
  // that they do not act after the list is gone.
  if (purgeMouse) {
    RemoveMessages(0, WM_LBUTTONDOWN, WM_LBUTTONDOWN);
    RemoveMessages(0, WM_MOUSEMOVE, WM_MOUSEMOVE);
    RemoveMessages(0, WM_LBUTTONUP, WM_LBUTTONUP);
  }
  // The list is released later rather than destroyed inside the call that closed it.
  ReleaseLater(this);
}

TCustomLookUpList* TCustomLookUpList::CurrentPopup() { return TLookUpPopupHooks::Current(); }

void TCustomLookUpList::Dispatch(TMessage& message) {
  if (message.Msg == WM_GETDLGCODE) {
    // Every key is the list's: none of them is a dialog key of a form.
    message.Result = DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTTAB;
    return;
  }
  if (message.Msg == WM_CANCELMODE) {
    // The toolkit's own dismissal of a pop-up (a press outside it that no hook saw).
    CloseList(false);
    return;
  }
  TCustomControl::Dispatch(message);
}

}  // namespace kv
