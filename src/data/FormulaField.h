// TKVFormulaField: a field whose value may come from a formula; the base of string and numeric
// fields, so that the data-aware edit can write a formula text into them.
#pragma once

#include "data/Field.h"

namespace kv {

class TKVFormulaField : public TKVField {
  KV_CLASS(TKVFormulaField, TKVField)
 public:
  using TKVField::TKVField;

  bool FormulaEnabled() const { return FFormulaEnabled; }
  void SetFormulaEnabled(bool value);
  // The formula text; empty here (string fields answer their text).
  virtual String GetFormulaText();
  // Stores a formula text; nothing in the classes of the framework.
  virtual void SetFormulaText(const String& text);
  // With FormulaEnabled: a value that is there but has no formula text is a default.
  bool IsDefaultValue() override;

 private:
  bool FFormulaEnabled = false;
};

}  // namespace kv
