/*
 * Keeps three process-wide lookup options, each in a static hook made on first use: the flat-lists
 * default (starting on), the common image list and the caption prefix. Each getter reads its hook,
 * and each setter answers whatever that hook's Set gives back.
 */
#include "lookups/controls/LookUpListTypes.h"

#include "platform/actions/CustomImageList.h"

namespace kv {

namespace {
THook<bool>& FlatHook() {
  static THook<bool> hook(true);
  return hook;
}
THook<TCustomImageList*>& ImagesHook() {
  static THook<TCustomImageList*> hook;
  return hook;
}
THook<String>& PrefixHook() {
  static THook<String> hook;
  return hook;
}
}  // namespace

bool FlatLookUpLists() { return FlatHook().Get(); }
bool SetFlatLookUpLists(bool on) { return FlatHook().Set(on); }

TCustomImageList* LookUpCommonImages() { return ImagesHook().Get(); }
TCustomImageList* SetLookUpCommonImages(TCustomImageList* images) { return ImagesHook().Set(images); }

const String& LookUpCaptionPrefix() { return PrefixHook().Get(); }
String SetLookUpCaptionPrefix(String prefix) { return PrefixHook().Set(std::move(prefix)); }

}  // namespace kv
