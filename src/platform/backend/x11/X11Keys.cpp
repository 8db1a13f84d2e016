/*
 * Turns X keyboard identifiers into virtual-key codes and typed characters using only constant
 * tables and keysym arithmetic, with no shared state. VirtualKeyFromKeyName reads an XKB key name:
 * letter and digit rows by position, function keys, keypad digits, then a list of other named
 * keys. VirtualKeyFromKeysym maps a keysym to the code it has on a US layout. KeysymToChar gives
 * the character a keysym types: Latin-1, Unicode keysyms, the KOI8-ordered Cyrillic block, a few
 * further Cyrillic letters and the keypad's signs and digits. Each returns 0 when nothing matches.
 */
#include "platform/backend/x11/X11Keys.h"

#include "platform/app/VirtualKeys.h"

#include <X11/keysym.h>


namespace kv {

namespace {

// Several names may share one code (left and right Shift both give VK_SHIFT); the list is searched
// in order and the first match wins.
struct TNamedKey {
  const char* Name;
  uint16_t Vk;
};

// The XKB names of the keys a data-entry program uses, as the evdev and xfree86 keymaps name them.
constexpr TNamedKey NamedKeys[] = {
    {"TLDE", VK_OEM_3},      {"AE11", VK_OEM_MINUS},  {"AE12", VK_OEM_PLUS},   {"AD11", VK_OEM_4},
    {"AD12", VK_OEM_6},      {"AC10", VK_OEM_1},      {"AC11", VK_OEM_7},      {"AB08", VK_OEM_COMMA},
    {"AB09", VK_OEM_PERIOD}, {"AB10", VK_OEM_2},      {"BKSL", VK_OEM_5},      {"SPCE", VK_SPACE},
    {"ESC", VK_ESCAPE},      {"RTRN", VK_RETURN},     {"TAB", VK_TAB},         {"BKSP", VK_BACK},
    {"INS", VK_INSERT},      {"DELE", VK_DELETE},     {"HOME", VK_HOME},       {"END", VK_END},
    {"PGUP", VK_PRIOR},      {"PGDN", VK_NEXT},       {"UP", VK_UP},           {"DOWN", VK_DOWN},
    {"LEFT", VK_LEFT},       {"RGHT", VK_RIGHT},      {"LFSH", VK_SHIFT},      {"RTSH", VK_SHIFT},
    {"LCTL", VK_CONTROL},    {"RCTL", VK_CONTROL},    {"LALT", VK_MENU},       {"RALT", VK_MENU},
    {"LWIN", VK_LWIN},       {"RWIN", VK_RWIN},       {"COMP", VK_APPS},       {"MENU", VK_APPS},
    {"CAPS", VK_CAPITAL},    {"NMLK", VK_NUMLOCK},    {"SCLK", VK_SCROLL},     {"PRSC", VK_SNAPSHOT},
    {"PAUS", VK_PAUSE},      {"KPDL", VK_DECIMAL},    {"KPEN", VK_RETURN},     {"KPAD", VK_ADD},
    {"KPSU", VK_SUBTRACT},   {"KPMU", VK_MULTIPLY},   {"KPDV", VK_DIVIDE},
};

// Letters by their row and place: AD01 is Q, AC01 is A, AB01 is Z.
constexpr std::string_view RowD = "QWERTYUIOP";
// Rows are shorter than the keys they name: AC10 and AB08 run past these strings, fail the range
// check and are found in NamedKeys instead (VK_OEM_1, VK_OEM_COMMA).
constexpr std::string_view RowC = "ASDFGHJKL";
constexpr std::string_view RowB = "ZXCVBNM";

// Answers -1 for anything but exactly two decimal digits, and -1 fails every range check its
// callers make.
int TwoDigits(std::string_view s) {
  if (s.size() != 2 || s[0] < '0' || s[0] > '9' || s[1] < '0' || s[1] > '9') return -1;
  return (s[0] - '0') * 10 + (s[1] - '0');
}

// The Cyrillic keysyms 0x6c0..0x6ff follow the KOI8 order: lower case, then upper case.
constexpr char16_t CyrillicLower[] = u"юабцдефгхийклмнопярстужвьызшэщчъ";
// Each array holds 32 letters plus the terminating NUL, so an index from 0 to 31 taken from a
// 32-keysym range always lands on a letter.
constexpr char16_t CyrillicUpper[] = u"ЮАБЦДЕФГХИЙКЛМНОПЯРСТУЖВЬЫЗШЭЩЧЪ";

}  // namespace

// A name the server padded with NULs, such as "ESC\0", is cut at the first NUL so that it can
// match "ESC".
uint16_t VirtualKeyFromKeyName(std::string_view name) {
  // Names are padded with NULs to four characters in the server's table.
  if (const size_t nul = name.find('\0'); nul != std::string_view::npos) name = name.substr(0, nul);
  // Digit row: AE01..AE09 give '1'..'9' and AE10 gives '0', so AE03 yields '3'; AE11 and AE12 fall
  // through to the table.
  if (name.size() == 4 && name[0] == 'A') {
    const int n = TwoDigits(name.substr(2));
    switch (name[1]) {
      case 'E':
        if (n >= 1 && n <= 9) return uint16_t('0' + n);
        if (n == 10) return '0';
        break;
      case 'D':
        if (n >= 1 && n <= int(RowD.size())) return uint16_t(RowD[size_t(n - 1)]);
        break;
      case 'C':
        if (n >= 1 && n <= int(RowC.size())) return uint16_t(RowC[size_t(n - 1)]);
        break;
      case 'B':
        if (n >= 1 && n <= int(RowB.size())) return uint16_t(RowB[size_t(n - 1)]);
        break;
      default: break;
    }
  }
  // Only FK01..FK12 are mapped; FK13 is in no table and yields 0.
  if (name.size() == 4 && name.substr(0, 2) == "FK") {
    const int n = TwoDigits(name.substr(2));
    if (n >= 1 && n <= 12) return uint16_t(VK_F1 + n - 1);
  }
  // Keypad digits have three-character names, so KP7 gives VK_NUMPAD0 + 7.
  if (name.size() == 3 && name.substr(0, 2) == "KP" && name[2] >= '0' && name[2] <= '9')
    return uint16_t(VK_NUMPAD0 + (name[2] - '0'));
  for (const TNamedKey& k : NamedKeys)
    if (name == k.Name) return k.Vk;
  return 0;
}

uint16_t VirtualKeyFromKeysym(unsigned long keysym) {
  // Letter codes are the upper-case ASCII letters, so a lower-case keysym is shifted onto them:
  // XK_b gives 'B'.
  if (keysym >= XK_a && keysym <= XK_z) return uint16_t('A' + (keysym - XK_a));
  // Upper-case letter and digit keysyms equal their ASCII codes and are used as they are.
  if (keysym >= XK_A && keysym <= XK_Z) return uint16_t(keysym);
  if (keysym >= XK_0 && keysym <= XK_9) return uint16_t(keysym);
  if (keysym >= XK_F1 && keysym <= XK_F12) return uint16_t(VK_F1 + (keysym - XK_F1));
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return uint16_t(VK_NUMPAD0 + (keysym - XK_KP_0));
  switch (keysym) {
    case XK_space: return VK_SPACE;
    case XK_Return: case XK_KP_Enter: return VK_RETURN;
    case XK_Escape: return VK_ESCAPE;
    case XK_Tab: case XK_ISO_Left_Tab: return VK_TAB;
    case XK_BackSpace: return VK_BACK;
    case XK_Insert: return VK_INSERT;
    case XK_Delete: return VK_DELETE;
    case XK_Home: return VK_HOME;
    case XK_End: return VK_END;
    case XK_Page_Up: return VK_PRIOR;
    case XK_Page_Down: return VK_NEXT;
    case XK_Left: return VK_LEFT;
    case XK_Right: return VK_RIGHT;
    case XK_Up: return VK_UP;
    case XK_Down: return VK_DOWN;
    case XK_Shift_L: case XK_Shift_R: return VK_SHIFT;
    case XK_Control_L: case XK_Control_R: return VK_CONTROL;
    case XK_Alt_L: case XK_Alt_R: case XK_Meta_L: case XK_Meta_R: return VK_MENU;
    case XK_Super_L: return VK_LWIN;
    case XK_Super_R: return VK_RWIN;
    case XK_Menu: return VK_APPS;
    case XK_Caps_Lock: return VK_CAPITAL;
    case XK_Num_Lock: return VK_NUMLOCK;
    case XK_Scroll_Lock: return VK_SCROLL;
    case XK_Print: return VK_SNAPSHOT;
    case XK_Pause: return VK_PAUSE;
    case XK_minus: return VK_OEM_MINUS;
    case XK_equal: return VK_OEM_PLUS;
    case XK_bracketleft: return VK_OEM_4;
    case XK_bracketright: return VK_OEM_6;
    case XK_semicolon: return VK_OEM_1;
    case XK_apostrophe: return VK_OEM_7;
    case XK_grave: return VK_OEM_3;
    case XK_backslash: return VK_OEM_5;
    case XK_comma: return VK_OEM_COMMA;
    case XK_period: return VK_OEM_PERIOD;
    case XK_slash: return VK_OEM_2;
    case XK_KP_Decimal: return VK_DECIMAL;
    case XK_KP_Add: return VK_ADD;
    case XK_KP_Subtract: return VK_SUBTRACT;
    case XK_KP_Multiply: return VK_MULTIPLY;
    case XK_KP_Divide: return VK_DIVIDE;
    default: return 0;
  }
}

char32_t KeysymToChar(unsigned long keysym) {
  // Printable ASCII and Latin-1 keysyms are the code points themselves.
  if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF)) return char32_t(keysym);
  // Unicode keysyms: 0x01000000 plus the code point.
  if ((keysym & 0xFF000000UL) == 0x01000000UL) {
    // For example 0x0100263A gives U+263A; control characters, DEL and values past U+10FFFF give
    // 0.
    const char32_t c = char32_t(keysym & 0x00FFFFFFUL);
    return c >= 0x20 && c != 0x7F && c <= 0x10FFFF ? c : 0;
  }
  // Keysym 0x6C1 gives index 1, the 'а' of CyrillicLower.
  if (keysym >= 0x6C0 && keysym <= 0x6DF) return CyrillicLower[keysym - 0x6C0];
  if (keysym >= 0x6E0 && keysym <= 0x6FF) return CyrillicUpper[keysym - 0x6E0];
  switch (keysym) {
    // Reached only for keysyms outside the two Cyrillic ranges just tested, which is where these
    // letters lie.
    case XK_Cyrillic_io: return U'ё';
    case XK_Cyrillic_IO: return U'Ё';
    case XK_Ukrainian_ie: return U'є';
    case XK_Ukrainian_IE: return U'Є';
    case XK_Ukrainian_i: return U'і';
    case XK_Ukrainian_I: return U'І';
    case XK_Ukrainian_yi: return U'ї';
    case XK_Ukrainian_YI: return U'Ї';
    case XK_Ukrainian_ghe_with_upturn: return U'ґ';
    case XK_Ukrainian_GHE_WITH_UPTURN: return U'Ґ';
    case XK_Byelorussian_shortu: return U'ў';
    case XK_Byelorussian_SHORTU: return U'Ў';
    // Keypad signs type their characters even though VirtualKeyFromKeysym gives them the keypad's
    // own codes.
    case XK_KP_Space: return U' ';
    case XK_KP_Decimal: return U'.';
    case XK_KP_Add: return U'+';
    case XK_KP_Subtract: return U'-';
    case XK_KP_Multiply: return U'*';
    case XK_KP_Divide: return U'/';
    case XK_KP_Equal: return U'=';
    default: break;
  }
  // XK_KP_0..XK_KP_9 type '0'..'9': XK_KP_4 gives '4'.
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return char32_t(U'0' + (keysym - XK_KP_0));
  return 0;
}

}  // namespace kv
