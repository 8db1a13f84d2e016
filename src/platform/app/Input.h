// Where the mouse is, which window holds the mouse capture, and the cursor shapes. The backend
// keeps the cursor position up to date as input arrives; the headless driver sets it directly.
#pragma once

#include "platform/app/Focus.h"
#include "platform/graphics/Types.h"

#include <cstdint>

namespace kv {

TPoint GetCursorPos();
void SetCursorPos(TPoint screenPos);

// The window that receives every mouse message while it holds the capture, whatever lies under
// the cursor. Setting it tells the previous holder with WM_CAPTURECHANGED.
TWindowHandle GetCapture();
TWindowHandle SetCapture(TWindowHandle window);
void ReleaseCapture();

// Cursor shapes (the control library's numbering).
using TCursor = int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

// The shape shown now (the backend shows it): the screen's override when set, else the shape of
// the control under the mouse.
TCursor CurrentCursorShape();
void SetCurrentCursorShape(TCursor cursor);

}  // namespace kv
