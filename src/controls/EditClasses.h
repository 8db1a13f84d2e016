// The edits as resources declare them: each answers its value queries from published properties
// instead of a field (button style, kind, limits, increment, error message).
#pragma once

#include "controls/KVMemo.h"
#include "controls/NumEdit.h"

namespace kv {

// A text edit, or a lookup edit (ValueKind 11) with its lookup.
class TKVEdit : public TCustomKVEdit {
  KV_CLASS(TKVEdit, TCustomKVEdit)
 public:
  using TCustomKVEdit::TCustomKVEdit;

  TBtnStyleAll ButtonStyle = btnsNo;
  int32_t ValueKind = 0;
  bool Required = false;
  String ErrorMessage;
  bool DontExitIfWrongData = false;

  String GetErrorMessage() override { return ErrorMessage; }
  TBtnStyleAll GetButtonStyle() override { return ButtonStyle; }
  uint8_t GetValueKind() override { return uint8_t(ValueKind); }
  bool GetRequired() override { return Required; }
  bool GetDontExitIfWrongData() override { return DontExitIfWrongData; }
  void SetButtonStyle(TBtnStyleAll value);
};

// A number edit with its limits, increment and format; Value is the number shown.
class TKVNumEdit : public TKVCustomNumEdit {
  KV_CLASS(TKVNumEdit, TKVCustomNumEdit)
 public:
  explicit TKVNumEdit(TComponent* owner);

  TBtnStyleAll ButtonStyle = btnsSpin;
  int32_t ValueKind = 7;
  bool Required = false;
  String ErrorMessage;
  double MinValue = NO_LOWER_LIMIT;
  double MaxValue = NO_UPPER_LIMIT;
  double Increment = 1.0;
  int32_t Decimals = 1;
  int32_t DisplayWidth = 0;
  bool DontExitIfWrongData = false;

  String GetErrorMessage() override { return ErrorMessage; }
  TBtnStyleAll GetButtonStyle() override { return ButtonStyle; }
  uint8_t GetValueKind() override { return uint8_t(ValueKind); }
  bool GetRequired() override { return Required; }
  bool GetDontExitIfWrongData() override { return DontExitIfWrongData; }
  double GetMinValue() override { return MinValue; }
  double GetMaxValue() override { return MaxValue; }
  double GetIncrement() override { return Increment; }
  int GetDecimals() override { return Decimals; }
  int GetDisplayWidth() override { return DisplayWidth; }
  void SetButtonStyle(TBtnStyleAll value);
};

class TKVMemo : public TKVCustomMemo {
  KV_CLASS(TKVMemo, TKVCustomMemo)
 public:
  using TKVCustomMemo::TKVCustomMemo;

  String ErrorMessage;
  bool Required = false;

  String GetErrorMessage() override { return ErrorMessage; }
  bool GetRequired() override { return Required; }
};

}  // namespace kv
