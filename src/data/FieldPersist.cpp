// Values in the object stream (a type byte and the value), in XML and in the settings store.
#include "data/CustomField.h"

#include "data/FieldsUnit.h"
#include "objects/ObjectStream.h"
#include "platform/xml/XmlDocument.h"
#include "text/boxes/Settings.h"

namespace kv {

namespace {
// Marks the field as streaming and holds control refreshes back while a value is read.
class TStreamingScope {
 public:
  explicit TStreamingScope(TCustomKVField& field) : FField(field) {
    FField.SetState(fsStreaming, true);
    BeginFieldsUpdate();
  }
  ~TStreamingScope() {
    EndFieldsUpdate();
    FField.SetState(fsStreaming, false);
  }
  TStreamingScope(const TStreamingScope&) = delete;
  TStreamingScope& operator=(const TStreamingScope&) = delete;

 private:
  TCustomKVField& FField;
};

// Runs an assignment; a value the field refuses leaves it as it was.
template <class F>
void AssignOrKeep(F&& assign) {
  try {
    assign();
  } catch (const Exception&) {
  }
}
}  // namespace

void TCustomKVField::ReadValue(TObjectStream& stream) {
  const uint8_t type = stream.ReadByte();
  TStreamingScope streaming(*this);
  // Reading errors (a truncated value) reach the caller: a value that is not all there is not read.
  switch (type) {
    case 1: {
      const String value = stream.ReadString();
      AssignOrKeep([&] { SetAsString(value); });
      break;
    }
    case 3:
    case 8:
    case 9:
    case 11: {
      const int32_t value = stream.ReadInt32();
      AssignOrKeep([&] { SetAsInteger(value); });
      break;
    }
    case 4: {
      const uint16_t value = stream.ReadWord();
      AssignOrKeep([&] { SetAsWord(value); });
      break;
    }
    case 5: {
      const uint8_t value = stream.ReadByte();
      AssignOrKeep([&] { SetAsByte(value); });
      break;
    }
    case 6: {
      const bool value = stream.ReadBoolean();
      AssignOrKeep([&] { SetAsBoolean(value); });
      break;
    }
    case 7: {
      const double value = stream.ReadDouble();
      AssignOrKeep([&] { SetAsFloat(value); });
      break;
    }
    case 12: {
      const uint8_t value = stream.ReadByte();
      AssignOrKeep([&] { SetAsBooleanExt(value); });
      break;
    }
    default:
      break;  // a type without a value
  }
}

void TCustomKVField::WriteValue(TObjectStream& stream) {
  stream.WriteByte(1);
  stream.WriteString(IsDefaultValue() ? String() : GetText());
}

void TCustomKVField::WriteDisplayText(TObjectStream& stream) {
  stream.WriteByte(1);
  stream.WriteString(GetDisplayText());
}

void TCustomKVField::ExportValue(TXmlDocument& doc) {
  WriteXmlString(doc, Name(), IsDefaultValue() ? String() : GetText());
}

bool TCustomKVField::ImportValue(TXmlDocument& doc) {
  String value;
  if (!ReadXmlString(doc, Name(), value)) return false;
  TStreamingScope streaming(*this);
  AssignOrKeep([&] { SetAsString(value); });
  return true;
}

void TCustomKVField::LoadFromSettings(const String& path, uint8_t scope) {
  const String value = ReadSettingString(path + u"\\" + Name(), u"F", TSettingsScope(scope), GetText());
  SetAsString(value);
}

void TCustomKVField::SaveToSettings(const String& path, uint8_t scope) {
  try {
    WriteSettingString(IsDefaultValue() ? String() : GetText(), path + u"\\" + Name(), u"F", TSettingsScope(scope));
  } catch (const std::exception&) {
  }
}

}  // namespace kv
