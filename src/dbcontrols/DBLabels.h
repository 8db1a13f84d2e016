// The data-aware labels. TKVDBLabel is an ordinary label (its own caption) shown only while its
// field is; TKVDBCaptionLabel shows the field's caption itself and follows the field's visibility
// and enabled state, sizing itself to the caption.
#pragma once

#include "controls/KVLabel.h"
#include "dbcontrols/DBDisplayControl.h"

namespace kv {

// Created hidden outside design mode: a refresh from its field shows it.
class TKVDBLabel : public TKVDBDisplayControl<TCustomKVLabel> {
  KV_CLASS(TKVDBLabel, TKVDBDisplayControl<TCustomKVLabel>)
 public:
  explicit TKVDBLabel(TComponent* owner);
};

// The caption of a field as a label: "??" in the designer while it has no field (or the field
// has no caption), nothing at run time without a field.
class TCustomDBCaptionLabel : public TKVDBDisplayControl<TCustomKVLabel> {
  KV_CLASS(TCustomDBCaptionLabel, TKVDBDisplayControl<TCustomKVLabel>)
 public:
  using TKVDBDisplayControl::TKVDBDisplayControl;

  // Never asked to commit.
  TBoundControlKind BoundKind() const override { return TBoundControlKind::Caption; }
  // Design mode: visible and enabled. Bound at run time: the visibility rule and the field's
  // enabled state. Unbound at run time: hidden. Then the label sizes itself to the text and repaints.
  void UpdateControl() override;
  // The text shown (the field's caption, "??" or nothing, as above).
  String GetLabelText() const override;
};

// The caption label as forms declare it: the label properties except Caption.
class TKVDBCaptionLabel : public TCustomDBCaptionLabel {
  KV_CLASS(TKVDBCaptionLabel, TCustomDBCaptionLabel)
 public:
  using TCustomDBCaptionLabel::TCustomDBCaptionLabel;
};

}  // namespace kv
