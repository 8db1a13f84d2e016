/*
 * Registers the framework combo box and implements its read-only state, border styles, drop-down
 * row default, markup item drawing, F1 help and hint switch. The border-style and read-only
 * setters recreate the window so the platform applies the change. The flat frame is then painted
 * over the platform's single frame in NCPaint.
 */
#include "controls/KVComboBox.h"

#include "controls/ControlOptions.h"
#include "platform/app/VirtualKeys.h"
#include "platform/stdctrls/ClassicDraw.h"
#include "text/boxes/ControlHelp.h"
#include "text/markup/MarkupDraw.h"

namespace kv {

const TEnumInfo& KvEnumInfo(TKVBorderStyle) {
  // The names are listed in the enum's order, which pairs each name with its value.
  static const TEnumInfo info(u"TKVBorderStyle", SplitEnumNames(u"bsNone, bsSingle, bsFlat"));
  return info;
}

KV_REGISTER(TKVCustomComboBox) {}

KV_REGISTER(TKVComboBox) {
  PublishComboBoxProperties(P);
  P.Enum(u"BorderStyle", &TKVComboBox::BorderStyle, &TKVComboBox::SetBorderStyle).Default(TKVBorderStyle::bsSingle);
  P.Boolean(u"ReadOnly", &TKVComboBox::ReadOnly, &TKVComboBox::SetReadOnly).Default(false);
}

KV_UNIT_CLASSES(KeepKVComboBoxClasses, TKVCustomComboBox, TKVComboBox)

TKVCustomComboBox::TKVCustomComboBox(TComponent* owner) : TCustomComboBox(owner) {}

void TKVCustomComboBox::SetReadOnly(bool value) {
  TCustomComboBox::SetReadOnly(value);
  if (value) SetEnabled(false);
  RecreateWnd();
}

void TKVCustomComboBox::SetBorderStyle(TKVBorderStyle value) {
  FBorderStyle = value;
  // The platform's frame takes the room; a flat frame paints over the same two pixels.
  TCustomComboBox::SetBorderStyle(value == TKVBorderStyle::bsNone ? bsNone : bsSingle);
  RecreateWnd();
  Invalidate();
}

void TKVCustomComboBox::SetDropDownCount(int value) {
  // A count of 0 or less read while loading is remembered, and Loaded replaces it with 8.
  if (value <= 0 && IsLoading()) FLoadedNoRows = true;
  TCustomComboBox::SetDropDownCount(value);
}

void TKVCustomComboBox::Loaded() {
  TCustomComboBox::Loaded();
  // Any count still 0 or less after loading, flagged or not, becomes 8.
  if (FLoadedNoRows || DropDownCount() <= 0) TCustomComboBox::SetDropDownCount(8);
  FLoadedNoRows = false;
}

TCanvas& TKVCustomComboBox::ItemCanvas() {
  TCanvas* over = ControlDrawCanvasOverride();
  return over ? *over : Canvas();
}

void TKVCustomComboBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  if (OnDrawItem) {
    FireEvent(OnDrawItem, this, index, rect, state);
    return;
  }
  TCanvas& c = ItemCanvas();
  const bool selected = state.Contains(odSelected);
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Brush().SetColor(selected ? clHighlight : Color());
  c.FillRect(rect);
  // An index outside the items, as when the list is empty, gets only the background and, when
  // focused, the focus rectangle.
  if (index >= 0 && index < Items()->Count()) {
    c.Font().SetColor(state.Contains(odDisabled) ? clGrayText : selected ? clHighlightText : Font().Color());
    c.Brush().SetStyle(TBrushStyle::bsClear);
    MarkupTextOut(c, rect.Left + 2, rect.Top, Items()->Strings(index));
  }
  if (state.Contains(odFocused)) c.DrawFocusRect(rect);
}

void TKVCustomComboBox::Change() {
  FChanged = true;
  TCustomComboBox::Change();
}

void TKVCustomComboBox::KeyDown(uint16_t& key, TShiftState shift) {
  // When F1 help is on, HandleHelpKey may clear key, and a cleared key stops here before the
  // platform handler.
  if (FF1Help) HandleHelpKey(this, key);
  if (key == 0) return;
  TCustomComboBox::KeyDown(key, shift);
}

void TKVCustomComboBox::HintShow(TMessage& m) {
  if (RefuseHintWhileSwitchedOff(m)) return;
  TCustomComboBox::HintShow(m);
}

void TKVCustomComboBox::NCPaint(TCanvas& canvas) {
  if (FBorderStyle != TKVBorderStyle::bsFlat) {
    TCustomComboBox::NCPaint(canvas);
    return;
  }
  canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  canvas.Brush().SetColor(clBtnShadow);
  // The outer ring is the shadow-coloured line; the inner ring is painted in the box's colour, or
  // button face when a parent is disabled, covering the rest of the platform's two-pixel frame.
  const TRect outer{0, 0, Width(), Height()};
  canvas.FrameRect(outer);
  canvas.Brush().SetColor(IsEnabledInParents() ? Color() : clBtnFace);
  canvas.FrameRect(InflateRect(outer, -1, -1));
}

}  // namespace kv
