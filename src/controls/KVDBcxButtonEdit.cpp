#include "controls/KVDBcxButtonEdit.h"

#include "controls/KVDBcxTreeList.h"
#include "platform/app/Beep.h"
#include "platform/app/VirtualKeys.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {

KV_REGISTER(TKVDBcxButtonEdit) {
  P.Boolean(u"BeepOnEnter", &TKVDBcxButtonEdit::BeepOnEnter).Default(true);
  P.Object(u"Properties", &TKVDBcxButtonEdit::Properties);
  P.String(u"Text", &TKVDBcxButtonEdit::Text, &TKVDBcxButtonEdit::SetText).Default(u"");
  P.Event(u"OnEditing", &TKVDBcxButtonEdit::OnEditing);
  P.Event(u"OnChange", &TKVDBcxButtonEdit::OnChange);
}

KV_UNIT_CLASSES(KeepKVDBcxButtonEditClasses, TKVDBcxButtonEdit)

TKVDBcxButtonEdit::TKVDBcxButtonEdit(TComponent* owner)
    : TcxCustomButtonEdit(owner, std::make_unique<TKVDBcxEditProperties>()) {}

void TKVDBcxButtonEdit::ReadState(TReader& reader) {
  // The stored buttons replace the default ones rather than join them.
  if (!FDefaultButtonsCleared) {
    FDefaultButtonsCleared = true;
    Properties()->Buttons()->Clear();
  }
  TcxCustomButtonEdit::ReadState(reader);
}

TSetTextEvent TKVDBcxButtonEdit::SetTextCallback() {
  return [this](TObject* sender, const String& newText, const String& textPrefix) {
    SetTextFromHelper(sender, newText, textPrefix);
  };
}

void TKVDBcxButtonEdit::SetTextFromHelper(TObject*, const String& newText, const String& textPrefix) {
  String text = newText;
  if (!IsBlank(newText) && !IsBlank(textPrefix) && newText.find(textPrefix) != String::npos)
    text = textPrefix + newText;
  SetEditValue(text);
  SetModified(true);
  // In a record-bound tree list a lookup field of the focused row takes the text at once.
  for (TComponent* c = Owner(); c; c = c->Owner())
    if (auto* list = dynamic_cast<TKVDBcxTreeList*>(c)) {
      list->SetFocusedLookUpText(text);
      break;
    }
}

void TKVDBcxButtonEdit::DoButtonClick(int buttonIndex) {
  TCustomKVField* field = Properties()->Field();
  if (buttonIndex != 0 || !field) return TcxCustomButtonEdit::DoButtonClick(buttonIndex);
  const TPoint at = ClientToScreen(TPoint{0, 0});
  field->DoPullDown(nullptr, Text(), at.X, at.Y, Width(), Height(), SetTextCallback());
}

void TKVDBcxButtonEdit::KeyDown(uint16_t& key, TShiftState shift) {
  // F1 of a bound edit is the field's help, asked when the key is released; the platform's help
  // request on the press is not made.
  if (key == VK_F1 && Properties()->Field()) {
    key = 0;
    return;
  }
  TcxCustomButtonEdit::KeyDown(key, shift);
  if (key == VK_RETURN && BeepOnEnter) MessageBeep();
}

void TKVDBcxButtonEdit::KeyUp(uint16_t& key, TShiftState shift) {
  if (key == VK_F1)
    if (TCustomKVField* field = Properties()->Field()) {
      key = 0;
      field->DoHelp(nullptr, Text(), SetTextCallback());
      return;
    }
  TcxCustomButtonEdit::KeyUp(key, shift);
}

void TKVDBcxButtonEdit::DoEnter() {
  TcxCustomButtonEdit::DoEnter();
  FireEvent(OnEditing, this);
}

}  // namespace kv
