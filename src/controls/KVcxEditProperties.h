// The editor properties the framework's tree-list columns use: each kind of the platform's
// properties with a field bound to it, so that an editor made from them can ask the field for its
// pull-down and help. The button edit's properties make the framework's button edit.
#pragma once

#include "data/CustomField.h"
#include "platform/classes/Component.h"
#include "platform/treelist/EditProperties.h"

namespace kv {

// Button-edit properties bound to a field; their editor is TKVDBcxButtonEdit.
class TKVDBcxEditProperties : public TcxCustomButtonEditProperties {
  KV_CLASS(TKVDBcxEditProperties, TcxCustomButtonEditProperties)
 public:
  TKVDBcxEditProperties() = default;
  // The field whose pull-down and help the editor asks for (cleared when the field goes).
  TCustomKVField* Field() const { return FField.Get(); }
  void SetField(TCustomKVField* value) { FField.Set(value); }
  // The platform's properties within one update, then the field.
  void Assign(const TPersistent* source) override;
  TcxCustomEdit* CreateEditor(TComponent* owner) const override;

 private:
  TComponentRef<TCustomKVField> FField;
};

// Check-box properties bound to a field.
class TKVDBcxCheckBoxProperties : public TcxCustomCheckBoxProperties {
  KV_CLASS(TKVDBcxCheckBoxProperties, TcxCustomCheckBoxProperties)
 public:
  TKVDBcxCheckBoxProperties() = default;
  TCustomKVField* Field() const { return FField.Get(); }
  void SetField(TCustomKVField* value) { FField.Set(value); }
  void Assign(const TPersistent* source) override;

 private:
  TComponentRef<TCustomKVField> FField;
};

// Spin-edit properties with an integer of the program's: the field kind the limits were taken
// from, set by the column (a program may use it to tell integer fields from others).
class TKVDBcxSpinEditProperties : public TcxCustomSpinEditProperties {
  KV_CLASS(TKVDBcxSpinEditProperties, TcxCustomSpinEditProperties)
 public:
  TKVDBcxSpinEditProperties() = default;
  int32_t FieldKind() const { return FFieldKind; }
  void SetFieldKind(int32_t value) { FFieldKind = value; }
  void Assign(const TPersistent* source) override;

 private:
  int32_t FFieldKind = 0;
};

}  // namespace kv
