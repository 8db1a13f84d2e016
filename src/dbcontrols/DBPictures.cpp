#include "dbcontrols/DBPictures.h"

#include "controls/ControlOptions.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {

KV_REGISTER(TKVDBShape) { P.Component(u"KVField", &TKVDBShape::KVField, &TKVDBShape::SetKVField); }

KV_REGISTER(TKVDBImage) { P.Component(u"KVField", &TKVDBImage::KVField, &TKVDBImage::SetKVField); }

void TKVDBShape::Paint() {
  if (GetBoundField() || IsDesigning()) TKVDBDisplayControl::Paint();
}

void TKVDBImage::HintShow(TMessage& m) {
  if (RefuseHintWhileSwitchedOff(m)) return;
  TKVDBDisplayControl::HintShow(m);
}

}  // namespace kv
