// TErrorItem: one failure found while many values are checked in one go, kept instead of an
// immediate message box. A parameter message (message number, parameters) plus the numbers that
// say what the error concerns; written into errors files as one record.
#pragma once

#include "text/verdicts/CheckResult.h"

#include <cstdint>
#include <memory>

namespace kv {

class TObjectStream;

class TErrorItem : public TParamsObject {
  KV_CLASS(TErrorItem, TParamsObject)

 public:
  TErrorItem(uint16_t kind = 0, int32_t data1 = 0, int32_t data2 = 0, int32_t fieldCode = 0, int32_t messageId = 0);

  int32_t Data1;
  uint16_t Kind;
  int32_t Data2;
  int32_t FieldCode;  // identifier of the field concerned
  int32_t Data3 = -1;
  int32_t Data4 = 0;
  uint16_t Flags = 13;  // bit values 4 and 8 come from the writer
  uint16_t Group = 0;
  uint8_t Level = 0;  // message level; 0: the level implied by MessageId

  // Adds a string parameter, except the placeholder "~~".
  void AddErrorString(const String& text);
  // Level, or when it is 0 the level coded in the high word of MessageId.
  uint8_t GetLevel() const;
  // The errors-file record: Group, MessageId, SecondMessageId, Data1, Kind, Data2, FieldCode,
  // Data4, Flags, Level, Data3, then the string, integer, float and item-reference parameters,
  // each list preceded by its 32-bit count.
  void StoreError(TObjectStream& stream) const;
  // Reads a record written by StoreError; counts are checked against the bytes that remain.
  void LoadError(TObjectStream& stream);
  // The parameter object's copy (a new TErrorItem for an empty target), then the error fields.
  void AssignTo(std::unique_ptr<TParamsObject>& target) const override;
};

}  // namespace kv
