/*
 * Registers the combo box's properties and shows its field in text mode or index mode, chosen per
 * field by ListValueMode. A refresh sets FRefreshing so Change stays quiet, then fires Change once
 * if the item index or the text differ from before. Writes come on exit and on a selection through
 * UpdateFieldFromControl. FShowsDefault, taken from the field's IsDefaultValue, keeps that frame
 * idle until the user selects. Entering and leaving apply the field's display colours and fire its
 * focus events.
 */
#include "dbcontrols/DBComboBox.h"

#include "dbcontrols/DBPublish.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {

KV_REGISTER(TKVDBComboBox) {
  using T = TKVDBComboBox;
  PublishKVField(P);
  P.Boolean(u"SetFieldDataOnExit", &T::SetFieldDataOnExit, &T::SetSetFieldDataOnExit).Default(true);
  P.Boolean(u"SetFieldDataOnSelChange", &T::SetFieldDataOnSelChange, &T::SetSetFieldDataOnSelChange).Default(true);
  PublishComboBoxProperties(P);
  P.Enum(u"BorderStyle", &T::BorderStyle, &T::SetBorderStyle).Default(TKVBorderStyle::bsSingle);
}

bool TKVDBComboBox::IndexMode() {
  TCustomKVField* field = GetBoundField();
  return field && ListValueMode(*field) != vmDefault;
}

void TKVDBComboBox::SelectItemOfText() {
  // Typed text that matches an item makes it the selection, so an index-mode write stores the item
  // shown rather than an older selection.
  const int index = Items()->IndexOf(Text());
  if (index != ItemIndex()) SetItemIndex(index);
}

void TKVDBComboBox::UpdateControlValue() {
  if (RefreshBlocked()) return;
  // Kept to decide at the end whether the refresh changed anything the user sees.
  const int oldIndex = ItemIndex();
  const String oldText = Text();
  TCustomKVField* field = GetBoundField();
  // Change calls that the setters below cause are swallowed while this is set.
  FRefreshing = true;
  try {
    if (!field) {
      ApplyUnbound();
    } else if (ListValueMode(*field) == vmDefault) {
      // The item of that text is the selected one, so the keys and the list go on from it.
      const String text = WithoutTrailingBlanks(field->GetDisplayText());
      const int index = Items()->IndexOf(text);
      // Each setter runs only on a difference, which avoids needless Change calls and text resets.
      if (index != ItemIndex()) SetItemIndex(index);
      if (text != Text()) SetText(text);
    } else {
      // A value that names no item, below zero included, shows nothing.
      const int32_t v = field->GetAsInteger();
      // With 3 items, a value of 3 or -1 shows no item and an empty text; 0 to 2 select that item.
      if (v < 0 || v >= Items()->Count()) {
        SetItemIndex(-1);
        SetText(u"");
      } else {
        SetItemIndex(v);
      }
    }
  } catch (...) {
    // Cleared on a throw too, or Change would stay silent from then on.
    FRefreshing = false;
    throw;
  }
  FRefreshing = false;
  if (field) UpdateControlProperties();
  // For example, a field going from item 0 to item 1 fires exactly one Change here.
  if (ItemIndex() != oldIndex || Text() != oldText) Change();
}

void TKVDBComboBox::UpdateControlProperties() {
  if (RefreshBlocked()) return;
  TCustomKVField* field = GetBoundField();
  if (!field) return;
  SetHelpContext(field->HelpContext());
  SetMaxLength(ControlMaxLength(*field));
  ApplyFieldVisibility(*field);
  ApplyFieldEnabled(*field);
  // Recomputed on every property refresh, so a field back at its default stops writes again.
  FShowsDefault = field->IsDefaultValue();
  if (field->GetBackGroundColor() != clDefault) SetColor(ScreenColor(field->GetBackGroundColor()));
}

void TKVDBComboBox::ClearForDesign() {
  TKVDBControl::ClearForDesign();
  SetText(u"");
  SetMaxLength(0);
}

// An index-mode box with no selection writes an empty text; otherwise it writes the index as an
// integer value.
void TKVDBComboBox::WriteToField(TCustomKVField& field) {
  if (ListValueMode(field) == vmDefault)
    field.SetText(Text());
  else if (ItemIndex() < 0)
    field.SetText(u"");
  else
    field.SetAsVariant(TFieldVariant(int32_t(ItemIndex())));
}

void TKVDBComboBox::DoEnter() {
  TKVDBControl::DoEnter();
  if (TCustomKVField* field = GetBoundField()) ApplyDisplayColors(*field);
  NotifyFieldEnter();
}

void TKVDBComboBox::DoExit() {
  if (IsDestroying()) return TKVDBControl::DoExit();
  // In index mode the text shown is matched to its item before the write.
  if (IndexMode()) SelectItemOfText();
  if (SetFieldDataOnExit()) UpdateFieldFromControl();
  TKVDBControl::DoExit();
  // Colours, hint and exit event apply only while bound.
  if (TCustomKVField* field = GetBoundField()) {
    ApplyDisplayColors(*field);
    // The composed hint replaces the reference until the next binding.
    SetHint(field->GetHint());
    NotifyFieldExit();
  }
}

void TKVDBComboBox::Select() {
  TKVDBControl::Select();
  if (!SetFieldDataOnSelChange()) return;
  if (IndexMode()) SelectItemOfText();
  // A user's selection ends the default state, so the write below is not suppressed.
  FShowsDefault = false;
  UpdateFieldFromControl();
}

void TKVDBComboBox::Change() {
  if (!FRefreshing) TKVDBControl::Change();
}

}  // namespace kv
