// Drawing in the classic look (themes off): 3-D frames and edges, frame controls (push buttons,
// check and radio boxes, scroll arrows) in their states, and the dotted and XOR pens that focus
// marks and drag lines use. Everything is drawn with canvas calls, so it draws the same on the
// recording device, a Cairo image and a window.
#pragma once

#include "platform/graphics/Canvas.h"

#include <cstdint>

namespace kv {

// Edges: an outer and an inner ring, each raised or sunken.
constexpr uint32_t BDR_RAISEDOUTER = 0x0001;
constexpr uint32_t BDR_SUNKENOUTER = 0x0002;
constexpr uint32_t BDR_RAISEDINNER = 0x0004;
constexpr uint32_t BDR_SUNKENINNER = 0x0008;
constexpr uint32_t EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr uint32_t EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr uint32_t EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr uint32_t EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
// Which sides DrawEdge draws, and what else it does.
constexpr uint32_t BF_LEFT = 0x0001;
constexpr uint32_t BF_TOP = 0x0002;
constexpr uint32_t BF_RIGHT = 0x0004;
constexpr uint32_t BF_BOTTOM = 0x0008;
constexpr uint32_t BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
constexpr uint32_t BF_MIDDLE = 0x0800;  // fill the inside with clBtnFace
constexpr uint32_t BF_SOFT = 0x1000;
constexpr uint32_t BF_ADJUST = 0x2000;  // shrink the rectangle by what was drawn
constexpr uint32_t BF_FLAT = 0x4000;
constexpr uint32_t BF_MONO = 0x8000;

// Frame controls: the kind, then its part and state.
constexpr uint32_t DFC_CAPTION = 1;
constexpr uint32_t DFC_MENU = 2;
constexpr uint32_t DFC_SCROLL = 3;
constexpr uint32_t DFC_BUTTON = 4;
constexpr uint32_t DFCS_BUTTONCHECK = 0x0000;
constexpr uint32_t DFCS_BUTTONRADIO = 0x0004;
constexpr uint32_t DFCS_BUTTON3STATE = 0x0008;
constexpr uint32_t DFCS_BUTTONPUSH = 0x0010;
constexpr uint32_t DFCS_SCROLLUP = 0x0000;
constexpr uint32_t DFCS_SCROLLDOWN = 0x0001;
constexpr uint32_t DFCS_SCROLLLEFT = 0x0002;
constexpr uint32_t DFCS_SCROLLRIGHT = 0x0003;
constexpr uint32_t DFCS_SCROLLCOMBOBOX = 0x0005;
constexpr uint32_t DFCS_INACTIVE = 0x0100;
constexpr uint32_t DFCS_PUSHED = 0x0200;
constexpr uint32_t DFCS_CHECKED = 0x0400;
constexpr uint32_t DFCS_FLAT = 0x4000;
constexpr uint32_t DFCS_MONO = 0x8000;

// Draws a frame width pixels wide: top and left in topColor, bottom and right in bottomColor.
// rect shrinks to the inside of the frame.
void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width);

// Draws the edges of rect (EDGE_..., BDR_...) on the sides in flags (BF_...); answers true.
// With BF_ADJUST rect shrinks to the inside.
bool DrawEdge(TCanvas& canvas, TRect& rect, uint32_t edge, uint32_t flags);

// Draws a frame control of kind (DFC_...) in state (DFCS_...) filling rect.
bool DrawFrameControl(TCanvas& canvas, const TRect& rect, uint32_t kind, uint32_t state);

// A solid triangle pointing in direction (DFCS_SCROLLUP ... DFCS_SCROLLRIGHT) centred in rect.
void DrawArrow(TCanvas& canvas, const TRect& rect, uint32_t direction, TColor color);

// The check mark of a check box, in the box's inside rectangle.
void DrawCheckMark(TCanvas& canvas, const TRect& inside, TColor color);

// A one-pixel dotted pen (focus marks, the etched separator of a disabled menu item).
void SetDottedPen(TCanvas& canvas, TColor color);
// A pen that inverts what it crosses: drawing the same line twice leaves nothing (drag lines).
void SetXorPen(TCanvas& canvas);

// Text of a disabled control: in clBtnHighlight shifted one pixel, then in clBtnShadow in place.
void DrawDisabledText(TCanvas& canvas, StringView text, TRect rect, uint32_t flags);

}  // namespace kv
