/*
 * Draws list box items as markup on a canvas that may be overridden process-wide. Dispatch handles
 * CN_DRAWITEM itself: DrawItemMessage sets the font and brush for the item's state and then calls
 * the overridable DrawItem. F1 help and the hint switch are checked before the platform's key and
 * hint handling.
 */
#include "controls/KVListBox.h"

#include "controls/ControlOptions.h"
#include "platform/app/VirtualKeys.h"
#include "text/boxes/ControlHelp.h"
#include "text/markup/MarkupDraw.h"

#include <exception>

namespace kv {

KV_REGISTER(TKVCustomListBox) {}

KV_REGISTER(TKVListBox) {
  PublishListBoxProperties(P);
  P.Enum(u"SelectionText", &TKVListBox::SelectionText, &TKVListBox::SetSelectionText).Default(lstDefault);
}

KV_UNIT_CLASSES(KeepKVListBoxClasses, TKVCustomListBox, TKVListBox)

TKVCustomListBox::TKVCustomListBox(TComponent* owner) : TCustomListBox(owner) {}

void TKVCustomListBox::SetSelectionText(TListSelectionText value) {
  if (FSelectionText == value) return;
  FSelectionText = value;
  Invalidate();
}

bool TKVCustomListBox::SelectionKeepsTextColor() const {
  // For example, lstDefault returns whatever ListSelectionTextDefault() gives, and lstOff returns
  // false.
  return FSelectionText == lstDefault ? ListSelectionTextDefault() : FSelectionText == lstOn;
}

TCanvas& TKVCustomListBox::ItemCanvas() {
  TCanvas* over = ControlDrawCanvasOverride();
  return over ? *over : Canvas();
}

void TKVCustomListBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  if (OnDrawItem) {
    // An assigned handler replaces all default drawing, including the fill.
    FireEvent(OnDrawItem, this, index, rect, state);
    return;
  }
  TCanvas& c = ItemCanvas();
  c.FillRect(rect);
  if (index < 0 || index >= Count()) return;
  TRect r = Rect(rect.Left + 2, rect.Top, rect.Right, rect.Bottom);
  MarkupDrawText(c, Items()->Strings(index), -1, r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void TKVCustomListBox::DrawItemMessage(TDrawItemStruct& item) {
  TCanvas& c = ItemCanvas();
  c.SetFont(Font());
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Brush().SetColor(Color());
  // An item id outside the list, as in an empty list, gets neither selection colours nor DrawItem,
  // only a fill.
  const bool valid = item.ItemId >= 0 && item.ItemId < Count();
  if (valid && item.State.Contains(odSelected)) {
    c.Brush().SetColor(clHighlight);
    c.Font().SetColor(SelectionKeepsTextColor() ? clWindowText : clHighlightText);
  } else if (item.State.Contains(odDisabled)) {
    c.Font().SetColor(clGrayText);
  }
  if (!valid) {
    c.FillRect(item.Rect);
  } else {
    try {
      DrawItem(item.ItemId, item.Rect, item.State);
    } catch (const std::exception&) {
      // One item that cannot be drawn leaves its row as it is; the others are still drawn.
    }
  }
  if (item.State.Contains(odFocused)) c.DrawFocusRect(item.Rect);
}

void TKVCustomListBox::Dispatch(TMessage& m) {
  // The message is answered here with Result 1 instead of going to the platform list box. LParam
  // points at the draw-item structure.
  if (m.Msg == CN_DRAWITEM) {
    DrawItemMessage(*reinterpret_cast<TDrawItemStruct*>(m.LParam));
    m.Result = 1;
    return;
  }
  TCustomListBox::Dispatch(m);
}

void TKVCustomListBox::KeyDown(uint16_t& key, TShiftState shift) {
  HandleHelpKey(this, key);
  // HandleHelpKey zeroes the key when it showed help, so the list never sees that F1.
  if (key == 0) return;
  TCustomListBox::KeyDown(key, shift);
}

void TKVCustomListBox::HintShow(TMessage& m) {
  if (RefuseHintWhileSwitchedOff(m)) return;
  TCustomListBox::HintShow(m);
}

}  // namespace kv
