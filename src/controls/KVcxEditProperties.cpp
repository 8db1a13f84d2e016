/*
 * Registers the three field-bound property classes and gives each an Assign that runs the
 * platform's Assign first. It then copies the extra member, the field or the field kind, only when
 * the source is of the same class. The button-edit properties also create their editor, a
 * TKVDBcxButtonEdit that copies these properties.
 */
#include "controls/KVcxEditProperties.h"

#include "controls/KVDBcxButtonEdit.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {

KV_REGISTER(TKVDBcxEditProperties) {}
KV_REGISTER(TKVDBcxCheckBoxProperties) {}
KV_REGISTER(TKVDBcxSpinEditProperties) {}

KV_UNIT_CLASSES(KeepKVcxEditPropertiesClasses, TKVDBcxEditProperties, TKVDBcxCheckBoxProperties,
                TKVDBcxSpinEditProperties)

void TKVDBcxEditProperties::Assign(const TPersistent* source) {
  TcxCustomButtonEditProperties::Assign(source);
  if (const auto* from = dynamic_cast<const TKVDBcxEditProperties*>(source)) FField.Set(from->Field());
}

TcxCustomEdit* TKVDBcxEditProperties::CreateEditor(TComponent* owner) const {
  auto* editor = new TKVDBcxButtonEdit(owner);
  editor->Properties()->Assign(this);
  return editor;
}

void TKVDBcxCheckBoxProperties::Assign(const TPersistent* source) {
  TcxCustomCheckBoxProperties::Assign(source);
  if (const auto* from = dynamic_cast<const TKVDBcxCheckBoxProperties*>(source)) FField.Set(from->Field());
}

void TKVDBcxSpinEditProperties::Assign(const TPersistent* source) {
  TcxCustomSpinEditProperties::Assign(source);
  // The spin properties carry the field kind rather than a field.
  if (const auto* from = dynamic_cast<const TKVDBcxSpinEditProperties*>(source)) FFieldKind = from->FFieldKind;
}

}  // namespace kv
