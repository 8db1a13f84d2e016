/*
 * Gives both data-aware buttons the same published properties: the bound field, FieldCaption (off
 * by default) and VisibleAsField (on by default).
 */
#include "dbcontrols/DBButtons.h"

#include "dbcontrols/DBPublish.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {

namespace {
template <class T>
void PublishButtonBinding(TPublisher<T>& P) {
  PublishKVField(P);
  P.Boolean(u"FieldCaption", &T::FieldCaption, &T::SetFieldCaption).Default(false);
  P.Boolean(u"VisibleAsField", &T::VisibleAsField, &T::SetVisibleAsField).Default(true);
}
}  // namespace

KV_REGISTER(TKVDBSpeedButton) { PublishButtonBinding(P); }

KV_REGISTER(TKVDBBitBtn) { PublishButtonBinding(P); }

}  // namespace kv
