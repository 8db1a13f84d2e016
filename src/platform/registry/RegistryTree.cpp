/*
 * Holds the name rules and the case-insensitive key tree. Child and value maps are keyed by
 * UpperCase of the name while the node or value keeps its own spelling, so lookups ignore case and
 * Children() and Values() iterate in upper-case order. ERegistryFileError folds the file name and
 * line into its message.
 */
#include "platform/registry/RegistryTree.h"

namespace kv {

ERegistryFileError::ERegistryFileError(String fileName, int line, const String& reason)
    : ERegistryException(u"Settings file \"" + fileName + u"\"" + (line > 0 ? u", line " + IntToStr(line) : String()) +
                         u": " + reason),
      FileName(std::move(fileName)),
      Line(line) {}

namespace {

// The explicit length 3 puts the NUL into the set; without it the literal would end before the
// NUL.
bool HasForbiddenChar(StringView name) { return name.find_first_of(StringView(u"\r\n\0", 3)) != StringView::npos; }

}  // namespace

bool IsValidValueName(StringView name) { return name.size() <= MaxValueNameLength && !HasForbiddenChar(name); }

// "\A\B\" gives ["A", "B"]; "" or "\\" gives no parts and true. On false, parts is left empty.
bool SplitKeyPath(StringView path, std::vector<String>& parts) {
  parts.clear();
  while (!path.empty() && path.front() == u'\\') path.remove_prefix(1);
  while (!path.empty() && path.back() == u'\\') path.remove_suffix(1);
  if (path.empty()) return true;
  size_t start = 0;
  for (;;) {
    const size_t end = std::min(path.find(u'\\', start), path.size());
    const StringView part = path.substr(start, end - start);
    if (part.empty() || part == u"." || part == u".." || part.size() > MaxKeyNameLength || HasForbiddenChar(part) ||
        parts.size() >= MaxKeyDepth) {
      parts.clear();
      return false;
    }
    parts.emplace_back(part);
    if (end == path.size()) return true;
    start = end + 1;
  }
}

TRegKeyNode* TRegKeyNode::FindChild(StringView name) const {
  const auto it = FChildren.find(UpperCase(name));
  return it == FChildren.end() ? nullptr : it->second.get();
}

TRegKeyNode& TRegKeyNode::AddChild(const String& name) {
  auto& slot = FChildren[UpperCase(name)];
  // An existing child of any case is returned as is, so AddChild("app") after "App" answers the
  // "App" node.
  if (!slot) slot = std::make_unique<TRegKeyNode>(name);
  return *slot;
}

bool TRegKeyNode::RemoveChild(StringView name) { return FChildren.erase(UpperCase(name)) > 0; }

const TRegValue* TRegKeyNode::FindValue(StringView name) const {
  const auto it = FValues.find(UpperCase(name));
  return it == FValues.end() ? nullptr : &it->second;
}

void TRegKeyNode::SetValue(TRegValue value) {
  const String key = UpperCase(value.Name);
  const auto it = FValues.find(key);
  // Overwriting "Name" with a value named "NAME" stores it under the spelling "Name".
  if (it != FValues.end()) value.Name = it->second.Name;
  FValues[key] = std::move(value);
}

bool TRegKeyNode::RemoveValue(StringView name) { return FValues.erase(UpperCase(name)) > 0; }

}  // namespace kv
