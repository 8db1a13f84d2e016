// The edits that hold a number: TKVCustomNumEdit0 reads its text as a number, TKVCustomNumEdit
// formats the value it is given, keeps the text typed at full precision (EditText) while it shows
// a formatted display, steps on a grid of increments within limits (spin button, arrow keys,
// wheel, auto-repeat) and judges the text when it is left or when a caller asks.
//
// Limits of -1.1e17 and 1.1e17 (the fields' "no limit" values) leave that side open.
#pragma once

#include "controls/KVEdit.h"

namespace kv {

class TKVCustomNumEdit0 : public TCustomKVEdit {
  KV_CLASS(TKVCustomNumEdit0, TCustomKVEdit)
 public:
  using TCustomKVEdit::TCustomKVEdit;

  // The text read as a number (either separator, expressions), no messages; -1e17 when blank or
  // not a number.
  virtual double GetValue();
  // Shows a value; nothing here.
  virtual void SetValue(double value);
};

class TKVCustomNumEdit : public TKVCustomNumEdit0 {
  KV_CLASS(TKVCustomNumEdit, TKVCustomNumEdit0)
 public:
  explicit TKVCustomNumEdit(TComponent* owner);

  virtual double GetMinValue();       // lower limit: -1.1e17 (none)
  virtual double GetMaxValue();       // upper limit: 1.1e17 (none)
  virtual int GetDisplayWidth();      // width the value is formatted in: 0 (as long as it needs)
  virtual int GetDecimals();          // decimals of the formatted value: 1
  virtual double GetIncrement();      // one spin step: 1
  // Whether the text is a good value for the kind (numbers: within the limits). showMessages
  // lets the readers and the range check show their boxes; quiet (non-zero) keeps the range box
  // away. On a refusal with showMessages the edit is brought into view and focused.
  virtual bool CheckEditValue(bool showMessages, int quiet);
  bool CheckEditValueNow(bool showMessages) { return CheckEditValue(showMessages, 0); }
  // CheckEditValue, and a required value may not be blank (string 2737).
  virtual bool CheckRequiredValue(bool showMessages, int quiet);
  bool CheckRequiredValueNow(bool showMessages) { return CheckRequiredValue(showMessages, 0); }

  void SpinUp() override;
  void SpinDown() override;
  // Shows value formatted (no value: an empty text) without counting as the user's change; the
  // edit is valid again and shows its normal colour and hint.
  void SetValue(double value) override;

  // Keep EditText after the edit is left (else it is cleared on exit).
  bool KeepEditText() const { return FKeepEditText; }
  void SetKeepEditText(bool value) { FKeepEditText = value; }
  // The whole text typed or set, kept while the edit shows a formatted display.
  const String& EditText() const { return FEditText; }
  // Stores the text and refreshes the display: while not focused the formatted value of it,
  // padded or cut to the display width.
  void SetEditText(const String& value);

 protected:
  void CheckOnExit() override;
  void DoEnter() override;
  void Dispatch(TMessage& message) override;
  bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;

  // The limits with the no-limit values opened up (-inf, +inf).
  double LowerBound();
  double UpperBound();

 private:
  void Spin(bool up);
  // The display of EditText while not focused.
  String DisplayOfEditText();
  // Replaces the text without counting as the user's change.
  void ShowText(const String& text);

  bool FKeepEditText = true;
  String FEditText;
};

}  // namespace kv
