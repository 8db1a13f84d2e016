// Enumerations and event types the standard controls share, declared once with their names so
// that resources read and write them.
#pragma once

#include "platform/classes/EnumInfo.h"
#include "platform/classes/EnumSet.h"
#include "platform/controls/ControlTypes.h"
#include "platform/graphics/Types.h"

#include <functional>

namespace kv {

class TCanvas;

// The names of the platform's TAlignment (an enum class of graphics), for published properties.
const TEnumInfo& AlignmentEnumInfo();

KV_ENUM(TTextLayout, tlTop, tlCenter, tlBottom)
KV_ENUM(TBevelCut, bvNone, bvLowered, bvRaised, bvSpace)
KV_ENUM(TEditCharCase, ecNormal, ecUpperCase, ecLowerCase)
KV_ENUM(TCheckBoxState, cbUnchecked, cbChecked, cbGrayed)
KV_ENUM(TListBoxStyle, lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable)
KV_ENUM(TComboBoxStyle, csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable)
KV_ENUM(TBitBtnKind, bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll)
KV_ENUM(TButtonLayout, blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom)
KV_ENUM(TButtonState, bsUp, bsDisabled, bsDown, bsExclusive)
KV_ENUM(TShapeType, stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle)
KV_ENUM(TBevelStyle, bsLowered, bsRaised)
KV_ENUM(TBevelShape, bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer)
KV_ENUM(TTabPosition, tpTop, tpBottom)
KV_ENUM(TTrackBarOrientation, trHorizontal, trVertical)
KV_ENUM(TTickMark, tmBottomRight, tmTopLeft, tmBoth)
KV_ENUM(TTickStyle, tsNone, tsAuto, tsManual)

// The state an owner-drawn item is drawn in.
KV_ENUM(TOwnerDrawStateFlag, odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odComboBoxEdit)
using TOwnerDrawState = TEnumSet<TOwnerDrawStateFlag>;

class TWinControl;
using TDrawItemEvent =
    std::function<void(TWinControl* control, int index, const TRect& rect, TOwnerDrawState state)>;
using TMeasureItemEvent = std::function<void(TWinControl* control, int index, int& height)>;

}  // namespace kv
