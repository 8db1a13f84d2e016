/*
 * Publishes a control's TFont to resources. Each registered property pairs a getter and a setter
 * that forward to the TFont that TFontProps holds by reference, and each declares a default. The
 * colour name map and the font style names used by those properties are also built here. Both are
 * function-local statics, made on first use and shared by every caller.
 */
#include "platform/controls/FontProps.h"

#include "platform/graphics/Colors.h"

namespace kv {

// The map pairs each colour value with the name resources use, so a colour property can be read or
// written as "clBtnFace" instead of a number.
const TIdentMap& ColorIdents() {
  // clSilver and clGray come before their twins clLtGray and clDkGray, so they are the names written.
  static const TIdentMap map{
      {clBlack, u"clBlack"}, {clMaroon, u"clMaroon"}, {clGreen, u"clGreen"},
      {clOlive, u"clOlive"}, {clNavy, u"clNavy"}, {clPurple, u"clPurple"},
      {clTeal, u"clTeal"}, {clGray, u"clGray"}, {clSilver, u"clSilver"},
      {clRed, u"clRed"}, {clLime, u"clLime"}, {clYellow, u"clYellow"},
      {clBlue, u"clBlue"}, {clFuchsia, u"clFuchsia"}, {clAqua, u"clAqua"},
      {clWhite, u"clWhite"}, {clMoneyGreen, u"clMoneyGreen"}, {clSkyBlue, u"clSkyBlue"},
      {clCream, u"clCream"}, {clMedGray, u"clMedGray"}, {clNone, u"clNone"},
      {clDefault, u"clDefault"}, {clScrollBar, u"clScrollBar"}, {clBackground, u"clBackground"},
      {clActiveCaption, u"clActiveCaption"}, {clInactiveCaption, u"clInactiveCaption"}, {clMenu, u"clMenu"},
      {clWindow, u"clWindow"}, {clWindowFrame, u"clWindowFrame"}, {clMenuText, u"clMenuText"},
      {clWindowText, u"clWindowText"}, {clCaptionText, u"clCaptionText"}, {clActiveBorder, u"clActiveBorder"},
      {clInactiveBorder, u"clInactiveBorder"}, {clAppWorkSpace, u"clAppWorkSpace"}, {clHighlight, u"clHighlight"},
      {clHighlightText, u"clHighlightText"}, {clBtnFace, u"clBtnFace"}, {clBtnShadow, u"clBtnShadow"},
      {clGrayText, u"clGrayText"}, {clBtnText, u"clBtnText"}, {clInactiveCaptionText, u"clInactiveCaptionText"},
      {clBtnHighlight, u"clBtnHighlight"}, {cl3DDkShadow, u"cl3DDkShadow"}, {cl3DLight, u"cl3DLight"},
      {clInfoText, u"clInfoText"}, {clInfoBk, u"clInfoBk"}, {clHotLight, u"clHotLight"},
      {clGradientActiveCaption, u"clGradientActiveCaption"}, {clGradientInactiveCaption, u"clGradientInactiveCaption"}, {clMenuHighlight, u"clMenuHighlight"},
      {clMenuBar, u"clMenuBar"},
  };
  return map;
}

// This names the set type and the four style names that the Style property converts to and from
// the bits of StyleBits.
const TEnumInfo& FontStyleInfo() {
  static const TEnumInfo info(u"TFontStyle", {u"fsBold", u"fsItalic", u"fsUnderline", u"fsStrikeOut"});
  return info;
}

KV_REGISTER(TFontProps) {
  // Charset travels as an int and is narrowed to uint8_t on write, so a value above 255 wraps; for
  // example, 256 is stored as 0.
  P.Integer(u"Charset", [](const TFontProps& f) { return int(f.Font().Charset()); },
            [](TFontProps& f, int v) { f.Font().SetCharset(uint8_t(v)); })
      .Default(DEFAULT_CHARSET);
  // Through the identifier map, a colour can be given as a name from ColorIdents, such as
  // clWindowText, as well as a plain number.
  P.Integer(u"Color", [](const TFontProps& f) { return f.Font().Color(); },
            [](TFontProps& f, int v) { f.Font().SetColor(v); })
      .Default(clWindowText)
      .Idents(ColorIdents());
  P.Integer(u"Height", [](const TFontProps& f) { return f.Font().Height(); },
            [](TFontProps& f, int v) { f.Font().SetHeight(v); })
      .Default(-11);
  P.String(u"Name", [](const TFontProps& f) { return f.Font().Name(); },
           [](TFontProps& f, const String& v) { f.Font().SetName(v); })
      .Default(u"Tahoma");
  // Style is converted to its bit pattern by StyleBits and back by SetStyleBits, which narrows the
  // bits to uint8_t. The default of 0 is the empty set.
  P.Set(u"Style", FontStyleInfo(), &TFontProps::StyleBits, &TFontProps::SetStyleBits).Default(0);
}

// Another TFontProps source copies font to font, not reference to reference, so each object keeps
// pointing at its own control's font. Any other source goes to TPersistent::Assign.
void TFontProps::Assign(const TPersistent* source) {
  if (auto* other = dynamic_cast<const TFontProps*>(source)) {
    FFont.Assign(other->FFont);
    return;
  }
  TPersistent::Assign(source);
}

}  // namespace kv
