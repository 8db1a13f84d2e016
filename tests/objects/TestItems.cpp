/*
 * Supplies the test line item's cell text, persistence and copying, and a byte builder for
 * expected stream fixtures. Each Load and Store form runs the TLinesItem step first and then
 * handles Value and Text in the same order, so readers and writers must stay mirrored. The wide
 * forms reuse the plain ones. TBytes appends little-endian integers and raw text so that tests can
 * compare written streams byte for byte.
 */
#include "TestItems.h"

#include "platform/xml/XmlDocument.h"


namespace kv::test {

KV_REGISTER_STREAMABLE_CODE(TTestItem, TTestItem::Code) {}

String TTestItem::GetCellText(int32_t line, int32_t column) {
  return Text + u":" + IntToStr(line) + u":" + IntToStr(column);
}

void TTestItem::Load(TObjectStream& stream) {
  TLinesItem::Load(stream);
  Value = stream.ReadInt32();
  Text = stream.ReadString();
}

void TTestItem::LoadShort(TObjectStream& stream) {
  TLinesItem::LoadShort(stream);
  // The short form writes Value at short-int width, so it has to be read back with ReadShortInt to
  // keep the stream aligned.
  Value = stream.ReadShortInt();
  Text = stream.ReadString();
}

void TTestItem::LoadWide(TObjectStream& stream) { Load(stream); }

void TTestItem::LoadXml(TXmlDocument& reader) {
  TLinesItem::LoadXml(reader);
  ReadXmlInteger(reader, u"Value", Value);
  ReadXmlString(reader, u"Text", Text);
}

void TTestItem::Store(TObjectStream& stream) {
  TLinesItem::Store(stream);
  stream.WriteInt32(Value);
  stream.WriteString(Text);
}

void TTestItem::StoreShort(TObjectStream& stream) {
  TLinesItem::StoreShort(stream);
  stream.WriteShortInt(Value);
  stream.WriteString(Text);
}

void TTestItem::StoreWide(TObjectStream& stream) { Store(stream); }

void TTestItem::StoreXml(TXmlDocument& writer) {
  TLinesItem::StoreXml(writer);
  WriteXmlInteger(writer, u"Value", Value);
  WriteXmlString(writer, u"Text", Text);
}

void TTestItem::CopyDataTo(TStreamableObject& dest) {
  TLinesItem::CopyDataTo(dest);
  // The cast relies on dest being a TTestItem, which is the kind of object CreateCopy makes.
  auto& target = static_cast<TTestItem&>(dest);
  target.Value = Value;
  target.Text = Text;
  // Lines belongs to this class, so the base copy cannot carry it.
  target.Lines = Lines;
}

void RegisterTestClasses() { RegisterStreamClass<TTestItem>(); }

TBytes& TBytes::I32(int32_t v) {
  // Writes the lowest byte first. The unsigned cast keeps shifts defined for negative values: -1
  // gives FF FF FF FF, and 155 gives 9B 00 00 00.
  for (int i = 0; i < 4; ++i) Data.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
  return *this;
}

TBytes& TBytes::I16(int32_t v) {
  // Only the low 16 bits are kept, also lowest byte first.
  Data.push_back(static_cast<uint8_t>(v & 0xFF));
  Data.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  return *this;
}

TBytes& TBytes::U8(uint8_t v) {
  Data.push_back(v);
  return *this;
}

TBytes& TBytes::Text(std::string_view ascii) {
  // Appends the characters with no length or terminator; fixtures put the length in front with
  // I16.
  Data.insert(Data.end(), ascii.begin(), ascii.end());
  return *this;
}

TBytes& TBytes::Zeros(size_t n) {
  Data.insert(Data.end(), n, 0);
  return *this;
}

}  // namespace kv::test
