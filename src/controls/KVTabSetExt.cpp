/*
 * Registers the extended strip's published properties and events for resources and gives it its
 * hot-tab look. Each setter stores its value and calls LayoutChanged, which drops the cached
 * layout and widths and repaints. TabLook starts from the base class's face, text colour and
 * underline and replaces them only for a hovered tab that is not greyed. HotLookDiffers tells the
 * base whether hovering changes anything, and so whether a change of the hot tab needs a repaint.
 */
#include "controls/KVTabSetExt.h"

#include "platform/classes/PropertyRegistry.h"
#include "platform/controls/FontProps.h"

namespace kv {

// Registers nothing of its own; only TKVTabSetExt publishes the properties.
KV_REGISTER(TCustomKVTabSetExt) {}

KV_REGISTER(TKVTabSetExt) {
  using T = TKVTabSetExt;
  P.Boolean(u"AutoScroll", &T::AutoScroll, &T::SetAutoScroll).Default(true);
  P.Boolean(u"AllowCustomizing", &T::AllowCustomizing, &T::SetAllowCustomizing).Default(false);
  P.Boolean(u"AllowCustomizingOnCustomizing", &T::AllowCustomizingOnCustomizing, &T::SetAllowCustomizingOnCustomizing)
      .Default(false);
  P.Integer(u"BackgroundColor", &T::BackgroundColor, &T::SetBackgroundColor).Default(clBtnFace).Idents(ColorIdents());
  P.Boolean(u"DitherBackground", &T::DitherBackground, &T::SetDitherBackground).Default(true);
  // Style before Margin, so that a stored margin is taken under its own style's rule.
  P.Enum(u"Style", &T::Style, &T::SetStyle).Default(tsEnhanced);
  P.Integer(u"Margin", &T::Margin, &T::SetMargin).Default(5);
  P.Integer(u"StartMargin", &T::StartMargin, &T::SetStartMargin).Default(8);
  P.Integer(u"SelectedColor", &T::SelectedColor, &T::SetSelectedColor).Default(clBtnFace).Idents(ColorIdents());
  P.Enum(u"PaintStyle", &T::PaintStyle, &T::SetPaintStyle).Default(psCaption);
  P.Integer(u"TabHeight", &T::TabHeight, &T::SetTabHeight).Default(20);
  P.Object(u"Tabs", &T::Tabs);
  // After Tabs, so that a stored index finds its tab.
  P.Integer(u"TabIndex", &T::TabIndex, &T::SetTabIndex).Default(-1);
  P.Integer(u"UnselectedColor", &T::UnselectedColor, &T::SetUnselectedColor).Default(cl3DLight).Idents(ColorIdents());
  P.Integer(u"GlyphHMargin", &T::GlyphHMargin, &T::SetGlyphHMargin).Default(0);
  P.Integer(u"NumGlyphs", &T::NumGlyphs, &T::SetNumGlyphs).Default(1);
  P.Component(u"Images", &T::Images, &T::SetImages);
  P.Component(u"PicturesCat", &T::PicturesCat, &T::SetPicturesCat);
  P.Integer(u"PictureWidth", &T::PictureWidth, &T::SetPictureWidth).Default(0);
  P.Component(u"LinkedControl", &T::LinkedControl, &T::SetLinkedControl);
  P.Enum(u"TabPosition", &T::TabPosition, &T::SetTabPosition).Default(tpBottom);
  // Read through StoredSelTabHeight, so the 0 meaning "as TabHeight" is what is stored. TabHeight
  // is registered earlier, so a stored value equal to it is kept as 0 again.
  P.Integer(u"SelTabHeight", &T::StoredSelTabHeight, &T::SetSelTabHeight).Default(0);
  P.Boolean(u"HotUnderline", &T::HotUnderline, &T::SetHotUnderline).Default(false);
  P.Integer(u"HotUnselectedColor", &T::HotUnselectedColor, &T::SetHotUnselectedColor)
      .Default(clWindow)
      .Idents(ColorIdents());
  P.Integer(u"HotSelectedColor", &T::HotSelectedColor, &T::SetHotSelectedColor).Default(clBtnFace).Idents(ColorIdents());
  P.Integer(u"HotTextColor", &T::HotTextColor, &T::SetHotTextColor).Default(clWindowText).Idents(ColorIdents());
  P.Event(u"OnMeasureTab", &T::OnMeasureTab);
  P.Event(u"OnDrawTab", &T::OnDrawTab);
  P.Event(u"OnBeforeChange", &T::OnBeforeChange);
  P.Event(u"OnChange", &T::OnChange);
  P.Event(u"OnEditTab", &T::OnEditTab);
  P.Event(u"OnInsertTab", &T::OnInsertTab);
  P.Event(u"OnDeleteTab", &T::OnDeleteTab);
  P.Event(u"OnMoveTab", &T::OnMoveTab);
  P.Event(u"OnGetNewTabObject", &T::OnGetNewTabObject);
}

KV_UNIT_CLASSES(KeepKVTabSetExtClasses, TCustomKVTabSetExt, TKVTabSetExt)

void TCustomKVTabSetExt::SetHotUnderline(bool value) {
  FHotUnderline = value;
  LayoutChanged();
}

void TCustomKVTabSetExt::SetHotUnselectedColor(TColor value) {
  FHotUnselectedColor = value;
  LayoutChanged();
}

void TCustomKVTabSetExt::SetHotSelectedColor(TColor value) {
  FHotSelectedColor = value;
  LayoutChanged();
}

void TCustomKVTabSetExt::SetHotTextColor(TColor value) {
  FHotTextColor = value;
  LayoutChanged();
}

void TCustomKVTabSetExt::SetTabPosition(TKVTabPosition value) {
  FTabPosition = value;
  LayoutChanged();
}

void TCustomKVTabSetExt::SetSelTabHeight(int value) {
  // With TabHeight 20, setting 20 or -3 keeps 0 and setting 24 keeps 24. A later TabHeight change
  // does not revisit the kept value.
  FSelTabHeight = value == TabHeight() || value < 0 ? 0 : value;
  LayoutChanged();
}

bool TCustomKVTabSetExt::HotLookDiffers() const {
  // False only when every hot setting matches the plain look: no underline, the same two face
  // colours, and the font's colour as the hot text colour.
  return FHotUnderline || FHotUnselectedColor != UnselectedColor() || FHotSelectedColor != SelectedColor() ||
         FHotTextColor != Font().Color();
}

void TCustomKVTabSetExt::TabLook(int position, bool selected, bool hot, TColor& face, TColor& text, bool& underline) {
  TCustomKVTabSet0::TabLook(position, selected, hot, face, text, underline);
  // A base text colour of clGrayText is taken as a disabled tab, which keeps its plain look even
  // under the mouse.
  const bool enabled = text != clGrayText;
  if (!hot || !enabled) return;
  face = selected ? FHotSelectedColor : FHotUnselectedColor;
  text = FHotTextColor;
  underline = FHotUnderline;
}

}  // namespace kv
