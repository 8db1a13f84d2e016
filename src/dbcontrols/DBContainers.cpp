/*
 * Registers the containers' published properties (KVField, FieldCaption for the group boxes, the
 * caption for TKVDBGroupBox) and supplies the panel's colour step, run last in
 * TKVDBContainer::UpdateControl.
 */
#include "dbcontrols/DBContainers.h"

#include "dbcontrols/DBPublish.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {

KV_REGISTER(TCustomKVDBGroupBox) {
  using T = TCustomKVDBGroupBox;
  PublishKVField(P);
  P.Boolean(u"FieldCaption", &T::FieldCaption, &T::SetFieldCaption).Default(false);
}

KV_REGISTER(TKVDBGroupBox) { P.String(u"Caption", &TKVDBGroupBox::Caption, &TKVDBGroupBox::SetCaption).Default(u""); }

KV_REGISTER(TCustomKVDBPanel) { PublishKVField(P); }

void TCustomKVDBPanel::ApplyFieldLook(TCustomKVField& field) {
  if (!FFieldColors) return;
  // Each colour is applied through ScreenColor, and only when the field sets one.
  if (const TColor color = field.GetBackGroundColor(); color != clDefault) SetColor(ScreenColor(color));
  if (const TColor color = field.GetFontColor(); color != clDefault) Font().SetColor(ScreenColor(color));
}

}  // namespace kv
