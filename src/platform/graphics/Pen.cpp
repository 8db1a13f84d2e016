#include "platform/graphics/Pen.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {

KV_REGISTER(TPen) {}

uint32_t MixPixel(TPenMode mode, uint32_t pen, uint32_t screen) {
  // Truth table per mode over (pen bit, screen bit): bit 3 = (1,1), bit 2 = (1,0), bit 1 = (0,1), bit 0 = (0,0).
  static constexpr uint8_t Tables[16] = {
      0x0,  // black
      0xF,  // white
      0xA,  // nop: screen
      0x5,  // not screen
      0xC,  // copy: pen
      0x3,  // not pen
      0xD,  // pen or not screen
      0x4,  // pen and not screen
      0xB,  // not pen or screen
      0x2,  // not pen and screen
      0xE,  // pen or screen
      0x1,  // not (pen or screen)
      0x8,  // pen and screen
      0x7,  // not (pen and screen)
      0x6,  // pen xor screen
      0x9,  // not (pen xor screen)
  };
  const uint8_t t = Tables[unsigned(mode) & 15];
  const uint32_t p = pen & 0xFFFFFF, s = screen & 0xFFFFFF, all = 0xFFFFFF;
  uint32_t r = 0;
  if (t & 8) r |= p & s;
  if (t & 4) r |= p & ~s;
  if (t & 2) r |= ~p & s;
  if (t & 1) r |= ~p & ~s;
  return r & all;
}

}  // namespace kv
