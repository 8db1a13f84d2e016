// The X11 backend's key tables: virtual keys from the physical key's name whatever the layout, and
// the text of keysyms when no input method is open.
#include <gtest/gtest.h>  // first: the X headers define None, Bool, Status as macros

#include "platform/app/VirtualKeys.h"
#include "platform/backend/x11/X11Keys.h"

#include <X11/keysym.h>

#include <string>

namespace kv {
namespace {

TEST(X11Keys, VirtualKeysComeFromThePhysicalKey) {
  struct TCase {
    std::string Name;
    uint16_t Vk;
  } cases[] = {
      {"AC01", 'A'},        {"AD01", 'Q'},        {"AB07", 'M'},     {"AE01", '1'},  {"AE10", '0'},
      {"AC10", VK_OEM_1},   {"AB08", VK_OEM_COMMA}, {"TLDE", VK_OEM_3}, {"FK01", VK_F1}, {"FK12", VK_F12},
      {"RTRN", VK_RETURN},  {"ESC", VK_ESCAPE},   {"LFSH", VK_SHIFT}, {"RALT", VK_MENU}, {"KP7", uint16_t(VK_NUMPAD0 + 7)},
      {std::string("TAB\0", 4), VK_TAB},  // names come padded with NULs
      {"AC12", 0},          {"FK13", 0},          {"XXXX", 0},       {"", 0},
  };
  for (const TCase& c : cases) EXPECT_EQ(VirtualKeyFromKeyName(c.Name), c.Vk) << c.Name;
}

TEST(X11Keys, KeysymsWithoutKeyNamesStillGiveKeys) {
  EXPECT_EQ(VirtualKeyFromKeysym(XK_a), 'A');
  EXPECT_EQ(VirtualKeyFromKeysym(XK_Z), 'Z');
  EXPECT_EQ(VirtualKeyFromKeysym(XK_ISO_Left_Tab), VK_TAB);
  EXPECT_EQ(VirtualKeyFromKeysym(XK_Page_Down), VK_NEXT);
  EXPECT_EQ(VirtualKeyFromKeysym(XK_Cyrillic_ef), 0);  // the first group is the Latin one
}

TEST(X11Keys, KeysymsTypeLatinCyrillicAndUnicode) {
  struct TCase {
    unsigned long Keysym;
    char32_t Char;
  } cases[] = {
      {XK_a, U'a'},           {XK_A, U'A'},           {XK_space, U' '},      {XK_eacute, U'é'},
      {XK_Cyrillic_ef, U'ф'}, {XK_Cyrillic_EF, U'Ф'}, {XK_Cyrillic_yu, U'ю'}, {XK_Cyrillic_HARDSIGN, U'Ъ'},
      {XK_Cyrillic_io, U'ё'}, {XK_Cyrillic_IO, U'Ё'}, {0x10020AC, U'€'},     {XK_KP_5, U'5'},
      {XK_Return, 0},         {XK_Shift_L, 0},        {XK_Left, 0},          {0x1000007, 0},
  };
  for (const TCase& c : cases) EXPECT_EQ(KeysymToChar(c.Keysym), c.Char) << std::hex << c.Keysym;
}

}  // namespace
}  // namespace kv
