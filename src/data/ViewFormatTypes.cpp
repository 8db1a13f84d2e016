/*
 * Holds the two visibility rules. IsDeviceIn answers whether a set shows a device.
 * NormalizeVisibilitySet keeps "all" and "none" apart when a set is assigned. For example, stored
 * {iv_No} and value {iv_No, iv_All} become {iv_All} plus every specific device.
 */
#include "data/ViewFormatTypes.h"

namespace kv {

const TEnumInfo& DisplayDeviceInfo() {
  static const TEnumInfo info(u"TDisplayDevice", EnumInfoOf<TItemVisibilityInFormatControl>(), iv_All, iv_Excel);
  return info;
}

bool IsDeviceIn(TVisibility set, TDisplayDevice device) {
  if (set.Contains(iv_No) || device == iv_No) return false;
  if (set.Contains(iv_All) || set.Contains(device)) return true;
  // Device iv_All with set {iv_Screen} is shown, because at least one device is in the set.
  return device == iv_All && !(set * AllDevices).Empty();
}

TVisibility NormalizeVisibilitySet(TVisibility stored, TVisibility value) {
  if (value == stored) return stored;
  const TVisibility all{iv_All}, none{iv_No};
  // Members above the devices (the editor switches) survive "none".
  const TVisibility above = TVisibility::FromMask(~(AllDevices + none).Mask());
  TVisibility v = value;
  if (v.Contains(iv_All) && v.Contains(iv_No)) v = v - none;
  const TVisibility added = v - stored;
  if (added == all)
    v = v - none;
  else if (added == none)
    v = v * (none + above);
  TVisibility s = v;
  // "All" survives only when all four specific devices are present, or is restored by the next
  // steps.
  if ((v * SpecificDevices) != SpecificDevices) s = s - all;
  if (v.Contains(iv_All) || !(v * SpecificDevices).Empty()) s = s - none;
  if (v.Contains(iv_All))
    s = s + all + SpecificDevices;
  else if (v.Contains(iv_No))
    s = s * (none + above);
  return s;
}

}  // namespace kv
