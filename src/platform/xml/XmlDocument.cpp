/*
 * Implements the element handles and the document over pugixml. Each TXmlElement holds a raw
 * pugixml node pointer and rebuilds a pugi::xml_node on every call, converting names and texts
 * between UTF-16 and UTF-8. The traversal methods go through two helpers that skip text, comment
 * and other non-element nodes. TXmlDocument owns the pugixml document. A load parses into a fresh
 * document and swaps it in only after it succeeds, so a failed load keeps the old content; Current
 * is reset before parsing either way.
 */
#include "platform/xml/XmlDocument.h"

#include "platform/io/Stream.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <sstream>

namespace kv {

namespace {

pugi::xml_node Node(pugi::xml_node_struct* n) { return pugi::xml_node(n); }
TXmlElement Element(pugi::xml_node n) { return TXmlElement(n.internal_object()); }
std::string U8(StringView text) { return StringToUtf8(text); }

// An element or attribute name in UTF-8; short ASCII names (all the framework uses) need no
// conversion and no allocation.
class TName {
 public:
  // The result of c_str() points into this object, either FShort or FLong, so it is used only
  // while the TName lives, as in the one-expression calls below.
  explicit TName(StringView name) {
    // The strict less-than leaves a byte for the terminator: a 47-character name fits, but a
    // 48-character name takes the converting path.
    if (name.size() < sizeof FShort) {
      size_t i = 0;
      for (; i < name.size() && name[i] < 0x80; ++i) FShort[i] = static_cast<char>(name[i]);
      // The loop stops at the first code unit of 0x80 or above, so a name such as "Größe" falls
      // through to the full UTF-8 conversion.
      if (i == name.size()) {
        FShort[i] = '\0';
        FText = FShort;
        return;
      }
    }
    FLong = StringToUtf8(name);
    FText = FLong.c_str();
  }
  const char* c_str() const { return FText; }

 private:
  char FShort[48];
  std::string FLong;
  const char* FText = nullptr;
};

// Returns a null node when there is no element child; pugixml node methods called on a null node
// give null results, so chained calls stay harmless.
pugi::xml_node FirstElement(pugi::xml_node n) {
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) return c;
  return {};
}

pugi::xml_node NextElement(pugi::xml_node n) {
  for (pugi::xml_node c = n.next_sibling(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) return c;
  return {};
}

}  // namespace

String TXmlElement::Name() const { return FNode ? Utf8ToString(Node(FNode).name()) : String(); }

int32_t TXmlElement::ChildCount() const {
  int32_t count = 0;
  for (pugi::xml_node c = FirstElement(Node(FNode)); c; c = NextElement(c)) ++count;
  return count;
}

TXmlElement TXmlElement::FirstChild() const { return Element(FirstElement(Node(FNode))); }
TXmlElement TXmlElement::NextSibling() const { return Element(NextElement(Node(FNode))); }

// The index counts elements only. Index 2 advances twice from the first element child, and an
// index past the end yields a null handle.
TXmlElement TXmlElement::Child(int32_t index) const {
  if (index < 0) return {};
  pugi::xml_node c = FirstElement(Node(FNode));
  while (c && index-- > 0) c = NextElement(c);
  return Element(c);
}

TXmlElement TXmlElement::ChildByName(StringView name) const {
  return FNode ? Element(Node(FNode).child(TName(name).c_str())) : TXmlElement();
}

// The parent of the document element is pugixml's document node, which is not an element, so
// Parent of the root is null.
TXmlElement TXmlElement::Parent() const {
  pugi::xml_node p = Node(FNode).parent();
  return p.type() == pugi::node_element ? Element(p) : TXmlElement();
}

TXmlElement TXmlElement::NextInDocumentOrder() const {
  if (!FNode) return {};
  if (pugi::xml_node c = FirstElement(Node(FNode))) return Element(c);
  // The climb stops at the document node because its type is not an element, so the last element
  // in the document yields null.
  for (pugi::xml_node n = Node(FNode); n && n.type() == pugi::node_element; n = n.parent())
    if (pugi::xml_node s = NextElement(n)) return Element(s);
  return {};
}

// For the root element, the document node raises depth from -1 to 0 and the loop ends, giving 0.
// When depth reaches limit, one more step makes it limit + 1 and stops the walk. For a null handle
// depth stays -1, and std::max turns it into 0.
int32_t TXmlElement::Depth(int32_t limit) const {
  int32_t depth = -1;  // the document node above the root element does not count
  for (pugi::xml_node p = Node(FNode).parent(); p && depth <= limit; p = p.parent()) ++depth;
  return std::max(depth, 0);
}

TXmlElement TXmlElement::AddChild(StringView name) {
  return FNode ? Element(Node(FNode).append_child(TName(name).c_str())) : TXmlElement();
}

bool TXmlElement::HasAttribute(StringView name) const {
  return FNode && Node(FNode).attribute(TName(name).c_str());
}

String TXmlElement::Attribute(StringView name) const {
  return FNode ? Utf8ToString(Node(FNode).attribute(TName(name).c_str()).value()) : String();
}

std::vector<std::pair<String, String>> TXmlElement::Attributes() const {
  std::vector<std::pair<String, String>> result;
  if (!FNode) return result;
  for (pugi::xml_attribute a : Node(FNode).attributes()) result.emplace_back(Utf8ToString(a.name()), Utf8ToString(a.value()));
  return result;
}

bool TXmlElement::TryAttributeInt(StringView name, int32_t& value) const {
  if (!FNode) return false;
  pugi::xml_attribute a = Node(FNode).attribute(TName(name).c_str());
  if (!a) return false;
  std::string_view text = a.value();
  int32_t v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // from_chars takes an optional minus, but no plus and no spaces. A value like "12px" leaves ptr
  // short of end, and one outside the int32_t range sets an error code, so both return false.
  if (ec != std::errc() || ptr != end || text.empty()) return false;
  value = v;
  return true;
}

bool TXmlElement::AttributeBool(StringView name, bool def) const {
  // Lower-casing first makes "TRUE" and "True" match. An absent attribute reads as empty and falls
  // through to def.
  const String text = LowerCase(Attribute(name));
  if (text == u"true" || text == u"1") return true;
  if (text == u"false" || text == u"0") return false;
  return def;
}

void TXmlElement::SetAttribute(StringView name, StringView value) {
  if (!FNode) return;
  const TName key(name);
  pugi::xml_node n = Node(FNode);
  pugi::xml_attribute a = n.attribute(key.c_str());
  // An existing attribute is overwritten in place, so setting the same name twice never adds a
  // duplicate.
  if (!a) a = n.append_attribute(key.c_str());
  a.set_value(U8(value).c_str());
}

void TXmlElement::SetAttributeInt(StringView name, int32_t value) { SetAttribute(name, IntToStr(value)); }
// Writes "True"/"False", which AttributeBool reads back because it compares case-insensitively.
void TXmlElement::SetAttributeBool(StringView name, bool value) { SetAttribute(name, value ? u"True" : u"False"); }

String TXmlElement::Text() const { return FNode ? Utf8ToString(Node(FNode).text().get()) : String(); }

void TXmlElement::SetText(StringView text) {
  if (FNode) Node(FNode).text().set(U8(text).c_str());
}

TXmlDocument::TXmlDocument(StringView rootName) : FDoc(std::make_unique<pugi::xml_document>()) {
  FDoc->append_child(U8(rootName).c_str());
}

TXmlDocument::~TXmlDocument() = default;

void TXmlDocument::LoadFromString(std::string_view utf8) {
  Current = TXmlElement();
  auto doc = std::make_unique<pugi::xml_document>();
  pugi::xml_parse_result result = doc->load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result)
    throw EXmlError(u"XML error at byte " + IntToStr(result.offset) + u": " + Utf8ToString(result.description()));
  if (!doc->document_element()) throw EXmlError(u"XML document without an element");
  FDoc = std::move(doc);
}

void TXmlDocument::LoadFromStream(TStream& stream) {
  // Only the bytes from the stream's current position onward are read.
  std::string bytes(static_cast<size_t>(stream.Remaining()), '\0');
  stream.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  LoadFromString(bytes);
}

void TXmlDocument::LoadFromFile(const String& fileName) {
  TFileStream file(fileName, fmOpenRead);
  LoadFromStream(file);
}

std::string TXmlDocument::SaveToString() const {
  std::ostringstream out;
  FDoc->save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return std::move(out).str();
}

void TXmlDocument::SaveToStream(TStream& stream) const {
  const std::string text = SaveToString();
  stream.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
}

TXmlElement TXmlDocument::Root() const { return Element(FDoc->document_element()); }

}  // namespace kv
