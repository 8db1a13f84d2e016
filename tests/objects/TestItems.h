// Small streamable classes for the object-model tests.
#pragma once

#include "objects/Objects7.h"
#include "platform/io/Stream.h"

#include <string>
#include <vector>

namespace kv::test {

// A registered line item with a number and a text, stored in all four forms.
class TTestItem : public TLinesItem {
  KV_STREAMABLE(TTestItem, TLinesItem)

 public:
  static constexpr int32_t Code = 9001;
  explicit TTestItem(int32_t value = 0, String text = {}, int32_t lines = 1)
      : Value(value), Text(std::move(text)), Lines(lines) {}

  int32_t Value;
  String Text;
  int32_t Lines;

  bool IsEmpty() override { return TLinesItem::IsEmpty() && Value == 0 && Text.empty(); }
  int32_t GetLineCount() override { return Lines; }
  String GetCaption() override { return Text; }
  String GetAltName() override { return Text; }
  String GetCellText(int32_t line, int32_t column) override;

  void Load(TObjectStream& stream) override;
  void LoadShort(TObjectStream& stream) override;
  void LoadWide(TObjectStream& stream) override;
  void LoadXml(TXmlDocument& reader) override;
  void Store(TObjectStream& stream) override;
  void StoreShort(TObjectStream& stream) override;
  void StoreWide(TObjectStream& stream) override;
  void StoreXml(TXmlDocument& writer) override;

 protected:
  std::unique_ptr<TStreamableObject> CreateCopy() override { return std::make_unique<TTestItem>(); }
  void CopyDataTo(TStreamableObject& dest) override;
};

// Registers the test classes (harmless when repeated).
void RegisterTestClasses();

// Bytes written by fill into an object stream over memory.
template <class F>
std::vector<uint8_t> WriteBytes(F fill) {
  TMemoryStream memory;
  {
    TObjectStream stream(memory);
    fill(stream);
  }
  return memory.Bytes();
}

// Little-endian byte builder for expected fixtures.
struct TBytes {
  std::vector<uint8_t> Data;
  TBytes& I32(int32_t v);
  TBytes& I16(int32_t v);
  TBytes& U8(uint8_t v);
  TBytes& Text(std::string_view ascii);
  TBytes& Zeros(size_t n);
};

}  // namespace kv::test
