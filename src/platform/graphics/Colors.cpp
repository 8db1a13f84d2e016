/*
 * Keeps a mutable system colour table, started from and resettable to a fixed classic table, which
 * ColorToRGB consults for negative colour values. GetNearestColor snaps a colour to what
 * ScreenColorDepth can show, either by nearest-palette search or by per-channel quantizing. Names
 * and text forms convert through one name table, with "$" hex and decimal numbers as fallbacks.
 */
#include "platform/graphics/Colors.h"

#include <array>
#include <climits>
#include <cstdlib>

namespace kv {

namespace {

// Indexed by system colour index, so the order must follow the SysColor constants; index 25 has no
// named constant but still needs an entry.
constexpr std::array<TColor, SysColorCount> ClassicSysColors = {
    RGB(0xD4, 0xD0, 0xC8),  // scroll bar
    RGB(0x3A, 0x6E, 0xA5),  // desktop background
    RGB(0x0A, 0x24, 0x6A),  // active caption
    RGB(0x80, 0x80, 0x80),  // inactive caption
    RGB(0xD4, 0xD0, 0xC8),  // menu
    RGB(0xFF, 0xFF, 0xFF),  // window
    RGB(0x00, 0x00, 0x00),  // window frame
    RGB(0x00, 0x00, 0x00),  // menu text
    RGB(0x00, 0x00, 0x00),  // window text
    RGB(0xFF, 0xFF, 0xFF),  // caption text
    RGB(0xD4, 0xD0, 0xC8),  // active border
    RGB(0xD4, 0xD0, 0xC8),  // inactive border
    RGB(0x80, 0x80, 0x80),  // application workspace
    RGB(0x0A, 0x24, 0x6A),  // highlight
    RGB(0xFF, 0xFF, 0xFF),  // highlight text
    RGB(0xD4, 0xD0, 0xC8),  // button face
    RGB(0x80, 0x80, 0x80),  // button shadow
    RGB(0x80, 0x80, 0x80),  // gray text
    RGB(0x00, 0x00, 0x00),  // button text
    RGB(0xD4, 0xD0, 0xC8),  // inactive caption text
    RGB(0xFF, 0xFF, 0xFF),  // button highlight
    RGB(0x40, 0x40, 0x40),  // 3-D dark shadow
    RGB(0xD4, 0xD0, 0xC8),  // 3-D light
    RGB(0x00, 0x00, 0x00),  // tooltip text
    RGB(0xFF, 0xFF, 0xE1),  // tooltip background
    RGB(0xB5, 0xB5, 0xB5),  // (unused index 25)
    RGB(0x00, 0x00, 0x80),  // hot-tracked item
    RGB(0xA6, 0xCA, 0xF0),  // gradient of the active caption
    RGB(0xC0, 0xC0, 0xC0),  // gradient of the inactive caption
    RGB(0x0A, 0x24, 0x6A),  // menu highlight
    RGB(0xD4, 0xD0, 0xC8),  // menu bar
};

// Process-wide state: SetSysColor edits it and ResetSysColors copies the classic table back.
std::array<TColor, SysColorCount> gSysColors = ClassicSysColors;

struct TColorName {
  TColor Color;
  const char16_t* Name;
};

// Both directions search front to back, so the first name wins for equal values: 0xC0C0C0 becomes
// "clSilver", never "clLtGray", and 0x808080 becomes "clGray".
const TColorName ColorNames[] = {
    {clBlack, u"clBlack"}, {clMaroon, u"clMaroon"}, {clGreen, u"clGreen"}, {clOlive, u"clOlive"},
    {clNavy, u"clNavy"}, {clPurple, u"clPurple"}, {clTeal, u"clTeal"}, {clGray, u"clGray"},
    {clSilver, u"clSilver"}, {clRed, u"clRed"}, {clLime, u"clLime"}, {clYellow, u"clYellow"},
    {clBlue, u"clBlue"}, {clFuchsia, u"clFuchsia"}, {clAqua, u"clAqua"}, {clWhite, u"clWhite"},
    {clMoneyGreen, u"clMoneyGreen"}, {clSkyBlue, u"clSkyBlue"}, {clCream, u"clCream"},
    {clMedGray, u"clMedGray"}, {clLtGray, u"clLtGray"}, {clDkGray, u"clDkGray"},
    {clScrollBar, u"clScrollBar"}, {clBackground, u"clBackground"},
    {clActiveCaption, u"clActiveCaption"}, {clInactiveCaption, u"clInactiveCaption"},
    {clMenu, u"clMenu"}, {clWindow, u"clWindow"}, {clWindowFrame, u"clWindowFrame"},
    {clMenuText, u"clMenuText"}, {clWindowText, u"clWindowText"}, {clCaptionText, u"clCaptionText"},
    {clActiveBorder, u"clActiveBorder"}, {clInactiveBorder, u"clInactiveBorder"},
    {clAppWorkSpace, u"clAppWorkSpace"}, {clHighlight, u"clHighlight"},
    {clHighlightText, u"clHighlightText"}, {clBtnFace, u"clBtnFace"}, {clBtnShadow, u"clBtnShadow"},
    {clGrayText, u"clGrayText"}, {clBtnText, u"clBtnText"},
    {clInactiveCaptionText, u"clInactiveCaptionText"}, {clBtnHighlight, u"clBtnHighlight"},
    {cl3DDkShadow, u"cl3DDkShadow"}, {cl3DLight, u"cl3DLight"}, {clInfoText, u"clInfoText"},
    {clInfoBk, u"clInfoBk"}, {clHotLight, u"clHotLight"},
    {clGradientActiveCaption, u"clGradientActiveCaption"},
    {clGradientInactiveCaption, u"clGradientInactiveCaption"}, {clMenuHighlight, u"clMenuHighlight"},
    {clMenuBar, u"clMenuBar"}, {clNone, u"clNone"}, {clDefault, u"clDefault"},
};

// The 16 colours every palette device has.
constexpr TColor Vga16[] = {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clSilver,
                            clGray, clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite};

// Squared Euclidean distance in RGB; the largest, black to white, is 3 * 255 * 255 = 195075, well
// inside int.
int Distance(TColor a, TColor b) {
  const int dr = GetRValue(a) - GetRValue(b), dg = GetGValue(a) - GetGValue(b), db = GetBValue(a) - GetBValue(b);
  return dr * dr + dg * dg + db * db;
}

TColor NearestOf(TColor c, const TColor* palette, int count) {
  TColor best = palette[0];
  for (int i = 1; i < count; ++i)
    if (Distance(c, palette[i]) < Distance(c, best)) best = palette[i];
  return best;
}

// Nearest step of n equal steps over 0..255.
uint8_t Quantize(uint8_t v, int steps) {
  // Rounds to the nearest of steps levels: v = 200 with 6 steps gives (1000 + 127) / 255 = 4,
  // which maps back to 4 * 255 / 5 = 204.
  const int step = (v * (steps - 1) + 127) / 255;
  return uint8_t(step * 255 / (steps - 1));
}

}  // namespace

int ScreenColorDepth = 24;

TColor GetSysColor(int index) {
  return index >= 0 && index < SysColorCount ? gSysColors[size_t(index)] : clBlack;
}

void SetSysColor(int index, TColor rgb) {
  // The top byte is cleared, so a stored entry is always a plain RGB value.
  if (index >= 0 && index < SysColorCount) gSysColors[size_t(index)] = rgb & 0xFFFFFF;
}

void ResetSysColors() { gSysColors = ClassicSysColors; }

// Negative values are system colours with the index in the low byte: clBtnFace (0x8000000F) reads
// entry 15; clNone and clDefault are positive and pass through.
TColor ColorToRGB(TColor color) { return color < 0 ? GetSysColor(color & 0xFF) : color; }

TColor GetNearestColor(TColor color) {
  const TColor c = ColorToRGB(color);
  if (c == clDefault || c == clNone) return c;
  if (ScreenColorDepth <= 4) return NearestOf(c, Vga16, 16);
  if (ScreenColorDepth <= 8) {
    // The 16 fixed colours plus a 6x6x6 colour cube.
    const TColor cube = RGB(Quantize(GetRValue(c), 6), Quantize(GetGValue(c), 6), Quantize(GetBValue(c), 6));
    const TColor vga = NearestOf(c, Vga16, 16);
    // On a tie the fixed colour is preferred to the cube entry.
    return Distance(c, vga) <= Distance(c, cube) ? vga : cube;
  }
  // 5-6-5 screen: 32 levels of red and blue, 64 of green.
  if (ScreenColorDepth <= 16) return RGB(Quantize(GetRValue(c), 32), Quantize(GetGValue(c), 64), Quantize(GetBValue(c), 32));
  // Any bits above the 24 colour bits are dropped.
  return c & 0xFFFFFF;
}

bool ColorToIdent(TColor color, String& ident) {
  for (const auto& n : ColorNames)
    if (n.Color == color) {
      ident = n.Name;
      return true;
    }
  return false;
}

bool IdentToColor(StringView ident, TColor& color) {
  for (const auto& n : ColorNames)
    if (SameText(ident, n.Name)) {
      color = n.Color;
      return true;
    }
  return false;
}

String ColorToString(TColor color) {
  String name;
  if (ColorToIdent(color, name)) return name;
  // Unnamed colours print as "$" and eight hex digits, for example "$00123456".
  return u"$" + IntToHex(uint32_t(color), 8);
}

bool TryStringToColor(StringView text, TColor& color) {
  if (IdentToColor(text, color)) return true;
  if (!text.empty() && text[0] == u'$') {
    // One to eight hex digits, so the value fits in 32 bits.
    if (text.size() < 2 || text.size() > 9) return false;
    uint32_t v = 0;
    for (Char ch : text.substr(1)) {
      int d;
      if (ch >= u'0' && ch <= u'9') d = ch - u'0';
      else if (ch >= u'a' && ch <= u'f') d = ch - u'a' + 10;
      else if (ch >= u'A' && ch <= u'F') d = ch - u'A' + 10;
      else return false;
      v = v * 16 + uint32_t(d);
    }
    // Eight digits with the top bit set wrap to a negative TColor, so "$8000000F" reads as the
    // system colour clBtnFace.
    color = TColor(v);
    return true;
  }
  int32_t v;
  // Otherwise the text is read as decimal, so "-2147483633" is clBtnFace too; on failure color is
  // left untouched.
  if (!TryStrToInt(text, v)) return false;
  color = v;
  return true;
}

}  // namespace kv
