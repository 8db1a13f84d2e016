// TCompare: the comparison key chosen by the user, the recently chosen keys used as tie-breakers,
// and a few display-format settings with their edit and change events. Sorted collections of code
// 250 delegate their comparison to it.
// (A component on the platform; a plain object until the component base is merged.)
#pragma once

#include "objects/History.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace kv {

class TObjectStream;

// Compares two keys under compareKey; result starts at -1 and keeps its value between calls.
using TCompareEvent = std::function<void(const void* key1, const void* key2, int32_t compareKey, int32_t& result)>;
using TCompareKeyChangeEvent = std::function<void(TObject* sender, int32_t NweCompareKey)>;
using TCompareKeyEditEvent = std::function<void(TObject* sender, int32_t& compareKey)>;
using TFormatChangeEvent = std::function<void(TObject* sender, bool newFirstLineOnly, int32_t newRowMask,
                                              int64_t newColMask, uint8_t changeType)>;
using TFormatEditEvent = std::function<void(TObject* sender, bool& firstLineOnly, int32_t& rowMask, int64_t& colMask)>;

class TCompare : public TComponent {
  KV_CLASS(TCompare, TComponent)

 public:
  explicit TCompare(TComponent* owner = nullptr) : TComponent(owner) {}

  bool CompareHistory() const { return FCompareHistory; }
  // Switching the history off frees it.
  void SetCompareHistory(bool value);
  int32_t CompareKey() const { return FCompareKey; }
  TCompareEvent OnCompare;
  TCompareKeyChangeEvent OnCompareKeyChange;
  TCompareKeyEditEvent OnCompareKeyEdit;
  TFormatChangeEvent OnFormatChange;
  TFormatEditEvent OnFormatEdit;
  bool FirstLineOnly() const { return FFirstLineOnly; }
  int32_t RowMask() const { return FRowMask; }
  int64_t ColMask() const { return FColMask; }
  // Recent keys, most recent first; nil until the first key change with the history on.
  TIntHistory* History() const { return FHistory.get(); }

  // A new key >= 0 goes into the history and is reported to OnCompareKeyChange; a negative key
  // is stored silently.
  virtual void SetCompareKey(int32_t value);
  virtual void SetFirstLineOnly(bool value);  // change type 3
  virtual void SetRowMask(int32_t value);     // change type 1
  virtual void SetColMask(int64_t value);     // change type 2
  virtual String GetKeyText();
  virtual void SetKeyText(const String& text);
  virtual bool HasKeyText();
  virtual String GetDefaultKeyText();
  virtual void SetDefaultKeyText(const String& text);
  virtual bool KeyTextChanged();
  // Asks OnCompare with each remembered key (most recent first) until one decides, or once with
  // CompareKey when there is no history; -1 without a handler.
  virtual int32_t Compare(const void* key1, const void* key2);
  virtual void EditCompareKey();
  virtual void EditFormat();
  virtual void LoadKey(TObjectStream& stream);
  virtual void StoreKey(TObjectStream& stream);
  virtual void ResetKey();
  virtual void DoFormatChange(uint8_t changeType);

 private:
  bool FCompareHistory = true;
  int32_t FCompareKey = 0;
  bool FFirstLineOnly = false;
  int32_t FRowMask = 0;
  int64_t FColMask = 0;
  std::unique_ptr<TIntHistory> FHistory;
};

}  // namespace kv
