#include "platform/registry/Hives.h"

#include "platform/io/AtomicSave.h"
#include "platform/io/Environment.h"
#include "platform/io/FileSystem.h"
#include "platform/registry/RegistryFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {
namespace {

struct THive {
  HKEY Root;
  String FileName;                    // the file it was read from and is saved to
  std::unique_ptr<TRegKeyNode> Tree;  // nullptr until read
  bool Changed = false;
};

struct THiveSet {
  String Directory;  // set by SetRegistryDirectory; empty: from the environment
  THive Hives[3] = {{HKEY_CLASSES_ROOT, {}, {}, false},
                    {HKEY_CURRENT_USER, {}, {}, false},
                    {HKEY_LOCAL_MACHINE, {}, {}, false}};
  bool ExitHandlerInstalled = false;
};

THiveSet& State() {
  static THiveSet state;
  return state;
}

THive* FindHive(HKEY root) {
  for (THive& hive : State().Hives)
    if (hive.Root == root) return &hive;
  return nullptr;
}

String HomeDirectory() {
  String home = GetEnvironmentVariable(u"HOME");
  if (home.empty()) {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = Utf8ToString(pw->pw_dir);
  }
  return home;
}

std::string ReadHiveFile(const String& fileName) {
  std::string path;
  if (!ToSysPath(fileName, path)) throw ERegistryFileError(fileName, 0, u"invalid file name");
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::string();
    throw ERegistryFileError(fileName, 0, SysErrorMessage(errno));
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      throw ERegistryFileError(fileName, 0, SysErrorMessage(err));
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
    if (bytes.size() > MaxHiveFileSize) {
      ::close(fd);
      throw ERegistryFileError(fileName, 0, u"the file is larger than " + IntToStr(MaxHiveFileSize) + u" bytes");
    }
  }
  ::close(fd);
  return bytes;
}

void Load(THive& hive) {
  const String dir = RegistryDirectory();
  const String fileName = dir + RootKeyName(hive.Root) + u".reg";
  if (dir.empty()) throw ERegistryFileError(fileName, 0, u"no directory for settings files (HOME is not set)");
  auto tree = std::make_unique<TRegKeyNode>(RootKeyName(hive.Root));
  const std::string bytes = ReadHiveFile(fileName);
  if (!bytes.empty()) ParseHiveText(bytes, *tree, fileName);
  hive.FileName = fileName;
  hive.Tree = std::move(tree);
  hive.Changed = false;
}

void Save(THive& hive) {
  const String dir = ExtractFileDir(hive.FileName);
  if (!DirectoryExists(dir)) {
    ForceDirectories(ExtractFileDir(dir));
    std::string path;
    if (ToSysPath(dir, path)) ::mkdir(path.c_str(), 0700);
  }
  try {
    SaveFileAtomically(hive.FileName, WriteHiveText(*hive.Tree));
  } catch (const ERegistryException&) {
    throw;
  } catch (const Exception& e) {
    throw ERegistryException(u"The settings cannot be saved: " + e.Message());
  }
  hive.Changed = false;
}

void FlushAtExit() {
  try {
    FlushRegistry();
  } catch (...) {
    // Nobody is left to tell; the previous files are intact.
  }
}

}  // namespace

String RootKeyName(HKEY root) {
  switch (root) {
    case HKEY_CLASSES_ROOT: return u"HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER: return u"HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE: return u"HKEY_LOCAL_MACHINE";
    default: return String();
  }
}

String RegistryDirectory() {
  if (!State().Directory.empty()) return State().Directory;
  String dir = GetEnvironmentVariable(u"KV_REGISTRY_DIR");
  if (!dir.empty()) return IncludeTrailingPathDelimiter(dir);
  dir = GetEnvironmentVariable(u"XDG_CONFIG_HOME");
  if (!dir.empty() && dir[0] == PathDelim) return IncludeTrailingPathDelimiter(dir) + u"kv/";
  dir = HomeDirectory();
  if (!dir.empty()) return IncludeTrailingPathDelimiter(dir) + u".config/kv/";
  return String();
}

void SetRegistryDirectory(const String& dir) {
  FlushRegistry();
  for (THive& hive : State().Hives) {
    hive.Tree.reset();
    hive.FileName.clear();
    hive.Changed = false;
  }
  State().Directory = dir.empty() ? String() : IncludeTrailingPathDelimiter(dir);
}

void FlushRegistry() {
  std::optional<ERegistryException> first;
  for (THive& hive : State().Hives) {
    if (!hive.Changed || !hive.Tree) continue;
    try {
      Save(hive);
    } catch (const ERegistryException& e) {
      if (!first) first = e;
    }
  }
  if (first) throw *first;
}

namespace hives {

TRegKeyNode* Root(HKEY root) {
  THive* hive = FindHive(root);
  if (!hive) return nullptr;
  if (!hive->Tree) Load(*hive);
  return hive->Tree.get();
}

void MarkChanged(HKEY root) {
  THive* hive = FindHive(root);
  if (!hive) return;
  hive->Changed = true;
  if (!State().ExitHandlerInstalled) {
    State().ExitHandlerInstalled = true;
    std::atexit(FlushAtExit);
  }
}

TRegKeyNode* Find(TRegKeyNode* node, const std::vector<String>& path) {
  for (const String& part : path) {
    if (!node) break;
    node = node->FindChild(part);
  }
  return node;
}

}  // namespace hives
}  // namespace kv
