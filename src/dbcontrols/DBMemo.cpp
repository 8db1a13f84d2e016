/*
 * Registers and implements the data-aware memo. UpdateControlValue shows the field's text in its
 * display style without trailing blanks, and WriteToField writes the lines back as one text.
 * Writes happen on exit, or on user changes with SetFieldDataOnChange. FEditing is set on entering
 * and cleared on exit and after each write. A button click first offers the field's pull-down.
 */
#include "dbcontrols/DBMemo.h"

#include "dbcontrols/DBEditPublish.h"
#include "platform/app/Application.h"
#include "platform/app/VirtualKeys.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/stdctrls/StdTypes.h"

namespace kv {

KV_REGISTER(TKVDBMemo) {
  using T = TKVDBMemo;
  PublishTextBinding(P);
  P.Enum(u"BorderStyle", &T::BorderStyle, &T::SetBorderStyle).Default(bsSingle);
  P.Boolean(u"HideSelection", &T::HideSelection, &T::SetHideSelection).Default(true);
  P.Boolean(u"WantReturns", &T::WantReturns, &T::SetWantReturns).Default(true);
  P.Boolean(u"WantTabs", &T::WantTabs, &T::SetWantTabs).Default(false);
  P.Event(u"OnChange", &T::OnChange);
}

TKVDBMemo::TKVDBMemo(TComponent* owner) : TKVDBTextControl(owner) { SetVisible(false); }

void TKVDBMemo::UpdateControlValue() {
  if (RefreshBlocked()) return;
  TCustomKVField* field = GetBoundField();
  if (!field) return ApplyUnbound();
  // Trailing blanks are removed before the text is shown.
  ShowText(WithoutTrailingBlanks(field->GetTextByDisplayStyle(field->DisplayStyle())));
  FinishValueRefresh(*field);
}

void TKVDBMemo::UpdateControlProperties() {
  if (RefreshBlocked()) return;
  TCustomKVField* field = GetBoundField();
  if (!field) return;
  ApplyTextProperties(*field);
  // Display colors are applied only while the content is Valid().
  if (FieldDisplayStyle() && Valid()) ApplyDisplayColors(*field);
  Invalidate();
}

void TKVDBMemo::DoEnter() {
  TKVDBTextControl::DoEnter();
  FEditing = true;
  if (TCustomKVField* field = GetBoundField()) {
    ApplyDisplayColors(*field);
    NotifyFieldEnter();
  }
}

void TKVDBMemo::Change() {
  TKVDBTextControl::Change();
  // Writes only when NoteUserChange returns true and SetFieldDataOnChange is on.
  if (NoteUserChange() && SetFieldDataOnChange()) UpdateFieldFromControl();
}

void TKVDBMemo::DoExit() {
  if (IsDestroying()) return TKVDBTextControl::DoExit();
  if (SetFieldDataOnExit()) UpdateFieldFromControl();
  TKVDBTextControl::DoExit();
  if (TCustomKVField* field = GetBoundField()) {
    ApplyDisplayColors(*field);
    NotifyFieldExit();
  }
  FEditing = false;
}

// One trailing line break is dropped: "a\r\nb\r\n" writes "a\r\nb", while "a\r\nb" is written as
// it is.
void TKVDBMemo::WriteToField(TCustomKVField& field) {
  // All lines joined by line breaks.
  field.SetText(Lines()->Text().ends_with(u"\r\n") ? Lines()->Text().substr(0, Lines()->Text().size() - 2)
                                                    : Lines()->Text());
  FEditing = false;
}

void TKVDBMemo::Paint() {
  TKVDBTextControl::Paint();
  // The placeholder is drawn word-wrapped and left-aligned over the base painting.
  PaintPlaceholder(6, 32000, false, DT_WORDBREAK, TAlignment::taLeftJustify);
}

void TKVDBMemo::EditKeyDown(uint16_t& key, TShiftState shift) {
  if (key == VK_F1) {
    // Clearing the key keeps F1 from the base handler.
    key = 0;
    Help();
    return;
  }
  TKVDBTextControl::EditKeyDown(key, shift);
}

void TKVDBMemo::ButtonClick(int x, int y, int w, int h) {
  TCustomKVField* field = GetBoundField();
  // The base button click runs only when unbound or when the field's DoPullDown returns false.
  if (field && field->DoPullDown(this, Text(), x, y, w, h, SetTextCallback())) return;
  TKVDBTextControl::ButtonClick(x, y, w, h);
}

}  // namespace kv
