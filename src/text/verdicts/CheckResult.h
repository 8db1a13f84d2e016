// Outcome of the last check of user input. Every parser, field and edit reports into one
// process-wide TCheckResult, which composes the user message from the string table on demand.
// TParamsObject is the message object underneath: a message number plus typed parameter lists.
#pragma once

#include "platform/rtl/Hook.h"
#include "platform/rtl/KVString.h"
#include "platform/rtl/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kv {

// Reference to an item inside a message (%I): item id, number and sub-number.
struct TItemRef {
  int32_t ItemId = 0;
  int16_t Number = 0;
  int32_t SubNumber = 0;
};

// Message identifier plus string, integer, float and item-reference parameters.
//
// GetMessage composes the template of MessageId (and SecondMessageId) with the template's own
// codes: %S string, %D integer, %F float with [width][.decimals], %G float in general format
// (nothing for the no-value marker), %I item reference, %% percent. Parameters are taken in order;
// integers and floats share one running index. Parameter text is never read as a template.
class TParamsObject : public TObject {
  KV_CLASS(TParamsObject, TObject)

 public:
  TParamsObject();
  ~TParamsObject() override;
  TParamsObject(const TParamsObject&) = delete;
  TParamsObject& operator=(const TParamsObject&) = delete;

  int32_t MessageId = 0;        // string-table number; 12: template is the next string; < 0: empty
  int32_t SecondMessageId = 0;  // appended after the main message; 0 = none

  void Clear();
  int StringCount() const;
  void AddString(const String& text);
  void AddInteger(int32_t value);
  void AddFloat(double value);
  void AddItemRef(const TItemRef& ref);
  String GetString(int index) const;   // empty past the end
  int32_t GetInteger(int index) const; // UNDEFINED_INT past the end
  double GetFloat(int index) const;    // UNDEFINED_FLOAT past the end
  // The reference, or nothing (a default TItemRef and false) outside the range.
  bool GetItemRef(int index, TItemRef& ref) const;
  int IntegerCount() const { return static_cast<int>(FIntegers.size()); }
  int FloatCount() const { return static_cast<int>(FFloats.size()); }
  int ItemRefCount() const { return static_cast<int>(FItemRefs.size()); }

  virtual void SetMessageId(int32_t value);
  // The composed message (bold markup around parameters).
  virtual void GetMessage(String& text) const;
  String GetMessage() const {
    String t;
    GetMessage(t);
    return t;
  }
  // Copies into target; creates a TParamsObject when target is empty.
  virtual void AssignTo(std::unique_ptr<TParamsObject>& target) const;

 protected:
  // Clears target, then copies both message ids and every parameter list.
  void CopyParamsTo(TParamsObject& target) const;

 private:
  std::vector<String> FStrings;
  std::vector<int32_t> FIntegers;
  std::vector<double> FFloats;
  std::vector<TItemRef> FItemRefs;
};

// Optional provider of item names for %I references; none is installed by default. The getter
// answers a copy of the provider in force, the setter installs one and answers the previous one.
using TItemNameProc = std::function<String(int32_t itemId)>;
TItemNameProc ItemNameProc();
TItemNameProc SetItemNameProc(TItemNameProc proc);
using TItemNameProcScope = THookScope<SetItemNameProc>;

// The process-wide check result; its MessageId is the result code.
//
// Codes: 1 empty text, 4 wrong symbol, 5 wrong value, 6 out of range, 7 unknown variable,
// 8 free message (Message), 9 variable without value, 10 text not in the list, 11 the handler's
// CustomText, 13 not a date; 128 and above are string-table numbers composed with the parameters.
// FieldKind picks the message variant; a non-empty Caption picks the "in field ..." variant.
class TCheckResult : public TParamsObject {
  KV_CLASS(TCheckResult, TParamsObject)

 public:
  TCheckResult();

  bool ErrorSeen = false;  // becomes true with the first non-zero code, never reset
  uint8_t FieldKind = 0;
  double Value = -1e17;
  double MinValue = -1e17;
  double MaxValue = -1e17;
  String Text;
  String Symbol;
  String LookUpName;
  String Caption;
  String Units;
  String CustomText;       // not reset
  uint8_t MessageLevel = 0;
  String Message;
  bool RetryWithCurrentText = false;

  int32_t Code() const { return MessageId; }
  // Clears everything but ErrorSeen and CustomText when the code is not 0; always clears
  // RetryWithCurrentText.
  void Reset();
  // Sets the code (resetting on change); answers ErrorSeen.
  bool SetCode(int32_t code);
  void SetMessageId(int32_t value) override;
  void SetText(const String& text) { Text = text; }
  void GetMessage(String& text) const override;
  using TParamsObject::GetMessage;
  // Copies the check fields and the code (not the parameter lists, SecondMessageId or
  // CustomText); creates a TCheckResult when target is empty. A target that is a plain
  // TParamsObject receives only the code.
  void AssignTo(std::unique_ptr<TParamsObject>& target) const override;
  // Copies the whole state, parameter lists and CustomText included (for save and restore).
  void CopyStateTo(TCheckResult& target) const;

 private:
  void CopyFieldsTo(TCheckResult& target) const;
};

// The process-wide check result (created at start-up of the tools unit).
TCheckResult& CheckResult();
// Creates and frees the process-wide check result (tools unit start-up and shutdown).
void CreateCheckResult();
void FreeCheckResult();

// Shows the check result's message in the box chosen by its MessageLevel (when MessagesEnabled).
void ShowCheckResult();

// Saves the check result and restores it when the scope ends (code that must not disturb it).
class TCheckResultGuard {
 public:
  TCheckResultGuard();
  ~TCheckResultGuard();
  TCheckResultGuard(const TCheckResultGuard&) = delete;
  TCheckResultGuard& operator=(const TCheckResultGuard&) = delete;

 private:
  std::unique_ptr<TCheckResult> FSaved;
};

// Per-validation cache of a field: seven answer bytes and an in-use flag.
class TValidatingData {
 public:
  uint8_t Answers[7] = {};
  bool InUse = false;
  void Clear();
};

}  // namespace kv
