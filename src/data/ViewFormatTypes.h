// The enumerations and sets of view formats, and the two rules every format applies to them: the
// device test and the normalisation of a set being assigned. The ordinals matter: the first two
// members mean "all" and "none", the next four are the display devices, the rest are switches of a
// format editor that only need to be kept.
#pragma once

#include "platform/classes/EnumInfo.h"
#include "platform/classes/EnumSet.h"

namespace kv {

KV_ENUM(TItemVisibilityInFormatControl, iv_All, iv_No, iv_Screen, iv_Printer, iv_File, iv_Excel, iv_ReadOnly,
        iv_DontAddSelf, iv_DontAddChildren, iv_HeaderFooterOnly, iv_NoVsibleInFormat, iv_NotVisibleInSort,
        iv_NoCheckBox)

// A display device: iv_All .. iv_Excel (iv_No: take the parent's device).
using TDisplayDevice = TItemVisibilityInFormatControl;
// Behaviour in a format editor and the devices listed there (all thirteen members).
using TVisibilityInFormatControl = TEnumSet<TItemVisibilityInFormatControl>;
// The devices a format is shown on (members iv_All .. iv_Excel only).
using TVisibility = TEnumSet<TItemVisibilityInFormatControl>;

// Names of the subrange iv_All .. iv_Excel, for the published Visibility sets.
const TEnumInfo& DisplayDeviceInfo();

// The devices that have tables of their own: iv_Screen .. iv_Excel.
constexpr TDisplayDevice FirstDevice = iv_Screen;
constexpr TDisplayDevice LastDevice = iv_Excel;
constexpr int DeviceCount = LastDevice - FirstDevice + 1;

// {iv_All, iv_Screen, iv_Printer, iv_File, iv_Excel}: what a new format shows and lists (61).
constexpr TVisibility AllDevices{iv_All, iv_Screen, iv_Printer, iv_File, iv_Excel};
// iv_Screen .. iv_Excel.
constexpr TVisibility SpecificDevices{iv_Screen, iv_Printer, iv_File, iv_Excel};

// Whether device is shown by set: never with iv_No in the set or for device iv_No; always with
// iv_All in the set; else when the device is in it, or, for device iv_All, when any device is.
bool IsDeviceIn(TVisibility set, TDisplayDevice device);

// The set a format stores when value is assigned over stored (both setters of the visibility sets
// follow it): "all" and "none" exclude each other, adding "all" adds every device, adding "none"
// alone keeps only "none" and the switches above the devices.
TVisibility NormalizeVisibilitySet(TVisibility stored, TVisibility value);

// Only the members iv_All .. iv_Excel of a set.
inline TVisibility DevicePart(TVisibility set) { return set * (AllDevices + TVisibility{iv_No}); }

}  // namespace kv
