/*
 * Turns the key state table and the flags of key and mouse messages into TShiftState sets, with
 * one flag for each pressed key or button.
 */
#include "platform/controls/ControlTypes.h"

#include "platform/app/Messages.h"
#include "platform/app/MessageQueue.h"

namespace kv {

TShiftState KeyboardShiftState() {
  TShiftState s;
  // A negative GetKeyState result has its high bit set, which means the key is down.
  if (GetKeyState(VK_SHIFT) < 0) s.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) s.Include(ssCtrl);
  if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
  return s;
}

TShiftState KeysToShiftState(uintptr_t keys) {
  TShiftState s;
  if (keys & MK_SHIFT) s.Include(ssShift);
  if (keys & MK_CONTROL) s.Include(ssCtrl);
  if (keys & MK_LBUTTON) s.Include(ssLeft);
  if (keys & MK_RBUTTON) s.Include(ssRight);
  if (keys & MK_MBUTTON) s.Include(ssMiddle);
  // The mouse key flags carry no Alt bit, so Alt is read from the key state table.
  if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
  return s;
}

TShiftState KeyDataToShiftState(intptr_t keyData) {
  TShiftState s;
  if (GetKeyState(VK_SHIFT) < 0) s.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) s.Include(ssCtrl);
  if (keyData & KF_ALTDOWN) s.Include(ssAlt);
  return s;
}

}  // namespace kv
