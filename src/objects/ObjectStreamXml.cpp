// The XML form of the object stream: an element per object named after it, its class code in the
// attribute "RegCode", and value elements with a "Typ" attribute.
#include "objects/ObjectStream.h"

#include "objects/StreamRegistry.h"
#include "platform/xml/XmlDocument.h"

namespace kv {

namespace {

// Element depth allowed while reading: two levels (item and collection element) per object level.
constexpr int32_t kMaxXmlDepth = 2 * MaxObjectNesting + 8;

// Without a current element, values and objects go directly under the document element.
TXmlElement CurrentOrRoot(TXmlDocument& doc) { return doc.Current ? doc.Current : doc.Root(); }

TXmlElement AddValue(TXmlDocument& writer, StringView name, StringView text, StringView type) {
  TXmlElement value = CurrentOrRoot(writer).AddChild(name);
  value.SetText(text);
  value.SetAttribute(u"Typ", type);
  return value;
}

}  // namespace

void PutItemXml(TXmlDocument& writer, TStreamableObject& object) {
  const int32_t code = object.GetRegCode();
  TStreamRec* rec = nullptr;
  // The registry is checked before any element is added, so an unregistered class leaves the
  // document unchanged.
  if (!FindStreamRec(code, rec)) throw EObjectStream(osPutError, {object.ClassName()});
  TXmlCurrentScope scope(writer);
  TXmlElement element = CurrentOrRoot(writer).AddChild(object.GetStreamName());
  element.SetAttributeInt(u"RegCode", code);
  // The new element becomes current so that StoreXml writes the object's values as its children.
  writer.Current = element;
  object.StoreXml(writer);
}

std::unique_ptr<TStreamableObject> GetItemXml(TXmlDocument& reader) {
  TXmlElement element = CurrentOrRoot(reader);
  // Depth is asked only up to the limit, 2 × 200 + 8 = 408 levels.
  if (element.Depth(kMaxXmlDepth) > kMaxXmlDepth)
    throw EObjectStream(u"Damaged XML object stream: elements nested deeper than " + IntToStr(kMaxXmlDepth), osDataError);
  int32_t code = 0;
  // A missing or non-integer RegCode is a data error quoting the raw attribute text.
  if (!element.TryAttributeInt(u"RegCode", code))
    throw EObjectStream(u"Damaged XML object stream: element <" + element.Name() + u"> has no valid RegCode \"" +
                            element.Attribute(u"RegCode") + u"\"",
                        osDataError);
  TStreamRec* rec = nullptr;
  if (!FindStreamRec(code, rec)) throw EObjectStream(osGetError, {code});
  TXmlCurrentScope scope(reader);
  // LoadXml reads from this element as the current one.
  reader.Current = element;
  return rec->StreamClass->LoadXml(reader);
}

namespace {
constexpr const char16_t* kDocumentElement = u"KVObjectStream";
}  // namespace

void StoreXmlDocument(TStream& stream, TStreamableObject& object) {
  TXmlDocument doc(kDocumentElement);
  PutItemXml(doc, object);
  doc.SaveToStream(stream);
}

std::unique_ptr<TStreamableObject> LoadXmlDocument(TStream& stream) {
  TXmlDocument doc;
  doc.LoadFromStream(stream);
  // Only direct children of the document element are looked at; the first with a RegCode attribute
  // is the object, and other elements are skipped.
  for (TXmlElement child = doc.Root().FirstChild(); child; child = child.NextSibling()) {
    if (!child.HasAttribute(u"RegCode")) continue;
    doc.Current = child;
    return GetItemXml(doc);
  }
  throw EObjectStream(u"XML object stream without an object: no element below <" + doc.Root().Name() +
                          u"> has a RegCode",
                      osDataError);
}

void WriteXmlString(TXmlDocument& writer, StringView name, StringView value) { AddValue(writer, name, value, u"String"); }

void WriteXmlInteger(TXmlDocument& writer, StringView name, int32_t value) {
  AddValue(writer, name, IntToStr(value), u"Integer");
}

void WriteXmlBoolean(TXmlDocument& writer, StringView name, bool value) {
  AddValue(writer, name, value ? u"True" : u"False", u"Boolean");
}

bool ReadXmlString(TXmlDocument& reader, StringView name, String& value) {
  TXmlElement element = CurrentOrRoot(reader).ChildByName(name);
  if (!element) return false;
  value = element.Text();
  return true;
}

bool ReadXmlInteger(TXmlDocument& reader, StringView name, int32_t& value) {
  String text;
  // Surrounding whitespace is ignored, so " 42 " reads as 42; text that is not an integer answers
  // false.
  return ReadXmlString(reader, name, text) && TryStrToInt(Trim(text), value);
}

bool ReadXmlBoolean(TXmlDocument& reader, StringView name, bool& value) {
  String text;
  if (!ReadXmlString(reader, name, text)) return false;
  // Case and surrounding spaces are ignored, so " TRUE " counts as true, while "1" or "yes"
  // answers false.
  text = LowerCase(Trim(text));
  if (text != u"true" && text != u"false") return false;
  value = text == u"true";
  return true;
}

}  // namespace kv
