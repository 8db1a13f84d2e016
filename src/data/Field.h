// TKVField: the field class resources declare; it publishes the common properties of every field.
// The typed subclasses (string, boolean, numeric fields) add their value and its properties.
#pragma once

#include "data/CustomField.h"

namespace kv {

class TKVField : public TCustomKVField {
  KV_CLASS(TKVField, TCustomKVField)
 public:
  using TCustomKVField::TCustomKVField;
};

// Names of the subranges fields take: table-cell styles without texds_AsFields, edit buttons
// without the spin halves.
const TEnumInfo& FieldTextExtDisplayStyleInfo();
const TEnumInfo& BtnStyleInfo();

}  // namespace kv
