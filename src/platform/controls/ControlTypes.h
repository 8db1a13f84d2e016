// Types shared by every control: alignment, anchors, styles and states, mouse buttons, the event
// types of controls, and the hint record of CM_HINTSHOW.
#pragma once

#include "platform/app/Input.h"
#include "platform/app/VirtualKeys.h"
#include "platform/classes/EnumInfo.h"
#include "platform/classes/EnumSet.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Types.h"
#include "platform/rtl/KVString.h"

#include <cstdint>
#include <functional>

namespace kv {

class TObject;
class TControl;
class TMetaClass;

// Where a control sits in its parent's client area; alNone keeps its bounds.
KV_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom)
// Edges of the parent a control keeps its distance to when the parent is resized.
KV_ENUM(TAnchorKind, akLeft, akTop, akRight, akBottom)
using TAnchors = TEnumSet<TAnchorKind>;
constexpr TAnchors DefaultAnchors{akLeft, akTop};

// What a control class does (fixed by its constructor).
enum TControlStyleFlag {
  csAcceptsControls,  // children may be placed in it
  csCaptureMouse,     // takes the mouse capture while a button is down over it
  csDesignInteractive,
  csClickEvents,      // a press and release inside it is a Click
  csFramed,
  csSetCaption,       // the caption follows the name until set
  csOpaque,           // paints its whole client area (no background under it)
  csDoubleClicks,     // double clicks arrive as such (else as a second press)
  csFixedWidth,
  csFixedHeight,
  csNoDesignVisible,
  csReplicatable,
  csNoStdEvents,
  csDisplayDragImage,
  csReflector,
  csActionClient,
  csMenuEvents,
  csNeedsBorderPaint,
  csParentBackground,
};
using TControlStyle = TEnumSet<TControlStyleFlag>;

// What a control is doing now.
enum TControlStateFlag {
  csLButtonDown,      // the left button went down over it
  csClicked,          // ... and a release inside makes a Click
  csPalette,
  csReadingState,
  csAlignmentNeeded,  // alignment was asked for while disabled
  csFocusing,         // focus is moving to it
  csCreating,         // its handle is being made
  csPaintCopy,
  csCustomPaint,
  csDestroyingHandle, // its handle is going (RecreateWnd keeps its state meanwhile)
  csDocking,
  csRecreating,       // RecreateWnd runs
};
using TControlState = TEnumSet<TControlStateFlag>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

using TMouseEvent = std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;
using TKeyEvent = std::function<void(TObject* sender, uint16_t& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TObject* sender, char16_t& key)>;
using TMouseWheelEvent =
    std::function<void(TObject* sender, TShiftState shift, int wheelDelta, TPoint mousePos, bool& handled)>;

// Modal results (the platform's button answers).
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;

// The hint about to be shown, as CM_HINTSHOW hands it to the control (LParam points to it). The
// control may change any field; answering a non-zero Result refuses the hint.
struct THintInfo {
  TControl* HintControl = nullptr;
  const TMetaClass* HintWindowClass = nullptr;
  TPoint HintPos;          // screen position of the hint window's top-left corner
  int HintMaxWidth = 0;
  TColor HintColor = clInfoBk;
  TRect CursorRect;        // the hint stays while the cursor stays in this rectangle (control coordinates)
  TPoint CursorPos;        // the cursor in control coordinates
  int ReshowTimeout = 0;   // ms after which the hint is asked for again, 0 never
  int HideTimeout = 0;     // ms the hint stays, 0 the application's HintHidePause
  String HintStr;
  void* HintData = nullptr;
};

// Shift state from the key state table and mouse key flags.
TShiftState KeyboardShiftState();
TShiftState KeysToShiftState(uintptr_t keys);
// The shift state a key message's key data carries (Alt from the data, Shift and Ctrl from the table).
TShiftState KeyDataToShiftState(intptr_t keyData);

}  // namespace kv
