/*
 * Publishes the lookup combo box properties and implements the boxes. The base keeps the strings
 * in Items in step with the virtual queries, through RefillItems on window creation and on
 * AddEditItem changes. It draws each row by display style and turns a pick of the add/edit entry
 * into an edit of the items, followed by a return to the previous choice. TLookUpComboBox0 answers
 * the queries from its lookup's items and registers as its client so lookup changes refill it. It
 * lets the lookup draw and measure rows when the lookup draws its own. FLastText carries the
 * previous choice between DropDown, SetTextFromList and Change.
 */
#include "lookups/controls/LookUpComboBox.h"

#include "controls/ControlOptions.h"
#include "lookups/LookUpItem.h"
#include "lookups/controls/LookUpBoxItems.h"
#include "lookups/controls/LookUpItemDraw.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/NoValue.h"
#include "platform/rtl/StringTable.h"
#include "text/plain/TextParts.h"

namespace kv {

namespace {
// The common published properties of the lookup combo box.
template <class T>
void PublishLookUpComboBox(TPublisher<T>& P) {
  // Read through the virtual getter, so a descendant that overrides GetAddEditItem is what gets
  // streamed.
  P.Boolean(u"AddEditItem", [](const T& c) { return c.GetAddEditItem(); }, &T::SetAddEditItem).Default(false);
  P.Enum(u"DisplayStyle", &T::DisplayStyle, &T::SetDisplayStyle).Default(dsCaption);
  P.Enum(u"Alignment", AlignmentEnumInfo(), &T::Alignment, &T::SetAlignment)
      .Default(int64_t(TAlignment::taLeftJustify));
  P.Enum(u"BorderStyle", &T::BorderStyle, &T::SetBorderStyle).Default(TKVBorderStyle::bsSingle);
  P.Set(u"BevelEdges", &T::BevelEdges).Default(AllBevelEdges);
  P.Enum(u"BevelInner", &T::BevelInner).Default(bvRaised);
  P.Enum(u"BevelKind", &T::BevelKind).Default(bkNone);
  P.Enum(u"BevelOuter", &T::BevelOuter).Default(bvLowered);
  P.Integer(u"PictureWidth", &T::PictureWidth, &T::SetPictureWidth).Default(0);
  // A plain field, published without a setter.
  P.Boolean(u"LookUpDropDown", &T::LookUpDropDown).Default(true);
}
}  // namespace

KV_REGISTER(TCustomLookUpComboBox) { PublishLookUpComboBox(P); }

KV_REGISTER(TLookUpComboBox0) {
  PublishComboBoxProperties(P);
  // Items are drawn by the box, each measured for itself.
  P.Enum(u"Style", &TLookUpComboBox0::Style, &TLookUpComboBox0::SetStyle).Default(csOwnerDrawVariable);
  P.Boolean(u"ReadOnly", &TLookUpComboBox0::ReadOnly, &TLookUpComboBox0::SetReadOnly).Default(false);
  P.Component(u"LookUp", &TLookUpComboBox0::LookUp, &TLookUpComboBox0::SetLookUp);
}

KV_UNIT_CLASSES(KeepLookUpComboBoxClasses, TCustomLookUpComboBox, TLookUpComboBox0)

TCustomLookUpComboBox::TCustomLookUpComboBox(TComponent* owner) : TKVCustomComboBox(owner) {
  // Owner-draw variable makes every row pass through DrawItem and MeasureItem.
  SetStyle(csOwnerDrawVariable);
}

void TCustomLookUpComboBox::SetAddEditItem(bool value) {
  // The equality guard skips the refill, which clears and rebuilds all strings.
  if (value == FAddEditItem) return;
  FAddEditItem = value;
  RefillItems();
}

void TCustomLookUpComboBox::SetDisplayStyle(TDisplayStyle value) {
  if (value == FDisplayStyle) return;
  FDisplayStyle = value;
  Invalidate();
}

void TCustomLookUpComboBox::SetAlignment(TAlignment value) {
  if (value == FAlignment) return;
  FAlignment = value;
  Invalidate();
}

void TCustomLookUpComboBox::SetPictureWidth(int32_t value) {
  if (value == FPictureWidth) return;
  FPictureWidth = value;
  Invalidate();
}

int32_t TCustomLookUpComboBox::GetPictureWidth() {
  // While designing, the stored value is returned as is, so the designer sees 0 rather than a
  // style default.
  if (FPictureWidth > 0 || IsDesigning()) return FPictureWidth;
  return BoxPictureWidth(FDisplayStyle, 0);
}

// The add/edit entry is the last string: 5 items plus the entry gives index 5. This holds only
// while Items was filled by RefillItems.
int TCustomLookUpComboBox::AddEditIndex() const { return GetAddEditItem() ? Items()->Count() - 1 : -1; }

String TCustomLookUpComboBox::GetItemText(int32_t index, bool) {
  return BoxItemText(FDisplayStyle, GetCaption(index), GetIdStr(index), GetId(index));
}

String TCustomLookUpComboBox::GetCaption(int32_t index) {
  // Only index == GetCount, with the entry on, is the add/edit entry; the base returns an empty
  // caption for every real item.
  return GetAddEditItem() && index == GetCount() ? LoadStr(AddEditCaptionStr) : String();
}

String TCustomLookUpComboBox::GetHint(int32_t index) {
  return GetAddEditItem() && index == GetCount() ? LoadStr(AddEditHintStr) : String();
}

int32_t TCustomLookUpComboBox::GetId(int32_t) { return UNDEFINED_INT; }

void TCustomLookUpComboBox::RefillItems() {
  // The shown text is saved before the strings are cleared. Afterwards it is reselected when a
  // string still matches (IndexOf gives -1 otherwise) and set again when it differs, as with typed
  // text that is not in the list.
  const String text = Text();
  Items()->Clear();
  const int32_t count = GetCount();
  for (int32_t i = 0; i < count; ++i) Items()->Add(RemoveAmpersands(GetCaption(i)));
  if (GetAddEditItem()) Items()->Add(LoadStr(AddEditCaptionStr));
  SetItemIndex(Items()->IndexOf(text));
  if (Text() != text) SetText(text);
}

void TCustomLookUpComboBox::CreateWnd() {
  TKVCustomComboBox::CreateWnd();
  // Refilling after the base creates the window fills the strings again on every window
  // (re)creation.
  RefillItems();
}

void TCustomLookUpComboBox::SetTextFromList(const String& newText, const String& textPrefix) {
  // Set before the notification so Change, if the notification leads there, sees the new text as
  // the previous choice. It is set again after because Change stores Text(), which includes
  // textPrefix.
  FLastText = newText;
  SetItemIndex(Items()->IndexOf(newText));
  SetText(textPrefix + newText);
  // Sent explicitly, as setting the index from code raises no selection-change notification of its
  // own.
  Perform(CN_COMMAND, MakeWParam(0, CBN_SELCHANGE), 0);
  FLastText = newText;
}

void TCustomLookUpComboBox::DropDown() {
  // Remembers the text shown before the drop-down, so that picking the add/edit entry can return
  // to it.
  if (GetAddEditItem()) FLastText = Text();
  TKVCustomComboBox::DropDown();
}

void TCustomLookUpComboBox::Change() {
  TKVCustomComboBox::Change();
  // SetItemIndex and EditLookUpItems below can lead back into Change. The flag stops that
  // re-entry, and the guard clears it on every exit, including exceptions.
  if (FInChange) return;
  FInChange = true;
  struct TGuard {
    bool& Flag;
    ~TGuard() { Flag = false; }
  } guard{FInChange};
  const int addEdit = AddEditIndex();
  if (addEdit >= 0 && ItemIndex() == addEdit) {
    // The entry is an action, not a choice: the previous choice comes back before the items are edited.
    if (const int previous = Items()->IndexOf(FLastText); previous >= 0 && previous != addEdit) {
      SetItemIndex(previous);
    }
    EditLookUpItems();
    const int after = AddEditIndex();
    // If the entry is still selected after editing, the selection moves one up: 3 items with the
    // entry at 3 selects 2. With no items it becomes -1.
    if (after >= 0 && ItemIndex() == after) SetItemIndex(after - 1);
  }
  FLastText = Text();
}

void TCustomLookUpComboBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  // The edit part shows the chosen item plainly: never selected, never disabled.
  const bool editPart = state.Contains(odComboBoxEdit);
  // The comma operator runs both exclusions under the one condition.
  if (editPart) state.Exclude(odSelected), state.Exclude(odDisabled);
  TCanvas& c = ItemCanvas();
  const bool selected = state.Contains(odSelected);
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Brush().SetColor(selected ? clHighlight : Color());
  c.Font().SetColor(selected ? clHighlightText : Font().Color());
  // The background is filled before OnDrawItem, so the handler gets the row already cleared in the
  // selection colours.
  c.FillRect(rect);
  if (OnDrawItem) {
    FireEvent(OnDrawItem, this, index, rect, state);
    return;
  }
  // An out-of-range index, such as -1 in an empty edit part, shows only the background.
  if (index < 0 || index >= Items()->Count()) return;
  // A read-only box, and the edit part, show every item as enabled.
  const bool disabled = !ReadOnly() && !editPart && !IsItemEnabled(index);
  const TBitmap* glyph = IsGlyphStyle(FDisplayStyle) ? GetGlyph(index) : nullptr;
  // The add/edit entry shows its stored string, because GetItemText would format it by display
  // style with an IdStr or Id it does not have.
  const String text = index == AddEditIndex() ? Items()->Strings(index) : GetItemText(index, editPart);
  DrawBoxItem(c, FDisplayStyle, Font().Size(), rect, glyph, text, FAlignment, disabled, GetPictureWidth());
}

// TLookUpComboBox0 -----------------------------------------------------------------------------------------

TLookUpComboBox0::TLookUpComboBox0(TComponent* owner) : TCustomLookUpComboBox(owner) {}

TLookUpComboBox0::~TLookUpComboBox0() = default;

void TLookUpComboBox0::BeforeDestruction() {
  // Leaving the lookup's clients before destruction keeps the lookup from calling back into a box
  // being torn down.
  if (TCustomLookUp* lookUp = FLookUp) lookUp->RemoveClient(this);
  TCustomLookUpComboBox::BeforeDestruction();
}

void TLookUpComboBox0::SetLookUp(TCustomLookUp* value) {
  if (value == FLookUp.Get()) return;
  if (TCustomLookUp* old = FLookUp) old->RemoveClient(this);
  FLookUp = value;
  if (value) value->AddClient(this);
  RefillItems();
  Invalidate();
}

void TLookUpComboBox0::LookUpChanged(TCustomLookUp* lookUp) {
  // Notifications from a lookup the box no longer uses are ignored.
  if (lookUp != FLookUp.Get()) return;
  RefillItems();
  Invalidate();
}

void TLookUpComboBox0::LookUpDestroying(TCustomLookUp* lookUp) {
  if (lookUp != FLookUp.Get()) return;
  FLookUp = nullptr;
  // No refill while the box itself is being destroyed.
  if (!IsDestroying()) RefillItems();
}

TCustomLookUpItem* TLookUpComboBox0::ItemAt(int32_t index) { return LookUpItemAt(FLookUp, index); }

int32_t TLookUpComboBox0::GetPictureWidth() {
  // With its own width 0 or less and a lookup set, the lookup's width wins even while designing.
  if (PictureWidth() <= 0 && FLookUp) return FLookUp->PictureWidth;
  return TCustomLookUpComboBox::GetPictureWidth();
}

int32_t TLookUpComboBox0::GetCount() { return FLookUp ? FLookUp->GetCount() : 0; }

String TLookUpComboBox0::GetCaption(int32_t index) {
  TCustomLookUpItem* item = ItemAt(index);
  return item ? RemoveAmpersands(item->GetCaption()) : TCustomLookUpComboBox::GetCaption(index);
}

String TLookUpComboBox0::GetHint(int32_t index) {
  TCustomLookUpItem* item = ItemAt(index);
  return item ? item->GetHint() : TCustomLookUpComboBox::GetHint(index);
}

TBitmap* TLookUpComboBox0::GetGlyph(int32_t index) {
  TCustomLookUpItem* item = ItemAt(index);
  return item ? item->GetLookUpGlyph() : nullptr;
}

TObject* TLookUpComboBox0::GetPicture(int32_t index) {
  TCustomLookUpItem* item = ItemAt(index);
  return item ? item->GetPicture() : nullptr;
}

String TLookUpComboBox0::GetIdStr(int32_t index) {
  TCustomLookUpItem* item = ItemAt(index);
  return item ? item->GetIdStr() : String();
}

int32_t TLookUpComboBox0::GetId(int32_t index) {
  TCustomLookUpItem* item = ItemAt(index);
  return item ? item->GetLookUpId() : UNDEFINED_INT;
}

bool TLookUpComboBox0::IsItemEnabled(int32_t index) {
  TCustomLookUpItem* item = ItemAt(index);
  return item ? item->GetEnabled() : true;
}

void TLookUpComboBox0::EditLookUpItems() {
  TCustomLookUp* lookUp = FLookUp;
  if (!lookUp) return;
  const String before = LastText();
  String delivered;
  bool got = false;
  // The handler captures the locals by reference and keeps only the new text; the prefix is
  // ignored. got stays false unless EditItems calls the handler before returning.
  lookUp->EditItems(this, [&](TObject*, const String& newText, const String&) {
    delivered = newText;
    got = true;
  });
  // A text without a string of its own leaves the selection to the caller (Change).
  const String text = got ? delivered : before;
  // Only a text that has a string is applied. Otherwise the selection is left to Change, which
  // moves it off the entry.
  if (Items()->IndexOf(text) >= 0) SetTextFromList(text, String());
}

void TLookUpComboBox0::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  // The base drawing is used when OnDrawItem is set or when the lookup does not draw this index,
  // as with the add/edit entry past its range. BoxItemRect widens picture-style rows first.
  if (OnDrawItem || !LookUpDrawsItem(FLookUp, index)) {
    TCustomLookUpComboBox::DrawItem(index, BoxItemRect(DisplayStyle(), rect), state);
    return;
  }
  const bool editPart = state.Contains(odComboBoxEdit);
  if (editPart) state.Exclude(odSelected), state.Exclude(odDisabled);
  TCanvas& c = ItemCanvas();
  const bool selected = state.Contains(odSelected);
  c.Brush().SetColor(selected ? clHighlight : Color());
  c.Font().SetColor(selected ? clHighlightText : Font().Color());
  c.FillRect(rect);
  const bool disabled = !editPart && !ReadOnly() && !IsItemEnabled(index);
  // The unwidened rect is passed, and DrawItemByLookUp shrinks it by 2 pixels on each side.
  DrawItemByLookUp(*FLookUp, this, c, DisplayStyle(), index, Font().Size(), rect, Alignment(), selected, disabled,
                   GetPictureWidth());
}

void TLookUpComboBox0::MeasureItem(int index, int& height) {
  TCustomLookUp* lookUp = FLookUp;
  // The base measuring is used when OnMeasureItem is set, when there is no lookup and while
  // designing.
  if (OnMeasureItem || !lookUp || IsDesigning()) {
    TCustomLookUpComboBox::MeasureItem(index, height);
    return;
  }
  // The lookup measures starting from ItemHeight, with the effective picture width.
  height = MeasureItemByLookUp(*lookUp, this, Font(), DisplayStyle(), index, ItemHeight(), GetPictureWidth());
}

}  // namespace kv
