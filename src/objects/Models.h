// Models: line items with a name, a number and an optional owned sub-model, reached by other line
// items through their model operations. Concrete models name their sub-model class.
#pragma once

#include "objects/LinesItem.h"

#include <cstdint>
#include <memory>

namespace kv {

class TCustomDatModel : public TLinesItem {
  KV_STREAMABLE(TCustomDatModel, TLinesItem)

 public:
  TCustomDatModel() = default;

  String Name;
  std::unique_ptr<TStreamableObject> SubModel;
  int32_t ModelNumber = 0;

  // Class of the sub-model created when the model becomes active.
  virtual const TStreamClass& GetSubModelClass() = 0;

  // Active while a sub-model exists; activating creates it, deactivating frees it.
  bool GetModelActive() override;
  void SetModelActive(bool value) override;
  String GetName() override { return Name; }
  void SetName(const String& text) override { Name = text; }
  bool IsEmpty() override;
  // ModelNumber, whether a sub-model follows, the sub-model, Name.
  void Store(TObjectStream& stream) override;
  void Load(TObjectStream& stream) override;

 protected:
  std::unique_ptr<TStreamableObject> CreateCopy() override { return StreamClass().New(); }
  void CopyDataTo(TStreamableObject& dest) override;
};

}  // namespace kv
