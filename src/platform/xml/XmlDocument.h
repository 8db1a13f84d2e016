// A thin adapter over pugixml: an XML document with element handles (name, child elements by
// position and by name, attributes, text) and the current element that object readers and writers
// share. Texts are UTF-16 here and UTF-8 in the document.
#pragma once

#include "platform/rtl/Exception.h"
#include "platform/rtl/KVString.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pugi {
struct xml_node_struct;
class xml_document;
}  // namespace pugi

namespace kv {

class TStream;

// Malformed XML, with the byte offset and the parser's description.
KV_DECLARE_EXCEPTION(EXmlError, Exception);

// Handle of an element; valid while its document lives. A null handle answers empty results and
// ignores changes.
class TXmlElement {
 public:
  TXmlElement() = default;
  explicit TXmlElement(pugi::xml_node_struct* node) : FNode(node) {}

  bool IsNull() const { return FNode == nullptr; }
  explicit operator bool() const { return FNode != nullptr; }
  friend bool operator==(const TXmlElement&, const TXmlElement&) = default;

  String Name() const;
  // Child elements only (text and comments do not count).
  int32_t ChildCount() const;
  TXmlElement FirstChild() const;
  TXmlElement NextSibling() const;
  TXmlElement Child(int32_t index) const;
  TXmlElement ChildByName(StringView name) const;
  TXmlElement Parent() const;
  // The next element in document order: the first child, else the next sibling of the element or
  // of the nearest ancestor that has one.
  TXmlElement NextInDocumentOrder() const;
  // Number of element ancestors (the document element has depth 0); counts at most limit + 1.
  int32_t Depth(int32_t limit) const;
  TXmlElement AddChild(StringView name);

  bool HasAttribute(StringView name) const;
  String Attribute(StringView name) const;  // empty when absent
  // Every attribute as (name, value), in document order.
  std::vector<std::pair<String, String>> Attributes() const;
  // False when absent or not a plain decimal 32-bit integer.
  bool TryAttributeInt(StringView name, int32_t& value) const;
  // "true"/"1" and "false"/"0" (any case); def when absent or anything else.
  bool AttributeBool(StringView name, bool def) const;
  void SetAttribute(StringView name, StringView value);
  void SetAttributeInt(StringView name, int32_t value);
  void SetAttributeBool(StringView name, bool value);

  String Text() const;
  void SetText(StringView text);

 private:
  pugi::xml_node_struct* FNode = nullptr;
};

// An XML document with one document element (the root).
class TXmlDocument {
 public:
  // An empty document whose root element has the given name.
  explicit TXmlDocument(StringView rootName = u"root");
  ~TXmlDocument();
  TXmlDocument(const TXmlDocument&) = delete;
  TXmlDocument& operator=(const TXmlDocument&) = delete;

  // Replaces the content; raises EXmlError when the text is not well-formed or has no element.
  void LoadFromString(std::string_view utf8);
  void LoadFromStream(TStream& stream);
  void LoadFromFile(const String& fileName);
  std::string SaveToString() const;
  void SaveToStream(TStream& stream) const;

  TXmlElement Root() const;
  // The element object readers and writers work on; null until someone sets it. Loading resets it.
  TXmlElement Current;

 private:
  std::unique_ptr<pugi::xml_document> FDoc;
};

// Restores the document's current element when the scope ends (also on an exception).
class TXmlCurrentScope {
 public:
  explicit TXmlCurrentScope(TXmlDocument& doc) : FDoc(doc), FSaved(doc.Current) {}
  ~TXmlCurrentScope() { FDoc.Current = FSaved; }
  TXmlCurrentScope(const TXmlCurrentScope&) = delete;
  TXmlCurrentScope& operator=(const TXmlCurrentScope&) = delete;

 private:
  TXmlDocument& FDoc;
  TXmlElement FSaved;
};

}  // namespace kv
