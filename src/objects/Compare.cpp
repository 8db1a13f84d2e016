/*
 * A comparison whose integer key tells OnCompare how to order two items. Setting a new key shows
 * the busy cursor, adds a non-negative key to an optional history and fires OnCompareKeyChange.
 * Compare asks OnCompare once per history key until one decides, or once with the current key. The
 * format settings each report their change through OnFormatChange with a change code, and the edit
 * methods let handlers propose values that then pass through the setters.
 */
#include "objects/Compare.h"

#include "objects/BusyCursor.h"
#include "objects/ObjectStream.h"
#include "platform/classes/Events.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {


KV_REGISTER(TCompare) {
  P.Boolean(u"CompareHistory", &TCompare::CompareHistory, &TCompare::SetCompareHistory).Default(true);
  P.Integer(u"CompareKey", &TCompare::CompareKey, &TCompare::SetCompareKey);
  P.Event(u"OnCompare", &TCompare::OnCompare);
  P.Event(u"OnCompareKeyChange", &TCompare::OnCompareKeyChange);
  P.Event(u"OnCompareKeyEdit", &TCompare::OnCompareKeyEdit);
  P.Event(u"OnFormatChange", &TCompare::OnFormatChange);
  P.Event(u"OnFormatEdit", &TCompare::OnFormatEdit);
}

void TCompare::SetCompareHistory(bool value) {
  if (value == FCompareHistory) return;
  FCompareHistory = value;
  // Turning history off drops it, so turning it on again starts an empty one.
  if (!value) FHistory.reset();
}

void TCompare::SetCompareKey(int32_t value) {
  if (value == FCompareKey) return;
  TBusyCursor busy;
  FCompareKey = value;
  // A negative key is stored but neither recorded nor announced.
  if (value < 0) return;
  if (FCompareHistory) {
    if (!FHistory) FHistory = std::make_unique<TIntHistory>();
    FHistory->Add(value);
  }
  FireEvent(OnCompareKeyChange, this, value);
}

void TCompare::SetFirstLineOnly(bool value) {
  if (value == FFirstLineOnly) return;
  FFirstLineOnly = value;
  DoFormatChange(3);
}

void TCompare::SetRowMask(int32_t value) {
  if (value == FRowMask) return;
  FRowMask = value;
  DoFormatChange(1);
}

void TCompare::SetColMask(int64_t value) {
  if (value == FColMask) return;
  FColMask = value;
  DoFormatChange(2);
}

String TCompare::GetKeyText() { return String(); }
void TCompare::SetKeyText(const String&) {}
// Here the key text is empty, so HasKeyText answers false and KeyTextChanged answers false.
bool TCompare::HasKeyText() { return !GetKeyText().empty(); }
String TCompare::GetDefaultKeyText() { return GetKeyText(); }
void TCompare::SetDefaultKeyText(const String&) {}

bool TCompare::KeyTextChanged() {
  const String def = GetDefaultKeyText();
  return !def.empty() && def != GetKeyText();
}

int32_t TCompare::Compare(const void* key1, const void* key2) {
  // Without a handler every comparison answers -1.
  int32_t result = -1;
  if (!OnCompare) return result;
  if (FHistory) {
    const std::vector<int32_t> keys = FHistory->Items();  // a handler may change the key
    for (int32_t key : keys) {
      FireEvent(OnCompare, key1, key2, key, result);
      // The first key that tells the two items apart decides.
      if (result != 0) break;
    }
  } else {
    FireEvent(OnCompare, key1, key2, FCompareKey, result);
  }
  return result;
}

void TCompare::EditCompareKey() {
  if (!OnCompareKeyEdit) return;
  int32_t key = FCompareKey;
  FireEvent(OnCompareKeyEdit, this, key);
  // The handler's value goes through SetCompareKey, so an unchanged key fires nothing.
  SetCompareKey(key);
}

void TCompare::EditFormat() {
  if (!OnFormatEdit) return;
  bool firstLineOnly = FFirstLineOnly;
  int32_t rowMask = FRowMask;
  int64_t colMask = FColMask;
  FireEvent(OnFormatEdit, this, firstLineOnly, rowMask, colMask);
  // Each setter fires only on a real change, so one edit fires up to three OnFormatChange calls,
  // with codes 3, 1 and 2 in that order.
  SetFirstLineOnly(firstLineOnly);
  SetRowMask(rowMask);
  SetColMask(colMask);
}

// Loading sets the field directly, without history, busy cursor or event.
void TCompare::LoadKey(TObjectStream& stream) { FCompareKey = stream.ReadInt32(); }
void TCompare::StoreKey(TObjectStream& stream) { stream.WriteInt32(FCompareKey); }
void TCompare::ResetKey() { FCompareKey = 0; }

void TCompare::DoFormatChange(uint8_t changeType) {
  FireEvent(OnFormatChange, this, FFirstLineOnly, FRowMask, FColMask, changeType);
}

}  // namespace kv
