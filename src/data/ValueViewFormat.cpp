#include "data/ValueViewFormat.h"

#include "data/CustomField.h"
#include "data/KVDBRecord.h"
#include "objects/ObjectErrors.h"
#include "objects/ObjectStream.h"
#include "platform/classes/PropertyRegistry.h"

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
  TLinkScope(TCustomKVField& field, TObject* dataObject) : FRecord(field.ParentRecord()) {
    if (!FRecord) return;
    FRecord->PushLinkObject();
    try {
      FRecord->SetLinkObjectQuiet(dynamic_cast<TPersistent*>(dataObject));
    } catch (...) {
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
  TLinkScope link(field, dataObject);
  field.WriteValue(stream);
}

void ReadFieldValueFor(TCustomKVField& field, TObject* dataObject, TObjectStream& stream) {
  TLinkScope link(field, dataObject);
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
  if (!reader) return;
  reader->SetStoreDefaultValue(field.StoreDefaultValue());
  reader->ReadValue(stream);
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
  stream.WriteBoolean(field == nullptr);  // True: no value follows
  if (field) WriteFieldValueFor(*field, GetDataObject(), stream);
  stream.WriteBoolean(false);
}

void TCustomObjectValueViewFormat::Load(TObjectStream& stream) {
  TCustomItemViewFormat::Load(stream);
  const bool noValue = stream.ReadBoolean();
  if (!noValue) {
    if (TCustomKVField* field = Field())
      ReadFieldValueFor(*field, GetDataObject(), stream);
    else
      throw EObjectStream(u"A field value follows in the stream, but the value format describes no field");
  }
  stream.ReadBoolean();
}

void TCustomObjectValueViewFormat::CopyDataTo(TStreamableObject& dest) {
  TCustomItemViewFormat::CopyDataTo(dest);
  static_cast<TCustomObjectValueViewFormat&>(dest).FDescribedObject = FDescribedObject;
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
  return !field || field->GetVisible();
}

// ---- TCustomKVFieldObjectValueViewFormat -----------------------------------------------------------

void TCustomKVFieldObjectValueViewFormat::CopyDataTo(TStreamableObject& dest) {
  TCustomKVFieldValueViewFormat::CopyDataTo(dest);
  static_cast<TCustomKVFieldObjectValueViewFormat&>(dest).FDataObject = FDataObject;
}

}  // namespace kv
