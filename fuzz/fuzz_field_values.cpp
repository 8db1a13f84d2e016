// Field values read from object streams and from XML, for every field type: a clear error or a
// value that writes and reads back to the same bytes. The first byte picks the form (binary or
// XML) and whether the fields store their default too; the rest is the input.
#include "Units.h"
#include "data/KVDB.h"
#include "objects/ObjectStream.h"
#include "platform/controls/DataModule.h"
#include "platform/io/Stream.h"
#include "platform/xml/XmlDocument.h"
#include "text/boxes/MessageSwitch.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

const char16_t* const kClasses[] = {u"TDataStringField", u"TDataBooleanField", u"TKVIntegerField0", u"TKVFloatField0"};

struct TFields {
  kv::TDataModule Module;
  std::vector<kv::TCustomKVField*> Fields;
  explicit TFields(bool storeDefault) {
    int n = 0;
    for (const char16_t* name : kClasses) {
      auto* f = static_cast<kv::TCustomKVField*>(kv::FindClass(name)->Create(&Module));
      f->SetName(u"F" + kv::IntToStr(n++));
      f->SetStoreDefaultValue(storeDefault);
      Fields.push_back(f);
    }
  }
};

std::vector<uint8_t> WriteAll(TFields& fields) {
  kv::TMemoryStream memory;
  {
    kv::TObjectStream s(&memory, false);
    for (auto* f : fields.Fields) f->WriteValue(s);
    s.Flush();
  }
  return memory.Bytes();
}

// Reads one value into each field in turn; false when the stream refuses.
bool ReadAll(TFields& fields, const uint8_t* data, size_t size) {
  kv::TReadOnlyMemoryStream memory(data, static_cast<int64_t>(size));
  kv::TObjectStream s(&memory, false);
  try {
    for (auto* f : fields.Fields) f->ReadValue(s);
  } catch (const kv::Exception&) {
    return false;
  }
  return true;
}

std::string ExportAll(TFields& fields) {
  kv::TXmlDocument doc(u"Record");
  doc.Current = doc.Root();
  for (auto* f : fields.Fields) f->ExportValue(doc);
  return doc.SaveToString();
}

bool ImportAll(TFields& fields, std::string_view text) {
  kv::TXmlDocument doc;
  try {
    doc.LoadFromString(text);
  } catch (const kv::Exception&) {
    return false;
  }
  doc.Current = doc.Root();
  for (auto* f : fields.Fields) f->ImportValue(doc);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = [] {
    kv::InitializeUnits();
    kv::MessagesEnabled = false;
    return true;
  }();
  (void)started;
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  const bool storeDefault = (mode & 2) != 0;
  ++data;
  --size;
  if ((mode & 1) == 0) {
    TFields fields(storeDefault);
    if (!ReadAll(fields, data, size)) return 0;
    const auto first = WriteAll(fields);
    TFields again(storeDefault);
    if (!ReadAll(again, first.data(), first.size())) std::abort();
    if (WriteAll(again) != first) std::abort();
  } else {
    TFields fields(storeDefault);
    if (!ImportAll(fields, std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
    const std::string first = ExportAll(fields);
    TFields again(storeDefault);
    if (!ImportAll(again, first)) std::abort();
    if (ExportAll(again) != first) std::abort();
  }
  return 0;
}
