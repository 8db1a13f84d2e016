// The button an edit draws in its frame: its size and place, and how each style is drawn (spin
// halves, dots, arrows) in the classic look, with canvas calls only, so that it draws the same on
// the recording device, a Cairo image and a window.
#pragma once

#include "controls/EditTypes.h"
#include "platform/graphics/Canvas.h"

namespace kv {

// The button's width: the width of a scroll bar's thumb.
constexpr int EditButtonWidth = 16;

// The button's rectangle in the window rectangle (0, 0, width, height) of an edit: at the right,
// inside a border of 2 pixels when the edit has one; a bevel of c pixels shrinks it by c on every
// side and moves its left edge 2c further left.
TRect EditButtonRect(int width, int height, bool border, int bevel = 0);

// Draws the button of style in rect: flat for an edit without a border, state the pressed and
// hot bits (ebs...). A spin button is drawn as its two halves, the upper one h - round(h / 2)
// high.
void DrawEditButton(TCanvas& canvas, const TRect& rect, TBtnStyleAll style, bool flat, bool enabled, uint8_t state);

// The triangle of a spin half: its base 2s wide and its apex s pixels from the base, s taken from
// the half's size; pressed, it moves one pixel up (upper half) or down (lower half). Three points,
// the base's two ends first.
void SpinTriangle(const TRect& half, bool up, bool pressed, TPoint out[3]);

// The three dots of btnsDots in rect R, in color: single pixels, 3x3 squares or circles as the
// width allows.
void DrawEditDots(TCanvas& canvas, const TRect& r, TColor color);

}  // namespace kv
