/*
 * Registers the shape and image with just their field binding; an unbound shape skips painting at
 * run time, and the image may refuse hints.
 */
#include "dbcontrols/DBPictures.h"

#include "controls/ControlOptions.h"
#include "dbcontrols/DBPublish.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {

KV_REGISTER(TKVDBShape) { PublishKVField(P); }

KV_REGISTER(TKVDBImage) { PublishKVField(P); }

void TKVDBShape::Paint() {
  if (GetBoundField() || IsDesigning()) TKVDBDisplayControl::Paint();
}

void TKVDBImage::HintShow(TMessage& m) {
  if (RefuseHintWhileSwitchedOff(m)) return;
  TKVDBDisplayControl::HintShow(m);
}

}  // namespace kv
