/*
 * The list box bound to a field. A value refresh selects the item that matches the field, then
 * runs the properties refresh. The selection is written back on exit and, by default, on each
 * selection change. The field's value mode decides whether an item is matched and written by its
 * text or by its position.
 */
#include "dbcontrols/DBListBox.h"

#include "dbcontrols/DBPublish.h"
#include "platform/app/Messages.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {

KV_REGISTER(TKVDBListBox) {
  using T = TKVDBListBox;
  PublishKVField(P);
  P.Boolean(u"SetFieldDataOnExit", &T::SetFieldDataOnExit, &T::SetSetFieldDataOnExit).Default(true);
  P.Boolean(u"SetFieldDataOnSelChange", &T::SetFieldDataOnSelChange, &T::SetSetFieldDataOnSelChange).Default(true);
  PublishListBoxProperties(P);
}

void TKVDBListBox::UpdateControlValue() {
  if (RefreshBlocked()) return;
  TCustomKVField* field = GetBoundField();
  if (!field) return ApplyUnbound();
  int index = -1;
  if (ListValueMode(*field) == vmDefault) {
    // Trailing blanks are cut so that a padded display text still matches an item's text.
    index = Items()->IndexOf(WithoutTrailingBlanks(field->GetDisplayText()));
  } else {
    const int32_t v = field->GetAsInteger();
    // An integer outside the items selects nothing; for example, 5 with three items gives -1.
    index = v < 0 || v >= Items()->Count() ? -1 : int(v);
  }
  if (index != ItemIndex()) SetItemIndex(index);
  UpdateControlProperties();
}

void TKVDBListBox::UpdateControlProperties() {
  if (RefreshBlocked()) return;
  TCustomKVField* field = GetBoundField();
  if (!field) return;
  SetHelpContext(field->HelpContext());
  ApplyFieldVisibility(*field);
  ApplyFieldEnabled(*field);
  if (field->GetBackGroundColor() != clDefault) SetColor(ScreenColor(field->GetBackGroundColor()));
}

void TKVDBListBox::ClearForDesign() {
  TKVDBControl::ClearForDesign();
  SetItemIndex(-1);
}

void TKVDBListBox::WriteToField(TCustomKVField& field) {
  // With no selection the field is cleared, whatever the value mode.
  if (ItemIndex() < 0)
    field.SetText(u"");
  else if (ListValueMode(field) == vmDefault)
    field.SetText(Items()->Strings(ItemIndex()));
  else
    field.SetAsVariant(TFieldVariant(int32_t(ItemIndex())));
}

void TKVDBListBox::DoEnter() {
  TKVDBControl::DoEnter();
  NotifyFieldEnter();
}

void TKVDBListBox::DoExit() {
  if (IsDestroying()) return TKVDBControl::DoExit();
  if (SetFieldDataOnExit()) UpdateFieldFromControl();
  TKVDBControl::DoExit();
  NotifyFieldExit();
}

void TKVDBListBox::Dispatch(TMessage& message) {
  TKVDBControl::Dispatch(message);
  // The base dispatch runs first; only a CN_COMMAND carrying LBN_SELCHANGE in its high word writes
  // the selection back.
  if (message.Msg == CN_COMMAND && HiWord(message.WParam) == LBN_SELCHANGE && SetFieldDataOnSelChange())
    UpdateFieldFromControl();
}

}  // namespace kv
