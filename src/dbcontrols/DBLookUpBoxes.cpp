/*
 * Registers and implements the data-aware lookup combo box and list box. Each box pulls from its
 * bound field in UpdateControlValue: it first takes the field's lookup, then picks the item by
 * text or, in index mode, through IndexOfValue. It pushes back through WriteToField, which writes
 * the text or goes through WriteIndex. The combo box sets FRefreshing while it refills items or
 * sets the selection from code, so Change ignores those steps. User choices reach the field on
 * exit or on a selection change, each switched by its own published flag.
 */
#include "dbcontrols/DBLookUpBoxes.h"

#include "dbcontrols/DBPublish.h"
#include "platform/app/MessageQueue.h"
#include "platform/app/Messages.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/rtl/StringTable.h"

namespace kv {

KV_REGISTER(TKVDBLookUpComboBox) {
  using T = TKVDBLookUpComboBox;
  // The constructor hides the box, so Visible is published with a default of false to match.
  P.Boolean(u"Visible", &T::Visible, &T::SetVisible).Default(false);
  PublishKVField(P);
  P.Boolean(u"SetFieldDataOnExit", &T::SetFieldDataOnExit, &T::SetSetFieldDataOnExit).Default(true);
  P.Boolean(u"SetFieldDataOnSelChange", &T::SetFieldDataOnSelChange, &T::SetSetFieldDataOnSelChange).Default(true);
  P.Boolean(u"FieldAlignment", &T::FieldAlignment, &T::SetFieldAlignment).Default(true);
  P.Boolean(u"FieldDisplayStyle", &T::FieldDisplayStyle, &T::SetFieldDisplayStyle).Default(true);
  P.Event(u"OnChange", &T::OnChange);
}

KV_REGISTER(TKVDBLookUpListBox) {
  using T = TKVDBLookUpListBox;
  PublishKVField(P);
  P.Boolean(u"SetFieldDataOnExit", &T::SetFieldDataOnExit, &T::SetSetFieldDataOnExit).Default(true);
  P.Boolean(u"SetFieldDataOnSelChange", &T::SetFieldDataOnSelChange, &T::SetSetFieldDataOnSelChange).Default(true);
  P.Boolean(u"FieldAlignment", &T::FieldAlignment, &T::SetFieldAlignment).Default(true);
  P.Boolean(u"FieldDisplayStyle", &T::FieldDisplayStyle, &T::SetFieldDisplayStyle).Default(true);
}

namespace {

// String table id passed to LoadStr for the caption of the extra add/edit item that RefillItems
// appends after the lookup items.
constexpr int kAddEditCaption = 3042;

// The item a value names in index mode: its position (vmItemIndex) or the item with that Id
// (vmItemId); -1 when none. Without a lookup the value is the position among count items.
template <class TBox>
int IndexOfValue(TBox& box, TCustomKVField& field, int count) {
  // The value is read as an integer in both index modes; in vmItemId it is compared with Ids
  // rather than positions.
  const int32_t v = field.GetAsInteger();
  // A linear search over the lookup's items where the first item with a matching Id wins, so a
  // duplicate Id always selects the earlier item.
  if (box.LookUp() && field.ValueMode() == vmItemId) {
    for (int i = 0; i < box.GetCount(); ++i)
      if (box.GetId(i) == v) return i;
    return -1;
  }
  // Without an Id search the value is a position: with count 5, the value 4 gives 4, while 5 or -1
  // give -1.
  return v < 0 || v >= count ? -1 : int(v);
}

// Writes the selected item in index mode: no item gives no value; vmItemId the item's Id, or no
// value when the position lies outside the lookup's items.
template <class TBox>
void WriteIndex(TBox& box, TCustomKVField& field, int index) {
  // No selection empties the field rather than writing -1.
  if (index < 0) return field.SetText(String());
  if (box.LookUp() && field.ValueMode() == vmItemId) {
    // A position past the lookup's items can only be the add/edit item, at index GetCount(): with
    // 3 lookup items, index 3 writes no value.
    if (index >= box.GetCount()) return field.SetText(String());
    return field.SetAsVariant(TFieldVariant(box.GetId(index)));
  }
  // Without a lookup, even vmItemId writes the plain position.
  field.SetAsVariant(TFieldVariant(int32_t(index)));
}

}  // namespace

// ---- TKVDBLookUpComboBox ----------------------------------------------------------------------------

TKVDBLookUpComboBox::TKVDBLookUpComboBox(TComponent* owner) : TKVDBControl(owner) { SetVisible(false); }

// Used by DoExit and Select to resync ItemIndex with the typed text before writing.
bool TKVDBLookUpComboBox::IndexMode() {
  TCustomKVField* field = GetBoundField();
  return field && ListValueMode(*field) != vmDefault;
}

// Saves the edit text and the former FRefreshing, so a call nested in another refresh leaves the
// flag set when it returns.
void TKVDBLookUpComboBox::RefillItems() {
  TCustomKVField* field = GetBoundField();
  // An unbound box lists captions.
  const TReturnStr by = field ? field->LookUpReturnStr() : rsCaption;
  const String text = Text();
  const bool was = FRefreshing;
  FRefreshing = true;
  Items()->Clear();
  for (int32_t i = 0; i < GetCount(); ++i) {
    switch (by) {
      case rsHint: Items()->Add(GetHint(i)); break;
      case rsId: Items()->Add(IntToStr(GetId(i))); break;
      case rsIdStr: Items()->Add(GetIdStr(i)); break;
      default: Items()->Add(GetCaption(i)); break;
    }
  }
  // The add/edit item always comes last, so its position equals GetCount().
  if (GetAddEditItem()) Items()->Add(LoadStr(kAddEditCaption));
  // The old text picks its item again; IndexOf gives -1 when that text is no longer listed.
  SetItemIndex(Items()->IndexOf(text));
  // Restores free text the selection change replaced, such as text that matches no item.
  if (Text() != text) SetText(text);
  FRefreshing = was;
}

String TKVDBLookUpComboBox::GetItemText(int32_t index, bool forEdit) {
  TCustomKVField* field = GetBoundField();
  // For the edit part the field's display text wins over the item at index.
  if (forEdit && field) return field->GetDisplayText();
  return TKVDBControl::GetItemText(index, forEdit);
}

void TKVDBLookUpComboBox::UpdateControlValue() {
  if (RefreshBlocked()) return;
  // Remembered so that Change fires once, after the refresh, only if the selection moved.
  const int oldIndex = ItemIndex();
  TCustomKVField* field = GetBoundField();
  // While set, Change returns at once, so the selection and text set below do not count as a user
  // change; the catch clears it again before rethrowing.
  FRefreshing = true;
  try {
    if (!field) {
      ApplyUnbound();
    } else {
      // The lookup is taken from the field before the item is looked up in Items().
      if (LookUp() != field->LookUp()) SetLookUp(field->LookUp());
      if (ListValueMode(*field) == vmDefault) {
        const String text = field->GetDisplayText();
        SetItemIndex(Items()->IndexOf(text));
        if (Text() != text) SetText(text);
      } else {
        // A value naming no item (below zero, or beyond the items) shows nothing.
        const int index = IndexOfValue(*this, *field, Items()->Count() - (GetAddEditItem() ? 1 : 0));
        SetItemIndex(index);
        if (index < 0 && !Text().empty()) SetText(String());
      }
    }
  } catch (...) {
    FRefreshing = false;
    throw;
  }
  FRefreshing = false;
  // An unbound box gets neither properties nor a Change.
  if (!field) return;
  UpdateControlProperties();
  if (Visible() && ItemIndex() != oldIndex) Change();
}

void TKVDBLookUpComboBox::UpdateControlProperties() {
  if (RefreshBlocked()) return;
  TCustomKVField* field = GetBoundField();
  if (!field) return;
  SetHelpContext(field->HelpContext());
  SetMaxLength(ControlMaxLength(*field));
  ApplyFieldVisibility(*field);
  // Read-only is copied first, because ApplyFieldEnabled is then told whether the box can be
  // edited.
  if (ReadOnly() != field->ReadOnly()) SetReadOnly(field->ReadOnly());
  ApplyFieldEnabled(*field, !ReadOnly());
  // Kept for ShowsDefaultUnchanged; after this only Select clears it.
  FShowsDefault = field->IsDefaultValue();
  // Display style and colors follow the field only while FieldDisplayStyle is on.
  if (FieldDisplayStyle()) {
    SetDisplayStyle(field->DisplayStyle());
    ApplyDisplayColors(*field);
  }
  if (FieldAlignment()) SetAlignment(ControlAlignment(field->Alignment()));
  Invalidate();
}

void TKVDBLookUpComboBox::ClearForDesign() {
  TKVDBControl::ClearForDesign();
  SetItemIndex(-1);
  SetText(String());
  SetMaxLength(0);
}

// Text mode writes the edit text as typed, which need not be one of the items.
void TKVDBLookUpComboBox::WriteToField(TCustomKVField& field) {
  if (ListValueMode(field) == vmDefault)
    field.SetText(Text());
  else
    WriteIndex(*this, field, ItemIndex());
}

void TKVDBLookUpComboBox::DoEnter() {
  TKVDBControl::DoEnter();
  if (TCustomKVField* field = GetBoundField()) ApplyDisplayColors(*field);
  NotifyFieldEnter();
}

void TKVDBLookUpComboBox::DoExit() {
  // While destroying, nothing is written to the field; only the base exit runs.
  if (IsDestroying()) return TKVDBControl::DoExit();
  // Typed text may not match the selection; reselecting by text makes the written index agree with
  // it, and text naming no item writes no value.
  if (IndexMode()) {
    const int index = Items()->IndexOf(Text());
    if (index != ItemIndex()) SetItemIndex(index);
  }
  // The write comes before the base exit, and the hint and exit notice after it.
  if (SetFieldDataOnExit()) UpdateFieldFromControl();
  TKVDBControl::DoExit();
  if (TCustomKVField* field = GetBoundField()) {
    ApplyDisplayColors(*field);
    SetHint(field->GetHint());
    NotifyFieldExit();
  }
}

void TKVDBLookUpComboBox::Select() {
  TKVDBControl::Select();
  // In design mode, or with SetFieldDataOnSelChange off, only the base selection runs.
  if (IsDesigning() || !SetFieldDataOnSelChange()) return;
  if (IndexMode()) {
    const int index = Items()->IndexOf(Text());
    if (index != ItemIndex()) SetItemIndex(index);
  }
  // A selection is a user change, so the box no longer counts as showing the default.
  FShowsDefault = false;
  UpdateFieldFromControl();
}

TBitmap* TKVDBLookUpComboBox::GetGlyph(int32_t index) {
  TBitmap* glyph = TKVDBControl::GetGlyph(index);
  TCustomKVField* field = GetBoundField();
  // The field's glyph replaces the item's when the item has none or the field supplies OnGetGlyph.
  if (field && (!glyph || field->OnGetGlyph)) return field->GetGlyph();
  return glyph;
}

TCustomKVField* TKVDBLookUpComboBox::PullDownField() {
  // A field without an OnPullDown would open its lookup's pop-up beside the box's own list of the
  // same items: the box's list alone answers then.
  TCustomKVField* field = GetBoundField();
  return field && LookUpDropDown && field->OnPullDown ? field : nullptr;
}

void TKVDBLookUpComboBox::DropDown() {
  if (TCustomKVField* field = PullDownField()) {
    // The field's pull-down opens at the box's client origin in screen coordinates, with the box's
    // size.
    const TPoint at = ClientToScreen(TPoint{0, 0});
    const TSetTextEvent callback = [this](TObject*, const String& text, const String& prefix) {
      SetTextFromList(text, prefix);
    };
    // A true result means the field handled the drop-down; otherwise the box's own list opens.
    if (field->DoPullDown(this, Text(), at.X, at.Y, Width(), Height(), callback)) return;
  }
  TKVDBControl::DropDown();
}

void TKVDBLookUpComboBox::Dispatch(TMessage& message) {
  if (message.Msg == CN_COMMAND && HiWord(message.WParam) == CBN_DROPDOWN && PullDownField()) {
    DropDown();
    PostMessage(Handle(), WM_CANCELMODE);
    return;
  }
  // Any cancel-mode message closes an open list before the base handles it, which is how the
  // posted WM_CANCELMODE above takes effect.
  if (message.Msg == WM_CANCELMODE && DroppedDown()) SetDroppedDown(false);
  TKVDBControl::Dispatch(message);
}

void TKVDBLookUpComboBox::Change() {
  // Refreshes by code are silent; only user changes reach the base Change and restyle the box.
  if (FRefreshing) return;
  TKVDBControl::Change();
  TCustomKVField* field = GetBoundField();
  if (field && FieldDisplayStyle()) ApplyDisplayColors(*field);
  Invalidate();
}

// ---- TKVDBLookUpListBox ------------------------------------------------------------------------------

void TKVDBLookUpListBox::UpdateControlValue() {
  if (RefreshBlocked()) return;
  TCustomKVField* field = GetBoundField();
  // Unbound, the box skips the lookup, the selection and the property update.
  if (!field) return ApplyUnbound();
  if (LookUp() != field->LookUp()) SetLookUp(field->LookUp());
  // Text mode: the item of the field's plain text.
  const int index = ListValueMode(*field) == vmDefault ? Items()->IndexOf(field->GetText())
                                                       : IndexOfValue(*this, *field, Items()->Count());
  // Set only when it differs, so an unchanged value causes no selection change.
  if (index != ItemIndex()) SetItemIndex(index);
  UpdateControlProperties();
}

// Unlike the combo box, no read-only state, maximum length or alignment is taken from the field.
void TKVDBLookUpListBox::UpdateControlProperties() {
  if (RefreshBlocked()) return;
  TCustomKVField* field = GetBoundField();
  if (!field) return;
  SetHelpContext(field->HelpContext());
  ApplyFieldVisibility(*field);
  ApplyFieldEnabled(*field);
  if (FieldDisplayStyle()) {
    SetDisplayStyle(field->DisplayStyle());
    ApplyDisplayColors(*field);
  }
  Invalidate();
}

void TKVDBLookUpListBox::ClearForDesign() {
  TKVDBControl::ClearForDesign();
  SetItemIndex(-1);
}

void TKVDBLookUpListBox::WriteToField(TCustomKVField& field) {
  if (ListValueMode(field) != vmDefault) return WriteIndex(*this, field, ItemIndex());
  // Text mode writes the selected item's string, or an empty text when nothing is selected.
  field.SetText(ItemIndex() < 0 ? String() : Items()->Strings(ItemIndex()));
}

void TKVDBLookUpListBox::DoEnter() {
  TKVDBControl::DoEnter();
  if (TCustomKVField* field = GetBoundField()) ApplyDisplayColors(*field);
  NotifyFieldEnter();
}

void TKVDBLookUpListBox::DoExit() {
  // While destroying, nothing is written to the field; only the base exit runs.
  if (IsDestroying()) return TKVDBControl::DoExit();
  if (SetFieldDataOnExit()) UpdateFieldFromControl();
  TKVDBControl::DoExit();
  if (TCustomKVField* field = GetBoundField()) {
    ApplyDisplayColors(*field);
    NotifyFieldExit();
  }
}

void TKVDBLookUpListBox::Dispatch(TMessage& message) {
  // The base runs first, so the selection change is already applied when it is written.
  TKVDBControl::Dispatch(message);
  if (message.Msg == CN_COMMAND && HiWord(message.WParam) == LBN_SELCHANGE && !IsDesigning() &&
      SetFieldDataOnSelChange())
    UpdateFieldFromControl();
}

}  // namespace kv
