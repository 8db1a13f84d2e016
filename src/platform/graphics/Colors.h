// Colours as the platform encodes them: 0x00BBGGRR for an RGB value, or a negative number
// (0x80000000 | index) naming a system colour that ColorToRGB resolves through the classic
// system colour table. clDefault and clNone are markers, never drawn.
#pragma once

#include "platform/rtl/KVString.h"

#include <cstdint>

namespace kv {

using TColor = int32_t;

constexpr TColor RGB(uint8_t r, uint8_t g, uint8_t b) { return TColor(r | (g << 8) | (b << 16)); }
constexpr uint8_t GetRValue(TColor c) { return uint8_t(c & 0xFF); }
constexpr uint8_t GetGValue(TColor c) { return uint8_t((c >> 8) & 0xFF); }
constexpr uint8_t GetBValue(TColor c) { return uint8_t((c >> 16) & 0xFF); }

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clLtGray = 0xC0C0C0;
constexpr TColor clDkGray = 0x808080;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;

// "Keep your own colour" in a field colour; the control's colour is used instead.
constexpr TColor clDefault = 0x1FFFFFFF;
// "No colour": nothing is painted (for example a transparent text background).
constexpr TColor clNone = 0x20000000;

constexpr TColor SysColor(int index) { return TColor(0x80000000u | uint32_t(index)); }
constexpr TColor clScrollBar = SysColor(0);
constexpr TColor clBackground = SysColor(1);
constexpr TColor clActiveCaption = SysColor(2);
constexpr TColor clInactiveCaption = SysColor(3);
constexpr TColor clMenu = SysColor(4);
constexpr TColor clWindow = SysColor(5);
constexpr TColor clWindowFrame = SysColor(6);
constexpr TColor clMenuText = SysColor(7);
constexpr TColor clWindowText = SysColor(8);
constexpr TColor clCaptionText = SysColor(9);
constexpr TColor clActiveBorder = SysColor(10);
constexpr TColor clInactiveBorder = SysColor(11);
constexpr TColor clAppWorkSpace = SysColor(12);
constexpr TColor clHighlight = SysColor(13);
constexpr TColor clHighlightText = SysColor(14);
constexpr TColor clBtnFace = SysColor(15);
constexpr TColor clBtnShadow = SysColor(16);
constexpr TColor clGrayText = SysColor(17);
constexpr TColor clBtnText = SysColor(18);
constexpr TColor clInactiveCaptionText = SysColor(19);
constexpr TColor clBtnHighlight = SysColor(20);
constexpr TColor cl3DDkShadow = SysColor(21);
constexpr TColor cl3DLight = SysColor(22);
constexpr TColor clInfoText = SysColor(23);
constexpr TColor clInfoBk = SysColor(24);
constexpr TColor clHotLight = SysColor(26);
constexpr TColor clGradientActiveCaption = SysColor(27);
constexpr TColor clGradientInactiveCaption = SysColor(28);
constexpr TColor clMenuHighlight = SysColor(29);
constexpr TColor clMenuBar = SysColor(30);

// Number of entries in the system colour table (indexes 0..30).
constexpr int SysColorCount = 31;

// The RGB value of a system colour index (classic scheme); black for an unknown index.
TColor GetSysColor(int index);
// Replaces one entry of the system colour table (tests, themes); unknown indexes are ignored.
void SetSysColor(int index, TColor rgb);
// Puts the classic scheme back.
void ResetSysColors();

// A system colour becomes its RGB value; an RGB value, clDefault and clNone stay as they are.
TColor ColorToRGB(TColor color);

// Colour depth of the screen in bits per pixel (24 unless a program or test says otherwise).
extern int ScreenColorDepth;
// The nearest colour the screen can show: the colour itself on a true-colour screen, the
// nearest entry of the 16-colour or 256-colour palette on a 4- or 8-bit screen, 5-6-5 steps
// on a 16-bit screen. System colours are resolved first; clDefault and clNone stay.
TColor GetNearestColor(TColor color);

// Names as form resources store them: "clBtnFace" <-> value. ColorToString gives the name when
// there is one, else "$00BBGGRR"; StringToColor accepts a name, a decimal or a "$" hex number.
bool ColorToIdent(TColor color, String& ident);
bool IdentToColor(StringView ident, TColor& color);
String ColorToString(TColor color);
// False (color untouched) for text that is neither a name nor a number.
bool TryStringToColor(StringView text, TColor& color);

}  // namespace kv
