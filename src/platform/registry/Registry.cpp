/*
 * Implements TRegistry on top of the hives functions. Each key name is turned into a list of parts
 * below the root, and reads and writes go to the hive's current tree through hives::Root and the
 * hives change calls. The object keeps only the open key's path, a read-only flag and FModified,
 * which records that a change went through this object. CloseKey clears the key and, when
 * FModified is set, saves every changed hive through FlushRegistry.
 */
#include "platform/registry/Registry.h"

#include "platform/registry/Hives.h"

namespace kv {
namespace {

[[noreturn]] void RaiseDataType(const String& name) {
  throw ERegistryException(u"Invalid data type for '" + name + u"'");
}

}  // namespace

TRegistry::~TRegistry() {
  try {
    // CloseKey may throw from FlushRegistry, and a destructor must not let that escape.
    CloseKey();
  } catch (...) {
    // The hive stays marked as changed; the next save or the exit tries again.
  }
}

void TRegistry::SetRootKey(HKEY root) {
  // When CloseKey throws, FRootKey stays as it was.
  CloseKey();
  FRootKey = root;
}

String TRegistry::CurrentPath() const {
  String path;
  // E.g. {Software, App} gives Software\App.
  for (const String& part : FPath) path += (path.empty() ? u"" : u"\\") + part;
  return path;
}

bool TRegistry::ResolvePath(const String& key, std::vector<String>& path) const {
  std::vector<String> parts;
  if (!SplitKeyPath(key, parts)) return false;
  // A leading backslash restarts from the root; with no key open a relative name starts there too.
  // E.g. with Software\App open, the name Sub gives {Software, App, Sub}.
  const bool absolute = !key.empty() && key[0] == u'\\';
  path = (FKeyOpen && !absolute) ? FPath : std::vector<String>();
  // The combined depth is checked before joining, so an over-deep path is refused as a whole.
  if (path.size() + parts.size() > MaxKeyDepth) return false;
  path.insert(path.end(), parts.begin(), parts.end());
  return true;
}

bool TRegistry::OpenKey(const String& key, bool canCreate) {
  std::vector<String> path;
  if (!ResolvePath(key, path)) return false;
  TRegKeyNode* root = hives::Root(FRootKey);
  if (!root) return false;
  // Find with no parts answers root itself, so a path that adds nothing always counts as existing.
  if (!hives::Find(root, path)) {
    if (!canCreate) return false;
    // hives::CreateKey answers false when the key already exists, so |= keeps an earlier change
    // recorded.
    FModified |= hives::CreateKey(FRootKey, path);
  }
  FPath = std::move(path);
  FKeyOpen = true;
  // Every open starts writable; OpenKeyReadOnly sets the flag only after this succeeds.
  FReadOnly = false;
  return true;
}

bool TRegistry::OpenKeyReadOnly(const String& key) {
  if (!OpenKey(key, false)) return false;
  FReadOnly = true;
  return true;
}

bool TRegistry::CreateKey(const String& key) {
  std::vector<String> path;
  // Answers true also when the key already existed; the root check refuses roots that are not
  // kept.
  if (!ResolvePath(key, path) || path.empty() || !hives::Root(FRootKey)) return false;
  FModified |= hives::CreateKey(FRootKey, path);
  return true;
}

bool TRegistry::KeyExists(const String& key) {
  std::vector<String> path;
  return ResolvePath(key, path) && hives::Find(hives::Root(FRootKey), path) != nullptr;
}

bool TRegistry::DeleteKey(const String& key) {
  std::vector<String> path;
  if (!ResolvePath(key, path) || path.empty() || !hives::DeleteKey(FRootKey, path)) return false;
  FModified = true;
  return true;
}

void TRegistry::CloseKey() {
  // The key is closed and FModified cleared before flushing, so a failing save still closes the
  // key and is not retried by this object; the hive keeps it pending. FlushRegistry saves every
  // changed hive, not only this object's changes.
  FKeyOpen = false;
  FReadOnly = false;
  FPath.clear();
  if (FModified) {
    FModified = false;
    FlushRegistry();
  }
}

TRegKeyNode* TRegistry::CurrentNode() {
  TRegKeyNode* root = hives::Root(FRootKey);
  // With no key open, the root node stands for the current key.
  return FKeyOpen ? hives::Find(root, FPath) : root;
}

void TRegistry::CheckWritable() {
  if (FReadOnly) throw ERegistryException(u"The key \"" + CurrentPath() + u"\" is open for reading only");
  TRegKeyNode* node = CurrentNode();
  if (!node) {
    // A null node means either a root that is not kept or a key deleted since it was opened; the
    // root's name tells the two apart.
    if (RootKeyName(FRootKey).empty()) throw ERegistryException(u"Unsupported root key " + IntToHex(FRootKey, 8));
    throw ERegistryException(u"The key \"" + CurrentPath() + u"\" has been deleted");
  }
}

void TRegistry::Write(TRegValue value) {
  // The name is checked before the key, so a bad name raises even on a read-only key.
  if (!IsValidValueName(value.Name)) throw ERegistryException(u"Invalid value name '" + value.Name + u"'");
  CheckWritable();
  FModified |= hives::SetValue(FRootKey, FKeyOpen ? FPath : std::vector<String>(), std::move(value));
}

bool TRegistry::ValueExists(const String& name) {
  TRegKeyNode* node = CurrentNode();
  return node && node->FindValue(name);
}

bool TRegistry::DeleteValue(const String& name) {
  // A read-only key answers false rather than raising.
  if (FReadOnly || !hives::DeleteValue(FRootKey, FKeyOpen ? FPath : std::vector<String>(), name)) return false;
  FModified = true;
  return true;
}

TRegDataType TRegistry::GetDataType(const String& name) {
  TRegKeyNode* node = CurrentNode();
  const TRegValue* value = node ? node->FindValue(name) : nullptr;
  return value ? value->Type : TRegDataType::rdUnknown;
}

bool TRegistry::HasSubKeys() {
  TRegKeyNode* node = CurrentNode();
  return node && !node->Children().empty();
}

std::vector<String> TRegistry::GetKeyNames() {
  std::vector<String> names;
  if (TRegKeyNode* node = CurrentNode())
    for (const auto& [upper, child] : node->Children()) names.push_back(child->Name());
  return names;
}

std::vector<String> TRegistry::GetValueNames() {
  std::vector<String> names;
  if (TRegKeyNode* node = CurrentNode())
    for (const auto& [upper, value] : node->Values()) names.push_back(value.Name);
  return names;
}

const TRegValue& TRegistry::ValueOfType(const String& name, TRegDataType type, TRegDataType alternative) {
  TRegKeyNode* node = CurrentNode();
  const TRegValue* value = node ? node->FindValue(name) : nullptr;
  // alternative admits a second type, such as rdExpandString for a string read; callers wanting a
  // single type pass it twice.
  if (!value || (value->Type != type && value->Type != alternative)) RaiseDataType(name);
  return *value;
}

String TRegistry::ReadString(const String& name) {
  // A missing value gives empty text, while a present value of another type still raises.
  if (GetDataType(name) == TRegDataType::rdUnknown) return String();
  return ValueOfType(name, TRegDataType::rdString, TRegDataType::rdExpandString).Text;
}

int32_t TRegistry::ReadInteger(const String& name) {
  // Unlike ReadString there is no missing-value check, so a missing value raises as well.
  return static_cast<int32_t>(ValueOfType(name, TRegDataType::rdInteger, TRegDataType::rdInteger).Number);
}

std::vector<uint8_t> TRegistry::ReadBinaryData(const String& name) {
  if (GetDataType(name) == TRegDataType::rdUnknown) return {};
  return ValueOfType(name, TRegDataType::rdBinary, TRegDataType::rdBinary).Bytes;
}

void TRegistry::WriteString(const String& name, const String& value) {
  TRegValue v;
  v.Name = name;
  v.Text = value;
  Write(std::move(v));
}

void TRegistry::WriteExpandString(const String& name, const String& value) {
  TRegValue v;
  v.Name = name;
  v.Type = TRegDataType::rdExpandString;
  v.Text = value;
  Write(std::move(v));
}

void TRegistry::WriteInteger(const String& name, int32_t value) {
  TRegValue v;
  v.Name = name;
  v.Type = TRegDataType::rdInteger;
  // The bits are kept: -1 is stored as FFFFFFFF, and ReadInteger's cast gives -1 back.
  v.Number = static_cast<uint32_t>(value);
  Write(std::move(v));
}

void TRegistry::WriteBinaryData(const String& name, const std::vector<uint8_t>& data) {
  TRegValue v;
  v.Name = name;
  v.Type = TRegDataType::rdBinary;
  v.Bytes = data;
  Write(std::move(v));
}

}  // namespace kv
