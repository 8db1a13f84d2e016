// Writer of the readable text listing of objects (WriteText): collects lines in a text.
#pragma once

#include "platform/rtl/KVString.h"

#include <cstdint>

namespace kv {

class TTextWriter {
 public:
  explicit TTextWriter(String lineBreak = u"\n") : LineBreak(std::move(lineBreak)) {}

  void WriteChar(Char c) { FText.push_back(c); }
  void WriteUInt(uint32_t value) { FText += UIntToStr(value); }
  void WriteIntLn(int32_t value) {
    FText += IntToStr(value);
    FText += LineBreak;
  }
  void WriteLn(StringView text = {}) {
    FText += text;
    FText += LineBreak;
  }
  const String& Text() const { return FText; }
  void Clear() { FText.clear(); }

  String LineBreak;

 private:
  String FText;
};

}  // namespace kv
