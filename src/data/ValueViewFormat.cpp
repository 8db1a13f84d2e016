/*
 * Lets value view formats carry the value of the field they describe in binary and XML streams.
 * Store and Load frame the entry with a leading no-value flag and a trailing Boolean. Between them
 * the field writes or reads its own entry while TLinkScope links its record to the view's data
 * object. Without a field the entry is kept as raw bytes in FKeptValue, measured by
 * ReadRawFieldValue from the type byte, and written back unchanged. StoreXml and LoadXml carry the
 * same bytes as hexadecimal text in a Value element.
 */
#include "data/ValueViewFormat.h"

#include "data/CustomField.h"
#include "data/KVDBRecord.h"
#include "objects/ObjectErrors.h"
#include "objects/ObjectStream.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/io/Stream.h"
#include "platform/xml/XmlDocument.h"

#include <memory>

namespace kv {

KV_REGISTER_STREAMABLE_EX(TCustomObjectValueViewFormat, 161, 161, false) {}
KV_REGISTER_STREAMABLE(TCustomKVFieldValueViewFormat) {}
KV_REGISTER_STREAMABLE(TCustomKVFieldObjectValueViewFormat) {}

KV_REGISTER_STREAMABLE_CODE(TKVFieldObjectValueViewFormat, 163) {
  using T = TKVFieldObjectValueViewFormat;
  P.Set(u"VisibilityInFormatControl", &T::VisibilityInFormatControl, &T::SetVisibilityInFormatControl)
      .Default(AllDevices);
}

namespace {
// Links the field's record to a data object for the lifetime of the scope; a field without a
// record is written and read as it is.
class TLinkScope {
 public:
  // The earlier link is pushed before the new one is set, so the destructor's pop restores it.
  TLinkScope(TCustomKVField& field, TObject* dataObject) : FRecord(field.ParentRecord()) {
    if (!FRecord) return;
    FRecord->PushLinkObject();
    try {
      FRecord->SetLinkObjectQuiet(dynamic_cast<TPersistent*>(dataObject));
    } catch (...) {
      // A constructor that throws gets no destructor call, so the push is undone here before
      // rethrowing.
      FRecord->PopLinkObject();
      throw;
    }
  }
  ~TLinkScope() {
    if (FRecord) FRecord->PopLinkObject();
  }
  TLinkScope(const TLinkScope&) = delete;
  TLinkScope& operator=(const TLinkScope&) = delete;

 private:
  TCustomKVDBRecord* FRecord;
};
}  // namespace

void WriteFieldValueFor(TCustomKVField& field, TObject* dataObject, TObjectStream& stream) {
  // The link ends with the scope, even when WriteValue throws.
  TLinkScope link(field, dataObject);
  field.WriteValue(stream);
}

void ReadFieldValueFor(TCustomKVField& field, TObject* dataObject, TObjectStream& stream) {
  TLinkScope link(field, dataObject);
  // A field with storing disabled still consumes its entry, so the data after it stays aligned.
  if (field.GetStoreEnabled())
    field.ReadValue(stream);
  else
    SkipFieldValue(field, stream);
}

void SkipFieldValue(const TCustomKVField& field, TObjectStream& stream) {
  // What a class writes is known to its own ReadValue: a scratch field of the same class, storing
  // defaults as the field does, reads the entry and is dropped. The type byte alone would miss a
  // default a Data field appends.
  std::unique_ptr<TComponent> scratch(CreateComponent(field.ClassType(), nullptr));
  auto* reader = dynamic_cast<TCustomKVField*>(scratch.get());
  // A class that does not create a TCustomKVField leaves the entry unread.
  if (!reader) return;
  reader->SetStoreDefaultValue(field.StoreDefaultValue());
  reader->ReadValue(stream);
}

std::vector<uint8_t> ReadRawFieldValue(TObjectStream& stream) {
  std::vector<uint8_t> bytes;
  const uint8_t type = stream.ReadByte();
  bytes.push_back(type);
  int64_t size = 0;
  // The type byte decides the size, and type 1 carries a 16-bit length, copied low byte first
  // ahead of the text. Type 1 with length 5 gives 8 bytes, type 3 (the integer field) 5 bytes and
  // type 7 (the float field) 9 bytes.
  switch (type) {
    case 1: {
      const uint16_t length = stream.ReadWord();
      bytes.push_back(uint8_t(length & 0xFF));
      bytes.push_back(uint8_t(length >> 8));
      size = length;
      break;
    }
    case 3: case 8: case 9: case 11: size = 4; break;
    case 4: size = 2; break;
    case 5: case 6: case 12: size = 1; break;
    case 7: size = 8; break;
    default: break;  // a type without a value
  }
  stream.CheckCount(size, u"field value");
  const size_t at = bytes.size();
  bytes.resize(at + size_t(size));
  if (size > 0) stream.ReadBuffer(bytes.data() + at, size);
  return bytes;
}

// ---- TCustomObjectValueViewFormat ------------------------------------------------------------------

TCustomKVField* TCustomObjectValueViewFormat::Field() const { return dynamic_cast<TCustomKVField*>(FDescribedObject); }

String TCustomObjectValueViewFormat::GetCaption() {
  if (TCustomKVField* field = Field()) return field->GetCaption();
  return TCustomItemViewFormat::GetCaption();
}

String TCustomObjectValueViewFormat::GetHint() {
  if (TCustomKVField* field = Field()) return field->GetHint();
  return TCustomItemViewFormat::GetHint();
}

void TCustomObjectValueViewFormat::Store(TObjectStream& stream) {
  TCustomItemViewFormat::Store(stream);
  TCustomKVField* field = Field();
  // True is written only when there is neither a field nor any kept bytes; Load then reads nothing
  // before the trailing Boolean.
  stream.WriteBoolean(field == nullptr && FKeptValue.empty());  // True: no value follows
  if (field)
    WriteFieldValueFor(*field, GetDataObject(), stream);
  else if (!FKeptValue.empty())
    stream.WriteBuffer(FKeptValue.data(), int64_t(FKeptValue.size()));
  // The trailing Boolean is always false here, and Load reads and ignores it.
  stream.WriteBoolean(false);
}

void TCustomObjectValueViewFormat::Load(TObjectStream& stream) {
  TCustomItemViewFormat::Load(stream);
  const bool noValue = stream.ReadBoolean();
  if (!noValue) {
    if (TCustomKVField* field = Field())
      ReadFieldValueFor(*field, GetDataObject(), stream);
    else
      FKeptValue = ReadRawFieldValue(stream);
  }
  stream.ReadBoolean();
}

std::vector<uint8_t> TCustomObjectValueViewFormat::ValueBytes() {
  TCustomKVField* field = Field();
  // Without a field the kept bytes are returned as read, and they may be empty.
  if (!field) return FKeptValue;
  TMemoryStream memory;
  {
    TObjectStream stream(&memory, false);
    WriteFieldValueFor(*field, GetDataObject(), stream);
  }
  return memory.Bytes();
}

namespace {
const char16_t* const kHexDigits = u"0123456789ABCDEF";

int HexDigit(Char c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}
}  // namespace

void TCustomObjectValueViewFormat::StoreXml(TXmlDocument& writer) {
  TCustomItemViewFormat::StoreXml(writer);
  const std::vector<uint8_t> bytes = ValueBytes();
  // With no bytes there is no Value element, and LoadXml then leaves the value as it is.
  if (bytes.empty()) return;
  String hex;
  for (uint8_t b : bytes) {
    // Each byte becomes two uppercase digits, high nibble first, so 0x07 becomes "07".
    hex += kHexDigits[b >> 4];
    hex += kHexDigits[b & 15];
  }
  writer.Current.AddChild(u"Value").SetText(hex);
}

void TCustomObjectValueViewFormat::LoadXml(TXmlDocument& reader) {
  TCustomItemViewFormat::LoadXml(reader);
  const TXmlElement element = reader.Current.ChildByName(u"Value");
  if (!element) return;
  const String hex = element.Text();
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < hex.size(); i += 2) {
    // A last digit without a partner counts as invalid, so "0A1" is refused; lower-case digits are
    // accepted.
    const int hi = HexDigit(hex[i]), lo = i + 1 < hex.size() ? HexDigit(hex[i + 1]) : -1;
    if (hi < 0 || lo < 0) throw EObjectStream(u"Damaged XML object stream: the value \"" + hex + u"\" is no hexadecimal text", osDataError);
    bytes.push_back(uint8_t(hi * 16 + lo));
  }
  TCustomKVField* field = Field();
  if (!field) {
    // Checked as the binary reader checks it: one whole value and nothing after it.
    TReadOnlyMemoryStream memory(bytes.data(), int64_t(bytes.size()));
    TObjectStream stream(&memory, false);
    FKeptValue = ReadRawFieldValue(stream);
    if (FKeptValue.size() != bytes.size()) throw EObjectStream(u"Damaged XML object stream: bytes after the value", osDataError);
    return;
  }
  TReadOnlyMemoryStream memory(bytes.data(), int64_t(bytes.size()));
  TObjectStream stream(&memory, false);
  // With a field, its own reader consumes the bytes under the same link as on the binary path.
  ReadFieldValueFor(*field, GetDataObject(), stream);
}

void TCustomObjectValueViewFormat::CopyDataTo(TStreamableObject& dest) {
  TCustomItemViewFormat::CopyDataTo(dest);
  // The static_cast requires dest to be of this class or derived from it. The described object is
  // copied as a pointer, and the kept bytes as a copy.
  static_cast<TCustomObjectValueViewFormat&>(dest).FDescribedObject = FDescribedObject;
  static_cast<TCustomObjectValueViewFormat&>(dest).FKeptValue = FKeptValue;
}

// ---- TCustomKVFieldValueViewFormat -----------------------------------------------------------------

String TCustomKVFieldValueViewFormat::GetName() {
  if (TCustomKVField* field = Field()) return field->Name();
  return TCustomObjectValueViewFormat::GetName();
}

TCustomKVDBRecord* TCustomKVFieldValueViewFormat::GetColumnsRecord() {
  if (TCustomKVField* field = Field()) return field->ParentRecord();
  return TCustomObjectValueViewFormat::GetColumnsRecord();
}

bool TCustomKVFieldValueViewFormat::GetVisible() {
  TCustomKVField* field = Field();
  // A format without a field counts as visible.
  return !field || field->GetVisible();
}

// ---- TCustomKVFieldObjectValueViewFormat -----------------------------------------------------------

void TCustomKVFieldObjectValueViewFormat::CopyDataTo(TStreamableObject& dest) {
  TCustomKVFieldValueViewFormat::CopyDataTo(dest);
  // Adds the data object on top of the base class's copy.
  static_cast<TCustomKVFieldObjectValueViewFormat&>(dest).FDataObject = FDataObject;
}

}  // namespace kv
