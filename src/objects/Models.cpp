/*
 * Streams, copies and switches a model's owned sub-model. Activation creates the sub-model from
 * the class that GetSubModelClass names. Store, Load and CopyDataTo carry ModelNumber, the
 * sub-model and Name in that order.
 */
#include "objects/Models.h"

#include "objects/ObjectStream.h"

namespace kv {

KV_REGISTER_STREAMABLE(TCustomDatModel) {}

bool TCustomDatModel::GetModelActive() { return SubModel != nullptr; }

void TCustomDatModel::SetModelActive(bool value) {
  // Asking for the current state again keeps the existing sub-model instead of replacing it.
  if (value == GetModelActive()) return;
  if (value)
    SubModel = GetSubModelClass().New();
  else
    SubModel.reset();
}

bool TCustomDatModel::IsEmpty() {
  return TLinesItem::IsEmpty() && ModelNumber == 0 && IsBlank(Name) && (!SubModel || SubModel->IsEmpty());
}

void TCustomDatModel::Store(TObjectStream& stream) {
  TLinesItem::Store(stream);
  stream.WriteInt32(ModelNumber);
  // The flag is true exactly when a sub-model is written next, which is what Load tests before
  // reading one.
  stream.WriteBoolean(GetModelActive());
  if (SubModel) SubModel->Store(stream);
  stream.WriteString(Name);
}

void TCustomDatModel::Load(TObjectStream& stream) {
  TLinesItem::Load(stream);
  ModelNumber = stream.ReadInt32();
  if (stream.ReadBoolean()) {
    TObjectNesting nesting(stream);  // sub-models of sub-models are read without class codes
    SubModel = GetSubModelClass().Load(stream);
  }
  Name = stream.ReadString();
}

void TCustomDatModel::CopyDataTo(TStreamableObject& dest) {
  TLinesItem::CopyDataTo(dest);
  auto& target = static_cast<TCustomDatModel&>(dest);
  target.ModelNumber = ModelNumber;
  // The target's own sub-model is freed first, so a source without a sub-model leaves the target
  // without one.
  target.SubModel.reset();
  if (SubModel) {
    TStreamableObject* copy = nullptr;
    SubModel->CopyTo(copy);
    target.SubModel.reset(copy);
  }
  target.Name = Name;
}

}  // namespace kv
