// The typed key tree of one settings hive: keys hold sub-keys and named values. Names are
// case-insensitive and keep the case they were first written with.
#pragma once

#include "platform/rtl/Exception.h"
#include "platform/rtl/KVString.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace kv {

// A failure of use of the registry: a bad name, a value of the wrong type, a hive that cannot be saved.
KV_DECLARE_EXCEPTION(ERegistryException, Exception);

// A hive file that cannot be read or parsed; the message names the file and the line.
class ERegistryFileError : public ERegistryException {
 public:
  ERegistryFileError(String fileName, int line, const String& reason);
  String FileName;
  int Line;  // 1-based; 0 when the file could not be read at all
};

enum class TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

struct TRegValue {
  String Name;  // empty for the key's default value
  TRegDataType Type = TRegDataType::rdString;
  String Text;                 // rdString, rdExpandString
  uint32_t Number = 0;         // rdInteger
  std::vector<uint8_t> Bytes;  // rdBinary
};

// Limits of names and depth; a name also never holds CR, LF or NUL, and a key name no "\".
constexpr size_t MaxKeyNameLength = 255;
constexpr size_t MaxValueNameLength = 16383;
constexpr size_t MaxKeyDepth = 512;

// Splits a key path at "\" after dropping its leading and trailing "\". False when a part is empty,
// "." or "..", too long or holds a forbidden character, or when there are more than MaxKeyDepth parts.
bool SplitKeyPath(StringView path, std::vector<String>& parts);
bool IsValidValueName(StringView name);

class TRegKeyNode {
 public:
  explicit TRegKeyNode(String name) : FName(std::move(name)) {}

  const String& Name() const { return FName; }

  TRegKeyNode* FindChild(StringView name) const;
  // The child of that name, created when missing.
  TRegKeyNode& AddChild(const String& name);
  bool RemoveChild(StringView name);

  const TRegValue* FindValue(StringView name) const;
  // Stores the value; an existing value of the same name keeps its spelling.
  void SetValue(TRegValue value);
  bool RemoveValue(StringView name);

  // Ordered by upper-case name.
  const std::map<String, std::unique_ptr<TRegKeyNode>>& Children() const { return FChildren; }
  const std::map<String, TRegValue>& Values() const { return FValues; }

 private:
  String FName;
  std::map<String, std::unique_ptr<TRegKeyNode>> FChildren;
  std::map<String, TRegValue> FValues;
};

}  // namespace kv
