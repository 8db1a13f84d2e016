// Short most-recent-first lists of values. TIntHistory keeps integers (TCompare remembers its
// recent comparison keys in one).
#pragma once

#include "platform/classes/Component.h"

#include <cstdint>
#include <vector>

namespace kv {

// Base of histories: capacity, count and whether equal values may repeat. Published: MaxCount,
// AllowDuplicates.
class TCustomHistory : public TComponent {
  KV_CLASS(TCustomHistory, TComponent)

 public:
  explicit TCustomHistory(TComponent* owner = nullptr) : TComponent(owner) {}

  int32_t MaxCount() const { return FMaxCount; }
  int32_t Count() const { return FCount; }
  bool AllowDuplicates = false;

  // A negative value becomes 1.
  virtual void SetMaxCount(int32_t value);
  virtual void Clear();

 protected:
  int32_t FMaxCount = 10;
  int32_t FCount = 0;
};

class TIntHistory : public TCustomHistory {
  KV_CLASS(TIntHistory, TCustomHistory)

 public:
  explicit TIntHistory(TComponent* owner = nullptr) : TCustomHistory(owner) {}

  // Value at index (0 is the most recent); EListError outside the list.
  int32_t Item(int32_t index) const;
  int32_t IndexOf(int32_t value) const;
  void Remove(int32_t value);
  // Puts value first (removing an equal older value unless AllowDuplicates); the oldest value
  // drops out when the history is full.
  void Add(int32_t value);
  // Keeps only the most recent values when the history shrinks.
  void SetMaxCount(int32_t value) override;
  void Clear() override;
  const std::vector<int32_t>& Items() const { return FItems; }

 private:
  std::vector<int32_t> FItems;
};

}  // namespace kv
