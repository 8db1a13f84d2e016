// Value formats: view formats that describe a field (or a control) and carry the field's value for
// a given data object through the object stream. Writing links the field's record quietly to the
// data object for the time of the write, so the field answers the value that object holds.
#pragma once

#include "data/ItemViewFormat.h"

#include <cstdint>
#include <vector>

namespace kv {

class TObjectStream;
class TXmlDocument;

// A format of a described object (registration code 161, not registered with the stream).
//
// Stream form: a Boolean False, the field's value (its WriteValue), a final Boolean False; without a
// field to describe, a Boolean True (no value follows) and the final Boolean False. A format read
// without a field (a tool that lists a file) keeps the value's bytes as they came, read by their
// type byte, and writes them back unchanged; such a reader cannot know of a default a Data field
// appended. In XML the value is one element Value holding those bytes in hexadecimal.
class TCustomObjectValueViewFormat : public TCustomItemViewFormat {
  KV_STREAMABLE(TCustomObjectValueViewFormat, TCustomItemViewFormat)

 public:
  using TCustomItemViewFormat::TCustomItemViewFormat;

  // The field or control described (not owned); nullptr when none.
  TComponent* DescribedObject() const { return FDescribedObject; }
  void SetDescribedObject(TComponent* object) { FDescribedObject = object; }
  TCustomKVField* Field() const;

  // The described field's caption and composed hint, else the tree item's.
  String GetCaption() override;
  String GetHint() override;

  void Store(TObjectStream& stream) override;
  void Load(TObjectStream& stream) override;
  void StoreShort(TObjectStream& stream) override { Store(stream); }
  void LoadShort(TObjectStream& stream) override { Load(stream); }
  void StoreWide(TObjectStream& stream) override { Store(stream); }
  void LoadWide(TObjectStream& stream) override { Load(stream); }
  void StoreXml(TXmlDocument& writer) override;
  void LoadXml(TXmlDocument& reader) override;
  // The value's bytes kept without a field (type byte first); empty when none.
  const std::vector<uint8_t>& KeptValue() const { return FKeptValue; }

 protected:
  void CopyDataTo(TStreamableObject& dest) override;

 private:
  // The bytes of the value as the stream form carries them: the field's, or the kept ones.
  std::vector<uint8_t> ValueBytes();
  TComponent* FDescribedObject = nullptr;
  std::vector<uint8_t> FKeptValue;
};

// A value format of a field (code 161): named after the field, columns from its record.
class TCustomKVFieldValueViewFormat : public TCustomObjectValueViewFormat {
  KV_STREAMABLE(TCustomKVFieldValueViewFormat, TCustomObjectValueViewFormat)

 public:
  using TCustomObjectValueViewFormat::TCustomObjectValueViewFormat;
  String GetName() override;
  // The field's record; without a field the inherited answer.
  TCustomKVDBRecord* GetColumnsRecord() override;
  // The field's GetVisible (True without a field).
  bool GetVisible() override;
};

// A field value format with the data object whose value it carries (code 161).
class TCustomKVFieldObjectValueViewFormat : public TCustomKVFieldValueViewFormat {
  KV_STREAMABLE(TCustomKVFieldObjectValueViewFormat, TCustomKVFieldValueViewFormat)

 public:
  using TCustomKVFieldValueViewFormat::TCustomKVFieldValueViewFormat;
  // Not owned; the record is linked to it while the value is written or read.
  TObject* GetDataObject() override { return FDataObject; }
  void SetDataObject(TObject* object) override { FDataObject = object; }

 protected:
  void CopyDataTo(TStreamableObject& dest) override;

 private:
  TObject* FDataObject = nullptr;
};

// The value format registered with the object stream (registration code 163).
class TKVFieldObjectValueViewFormat : public TCustomKVFieldObjectValueViewFormat {
  KV_STREAMABLE(TKVFieldObjectValueViewFormat, TCustomKVFieldObjectValueViewFormat)

 public:
  using TCustomKVFieldObjectValueViewFormat::TCustomKVFieldObjectValueViewFormat;
};

// The field's value for dataObject: the record (when the field has one) saves its link objects,
// links quietly to dataObject, and restores them afterwards, also on failure.
void WriteFieldValueFor(TCustomKVField& field, TObject* dataObject, TObjectStream& stream);
// Reads it back (ReadValue); a field that does not store values reads past exactly what its
// WriteValue wrote, its appended default included, and keeps its value.
void ReadFieldValueFor(TCustomKVField& field, TObject* dataObject, TObjectStream& stream);
// Reads past a value field's class wrote, without changing field.
void SkipFieldValue(const TCustomKVField& field, TObjectStream& stream);
// Reads one value by its type byte (the types ReadValue knows) and answers its bytes.
std::vector<uint8_t> ReadRawFieldValue(TObjectStream& stream);

}  // namespace kv
