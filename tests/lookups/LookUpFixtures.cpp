/*
 * Builds the five-item lookup that the lookup tests search and measure. It also turns a search
 * result into comparable text: the caption at the index, or a fixed word for -1, for
 * UNDEFINED_INT, or for an index that has no item.
 */
#include "LookUpFixtures.h"

#include "platform/classes/PropertyRegistry.h"

namespace kv::test {

KV_REGISTER(TRecordingClient) {}

std::unique_ptr<TLookUp> MakeSmallLookUp(TComponent* owner) {
  auto lookUp = std::make_unique<TLookUp>(owner);
  lookUp->AddItem(u"Tak", u"T|YRED", u"", 1);
  lookUp->AddItem(u"Nie", u"N|NRED", u"Odmowa", 0);
  lookUp->AddItem(u"!BTotal!b", u"ALL|ALL", u"!ISum!i of all", 7);
  lookUp->AddItem(u"&Other", u"o", u"&Other", 12);
  lookUp->AddItem(u"", u"EMPTY", u"", UNDEFINED_INT);
  return lookUp;
}

std::string CaptionAt(TCustomLookUp& lookUp, int32_t index) {
  if (index == -1) return "none";
  if (index == UNDEFINED_INT) return "undefined";
  TCustomLookUpItem* item = lookUp.GetItem(index);
  return item ? StringToUtf8(item->GetCaption()) : "bad index " + std::to_string(index);
}

}  // namespace kv::test
