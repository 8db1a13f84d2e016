// TKVFieldContainer: an item of a record that stands for a field held elsewhere (another record's,
// say). The record and the bound controls ask it for that field; it has no value of its own.
#pragma once

#include "data/Field0.h"

namespace kv {

class TKVFieldContainer : public TKVField0 {
  KV_CLASS(TKVFieldContainer, TKVField0)
 public:
  using TKVField0::TKVField0;
  ~TKVFieldContainer() override;

  // The field it refers to (cleared when that field goes); nullptr when none.
  TCustomKVField* KVField() const;
  void SetKVField(TCustomKVField* value);
  TCustomKVField* AsField() override { return KVField(); }
  TKVField0* GetBaseItem() override;
  String GetCaption() const override;

  // Attaches to a TKVDBRecord0 parent, as fields do.
  TComponent* GetParentComponent() const override;
  bool HasParent() const override;
  void SetParentComponent(TComponent* parent) override;

 protected:
  void BeforeDestruction() override;

 private:
  TComponentRef<TCustomKVField> FKVField{this};
};

}  // namespace kv
