// Shared part of the object-stream harnesses: the units started once, a registered item class
// with numbers, texts and a nested object, and a round-trip check: whatever a reader accepts must
// write and read back to the same bytes.
#pragma once

#include "Units.h"
#include "objects/Objects7.h"
#include "platform/xml/XmlDocument.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace kv::fuzz {

// An item with the primitives a real class stores: integer, short integer, double, text, Boolean.
class TFuzzItem : public TLinesItem {
  KV_STREAMABLE(TFuzzItem, TLinesItem)

 public:
  int32_t Value = 0;
  int32_t Small = 0;
  double Amount = 0;
  String Text;
  bool Flag = false;

  void Load(TObjectStream& s) override {
    Value = s.ReadInt32();
    Amount = s.ReadDouble();
    Text = s.ReadString();
    Flag = s.ReadBoolean();
  }
  void Store(TObjectStream& s) override {
    s.WriteInt32(Value);
    s.WriteDouble(Amount);
    s.WriteString(Text);
    s.WriteBoolean(Flag);
  }
  void LoadShort(TObjectStream& s) override {
    Small = s.ReadShortInt();
    Text = s.ReadString();
  }
  void StoreShort(TObjectStream& s) override {
    s.WriteShortInt(Small);
    s.WriteString(Text);
  }
  void LoadWide(TObjectStream& s) override { Load(s); }
  void StoreWide(TObjectStream& s) override { Store(s); }
  void LoadXml(TXmlDocument& r) override {
    ReadXmlInteger(r, u"Value", Value);
    ReadXmlString(r, u"Text", Text);
    ReadXmlBoolean(r, u"Flag", Flag);
  }
  void StoreXml(TXmlDocument& w) override {
    WriteXmlInteger(w, u"Value", Value);
    WriteXmlString(w, u"Text", Text);
    WriteXmlBoolean(w, u"Flag", Flag);
  }
};

KV_REGISTER_STREAMABLE_CODE(TFuzzItem, 9001) {}

// Starts the units once per process (the item class enters the stream registry then).
inline void StartUnits() {
  static const bool started = [] {
    InitializeUnits();
    StandardVerInfo()->NextVerInfo = BlankVerInfo();
    return true;
  }();
  (void)started;
}

using TObjects = std::vector<std::unique_ptr<TStreamableObject>>;
using TGet = std::unique_ptr<TStreamableObject> (TObjectStream::*)();
using TPut = void (TObjectStream::*)(TStreamableObject&);

// Reads a header (when the data has one) and objects up to the end; false when the reader refuses.
inline bool ReadObjects(const uint8_t* data, size_t size, TGet get, TObjects& objects) {
  TReadOnlyMemoryStream memory(data, static_cast<int64_t>(size));
  TObjectStream s(memory);
  try {
    uint8_t flag = 0;
    if (size >= 12 && std::string_view(reinterpret_cast<const char*>(data), 12) == VerInfoSignature)
      s.ReadHeader(*StandardVerInfo(), flag, u"fuzz");
    while (s.Remaining() > 0) objects.push_back((s.*get)());
  } catch (const Exception&) {
    return false;
  }
  return true;
}

inline std::vector<uint8_t> WriteObjects(TObjects& objects, TPut put) {
  TMemoryStream memory;
  {
    TObjectStream s(memory);
    for (auto& object : objects) (s.*put)(*object);
  }
  return memory.Bytes();
}

// The binary-family harness body.
inline int RunBinaryForm(const uint8_t* data, size_t size, TGet get, TPut put) {
  StartUnits();
  TObjects objects;
  if (!ReadObjects(data, size, get, objects)) return 0;
  const std::vector<uint8_t> first = WriteObjects(objects, put);  // an exception here is a finding
  TObjects again;
  if (!ReadObjects(first.data(), first.size(), get, again)) std::abort();
  if (WriteObjects(again, put) != first) std::abort();
  return 0;
}

}  // namespace kv::fuzz
