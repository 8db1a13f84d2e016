/*
 * Implements the integer history as a vector kept most recent first, with FCount brought back to
 * the vector's size after each change.
 */
#include "objects/History.h"

#include "platform/classes/PropertyRegistry.h"
#include "platform/rtl/Exception.h"

#include <algorithm>

namespace kv {

KV_REGISTER(TIntHistory) {}

KV_REGISTER(TCustomHistory) {
  P.Integer(u"MaxCount", &TCustomHistory::MaxCount, &TCustomHistory::SetMaxCount).Default(10);
  P.Boolean(u"AllowDuplicates", &TCustomHistory::AllowDuplicates).Default(false);
}

// A negative capacity becomes 1, but 0 is kept, and Add then stores nothing.
void TCustomHistory::SetMaxCount(int32_t value) { FMaxCount = value < 0 ? 1 : value; }
void TCustomHistory::Clear() { FCount = 0; }

int32_t TIntHistory::Item(int32_t index) const {
  if (index < 0 || index >= FCount) throw EListError(u"History index out of bounds (" + IntToStr(index) + u")");
  return FItems[static_cast<size_t>(index)];
}

int32_t TIntHistory::IndexOf(int32_t value) const {
  auto it = std::find(FItems.begin(), FItems.end(), value);
  return it == FItems.end() ? -1 : static_cast<int32_t>(it - FItems.begin());
}

void TIntHistory::Remove(int32_t value) {
  const int32_t index = IndexOf(value);
  if (index < 0) return;
  if (FCount == 1) {
    Clear();
    return;
  }
  FItems.erase(FItems.begin() + index);
  FCount = static_cast<int32_t>(FItems.size());
}

void TIntHistory::Add(int32_t value) {
  if (!AllowDuplicates) Remove(value);
  // Example with MaxCount 3 and items 5, 2, 7: Add(2) removes the old 2 and gives 2, 5, 7; Add(9)
  // gives 9, 2, 5, 7, which is cut to 9, 2, 5.
  if (FMaxCount <= 0) return;
  FItems.insert(FItems.begin(), value);
  if (static_cast<int32_t>(FItems.size()) > FMaxCount) FItems.resize(static_cast<size_t>(FMaxCount));
  FCount = static_cast<int32_t>(FItems.size());
}

void TIntHistory::SetMaxCount(int32_t value) {
  TCustomHistory::SetMaxCount(value);
  if (FCount > FMaxCount) {
    FItems.resize(static_cast<size_t>(FMaxCount));
    FCount = FMaxCount;
  }
}

void TIntHistory::Clear() {
  TCustomHistory::Clear();
  FItems.clear();
  // The vector's storage is released as well as its contents.
  FItems.shrink_to_fit();
}

}  // namespace kv
