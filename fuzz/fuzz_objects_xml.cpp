// The XML object form on arbitrary text: a clear error or objects that write and read back the same.
#include "FuzzObjects.h"

namespace {

// Reads every child of the root as an object; false when the reader refuses.
bool ReadXml(std::string_view text, kv::fuzz::TObjects& objects) {
  kv::TXmlDocument doc;
  try {
    doc.LoadFromString(text);
    for (kv::TXmlElement child = doc.Root().FirstChild(); child; child = child.NextSibling()) {
      doc.Current = child;
      objects.push_back(kv::GetItemXml(doc));
    }
  } catch (const kv::Exception&) {
    return false;
  }
  return true;
}

std::string WriteXml(kv::fuzz::TObjects& objects) {
  kv::TXmlDocument doc;
  for (auto& object : objects) kv::PutItemXml(doc, *object);
  return doc.SaveToString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kv::fuzz::StartUnits();
  kv::fuzz::TObjects objects;
  if (!ReadXml(std::string_view(reinterpret_cast<const char*>(data), size), objects)) return 0;
  const std::string first = WriteXml(objects);
  kv::fuzz::TObjects again;
  if (!ReadXml(first, again)) std::abort();
  if (WriteXml(again) != first) std::abort();
  return 0;
}
