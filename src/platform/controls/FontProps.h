// The font of a control as resources see it: a published object over the control's TFont, so that
// a form declares "Font.Name = 'Arial'" and "Font.Style = [fsBold]" (the graphics font itself is
// not a persistent class). Also the colour names resources use ("clBtnFace").
#pragma once

#include "platform/classes/Persistent.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/graphics/Font.h"

namespace kv {

class TFontProps : public TPersistent {
  KV_CLASS(TFontProps, TPersistent)
 public:
  explicit TFontProps(TFont& font) : FFont(font) {}
  TFont& Font() const { return FFont; }
  void Assign(const TPersistent* source) override;

 private:
  friend struct KvDeclare_TFontProps;
  int StyleBits() const { return FFont.Style().Bits(); }
  void SetStyleBits(int bits) { FFont.SetStyle(TFontStyles::FromBits(uint8_t(bits))); }
  TFont& FFont;
};

// Names of colours for colour properties ("clRed", "clBtnFace", ...).
const TIdentMap& ColorIdents();
// The names of font styles for "Font.Style".
const TEnumInfo& FontStyleInfo();

}  // namespace kv
