/*
 * Builds list boxes whose rows come from virtual queries. TCustomLookUpListBox keeps its Items
 * strings in step with those queries through RefillItems, which runs when the window is created
 * and on demand. It draws each row itself unless OnDrawItem is set, and swaps its Hint for the
 * hovered item's. TLookUpListBox0 answers the queries from a lookup through ItemAt, refills when
 * that lookup changes or goes away, and hands drawing and measuring to the lookup where it can.
 * The streamed properties and their defaults are registered first.
 */
#include "lookups/controls/LookUpListBox.h"

#include "lookups/LookUpItem.h"
#include "lookups/controls/LookUpBoxItems.h"
#include "lookups/controls/LookUpItemDraw.h"
#include "platform/app/Application.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/NoValue.h"
#include "text/plain/TextParts.h"

namespace kv {

KV_REGISTER(TCustomLookUpListBox) {
  using T = TCustomLookUpListBox;
  P.Enum(u"DisplayStyle", &T::DisplayStyle, &T::SetDisplayStyle).Default(dsCaption);
  P.Enum(u"Alignment", AlignmentEnumInfo(), &T::Alignment, &T::SetAlignment)
      .Default(int64_t(TAlignment::taLeftJustify));
  P.Integer(u"PictureWidth", &T::PictureWidth, &T::SetPictureWidth).Default(0);
}

KV_REGISTER(TLookUpListBox0) {
  PublishListBoxProperties(P);
  // Items are drawn by the box, each measured for itself.
  P.Enum(u"Style", &TLookUpListBox0::Style, &TLookUpListBox0::SetStyle).Default(lbOwnerDrawVariable);
  P.Component(u"LookUp", &TLookUpListBox0::LookUp, &TLookUpListBox0::SetLookUp);
}

KV_UNIT_CLASSES(KeepLookUpListBoxClasses, TCustomLookUpListBox, TLookUpListBox0)

TCustomLookUpListBox::TCustomLookUpListBox(TComponent* owner) : TKVCustomListBox(owner) {
  // The constructor sets owner-draw with a height per item, matching the Style default registered
  // for TLookUpListBox0.
  SetStyle(lbOwnerDrawVariable);
}

void TCustomLookUpListBox::SetDisplayStyle(TDisplayStyle value) {
  if (value == FDisplayStyle) return;
  FDisplayStyle = value;
  Invalidate();
}

void TCustomLookUpListBox::SetAlignment(TAlignment value) {
  if (value == FAlignment) return;
  FAlignment = value;
  Invalidate();
}

void TCustomLookUpListBox::SetPictureWidth(int32_t value) {
  if (value == FPictureWidth) return;
  FPictureWidth = value;
  Invalidate();
}

int32_t TCustomLookUpListBox::GetPictureWidth() { return BoxPictureWidth(FDisplayStyle, FPictureWidth); }

int32_t TCustomLookUpListBox::GetId(int32_t) { return UNDEFINED_INT; }

void TCustomLookUpListBox::RefillItems() {
  const int index = ItemIndex();
  // The selection is kept by text. If "Red" was selected and a row "Red" still exists after the
  // refill, it is selected again; otherwise the index becomes -1. An empty text always clears the
  // selection instead of looking for an empty row.
  const String text = index >= 0 && index < Count() ? Items()->Strings(index) : String();
  Items()->Clear();
  const int32_t count = GetCount();
  // The strings hold captions without "&" whatever the style; the drawn text comes from
  // BoxItemText instead.
  for (int32_t i = 0; i < count; ++i) Items()->Add(RemoveAmpersands(GetCaption(i)));
  SetItemIndex(text.empty() ? -1 : Items()->IndexOf(text));
  // Whether the box shows item hints is decided from its own Hint at each refill.
  FItemHints = Hint().empty();
}

void TCustomLookUpListBox::CreateWnd() {
  TKVCustomListBox::CreateWnd();
  RefillItems();
}

void TCustomLookUpListBox::MouseMove(TShiftState shift, int x, int y) {
  TKVCustomListBox::MouseMove(shift, x, y);
  if (!FItemHints) return;
  const int index = ItemAtPos({x, y}, true);
  const String hint = index >= 0 ? GetHint(index) : String();
  // Moving within items that share a hint does nothing, so the hint window is not restarted.
  if (hint == Hint()) return;
  SetHint(hint);
  Application.CancelHint();
  // Shown beside the box, at its right edge, level with the mouse.
  if (!hint.empty()) Application.ActivateHint(ClientToScreen({Width(), y}));
}

void TCustomLookUpListBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  if (OnDrawItem) {
    TKVCustomListBox::DrawItem(index, rect, state);
    return;
  }
  TCanvas& c = ItemCanvas();
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.FillRect(rect);
  // The row background is filled even for an index outside Items; nothing more is drawn for it.
  if (index < 0 || index >= Count()) return;
  // A glyph is fetched only for glyph styles; the other styles draw no glyph.
  const TBitmap* glyph = IsGlyphStyle(FDisplayStyle) ? GetGlyph(index) : nullptr;
  const String text = BoxItemText(FDisplayStyle, GetCaption(index), GetIdStr(index), GetId(index));
  DrawBoxItem(c, FDisplayStyle, Font().Size(), rect, glyph, text, FAlignment, !IsItemEnabled(index),
              GetPictureWidth());
}

// TLookUpListBox0 --------------------------------------------------------------------------------------------

TLookUpListBox0::TLookUpListBox0(TComponent* owner) : TCustomLookUpListBox(owner) {}

TLookUpListBox0::~TLookUpListBox0() = default;

void TLookUpListBox0::BeforeDestruction() {
  if (TCustomLookUp* lookUp = FLookUp) lookUp->RemoveClient(this);
  TCustomLookUpListBox::BeforeDestruction();
}

void TLookUpListBox0::SetLookUp(TCustomLookUp* value) {
  if (value == FLookUp.Get()) return;
  if (TCustomLookUp* old = FLookUp) old->RemoveClient(this);
  FLookUp = value;
  if (value) value->AddClient(this);
  RefillItems();
  Invalidate();
}

void TLookUpListBox0::LookUpChanged(TCustomLookUp* lookUp) {
  if (lookUp != FLookUp.Get()) return;
  RefillItems();
  Invalidate();
}

void TLookUpListBox0::LookUpDestroying(TCustomLookUp* lookUp) {
  if (lookUp != FLookUp.Get()) return;
  FLookUp = nullptr;
  // While the box itself is being destroyed it skips the refill.
  if (!IsDestroying()) RefillItems();
}

TCustomLookUpItem* TLookUpListBox0::ItemAt(int32_t index) { return LookUpItemAt(FLookUp, index); }

int32_t TLookUpListBox0::GetPictureWidth() {
  // With its own PictureWidth at 0 and a lookup whose PictureWidth is 24, the result is 24. With
  // no lookup, dsCaptionGlyph gives 16.
  if (PictureWidth() <= 0 && FLookUp) return FLookUp->PictureWidth;
  return TCustomLookUpListBox::GetPictureWidth();
}

int32_t TLookUpListBox0::GetCount() { return FLookUp ? FLookUp->GetCount() : 0; }

String TLookUpListBox0::GetCaption(int32_t index) {
  TCustomLookUpItem* item = ItemAt(index);
  return item ? RemoveAmpersands(item->GetCaption()) : String();
}

String TLookUpListBox0::GetHint(int32_t index) {
  TCustomLookUpItem* item = ItemAt(index);
  return item ? item->GetHint() : String();
}

TBitmap* TLookUpListBox0::GetGlyph(int32_t index) {
  TCustomLookUpItem* item = ItemAt(index);
  return item ? item->GetLookUpGlyph() : nullptr;
}

TObject* TLookUpListBox0::GetPicture(int32_t index) {
  TCustomLookUpItem* item = ItemAt(index);
  return item ? item->GetPicture() : nullptr;
}

String TLookUpListBox0::GetIdStr(int32_t index) {
  TCustomLookUpItem* item = ItemAt(index);
  return item ? item->GetIdStr() : String();
}

int32_t TLookUpListBox0::GetId(int32_t index) {
  TCustomLookUpItem* item = ItemAt(index);
  return item ? item->GetLookUpId() : UNDEFINED_INT;
}

bool TLookUpListBox0::IsItemEnabled(int32_t index) {
  TCustomLookUpItem* item = ItemAt(index);
  // A row with no lookup item counts as enabled.
  return item ? item->GetEnabled() : true;
}

void TLookUpListBox0::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  if (OnDrawItem || !LookUpDrawsItem(FLookUp, index)) {
    // When OnDrawItem is set or the lookup does not draw this row, the base drawing gets the rect
    // as BoxItemRect adjusts it for the style.
    TCustomLookUpListBox::DrawItem(index, BoxItemRect(DisplayStyle(), rect), state);
    return;
  }
  TCanvas& c = ItemCanvas();
  // The row is filled first, then the lookup draws it, receiving only whether the row is selected
  // out of the draw state.
  c.FillRect(rect);
  DrawItemByLookUp(*FLookUp, this, c, DisplayStyle(), index, Font().Size(), rect, Alignment(),
                   state.Contains(odSelected), !IsItemEnabled(index), GetPictureWidth());
}

void TLookUpListBox0::MeasureItem(int index, int& height) {
  TCustomLookUp* lookUp = FLookUp;
  // The designer, a missing lookup or an OnMeasureItem handler all use the base measuring;
  // otherwise the lookup gives the height, starting from ItemHeight.
  if (OnMeasureItem || !lookUp || IsDesigning()) {
    TCustomLookUpListBox::MeasureItem(index, height);
    return;
  }
  height = MeasureItemByLookUp(*lookUp, this, Font(), DisplayStyle(), index, ItemHeight(), GetPictureWidth());
}

}  // namespace kv
