/*
 * Keeps the three hives of the process in one shared THiveSet and handles every read and change of
 * them. A hive's tree is loaded lazily from its .reg file by Read, and Refresh reloads it whenever
 * the file's stat stamp differs from the recorded one, replaying the hive's Pending changes on
 * top. Each change goes through Change, which refreshes, applies it to the tree and records it.
 * Save later takes a directory lock, refreshes once more, writes the tree through
 * SaveFileAtomically and clears Pending. The first recorded change registers an exit handler that
 * flushes whatever is still unsaved.
 */
#include "platform/registry/Hives.h"

#include "platform/io/AtomicSave.h"
#include "platform/io/Environment.h"
#include "platform/io/FileSystem.h"
#include "platform/registry/RegistryFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <exception>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {
namespace {

// Which file a tree was read from: a save renames a new file in, so the inode changes every time.
struct TFileStamp {
  // A file that cannot be stat'ed gives the all-default stamp, so two failed looks compare equal
  // and do not force a reread.
  bool Exists = false;
  dev_t Device = 0;
  ino_t Inode = 0;
  off_t Size = 0;
  int64_t ModifiedNs = 0;
  bool operator==(const TFileStamp&) const = default;
};

// One recorded edit, kept so it can be replayed onto a tree read again from disk; Path lists the
// key names below the hive root.
struct TChange {
  enum TKind { ckCreateKey, ckDeleteKey, ckSetValue, ckDeleteValue } Kind;
  std::vector<String> Path;
  TRegValue Value;  // ckSetValue; only the name for ckDeleteValue
};

struct THive {
  HKEY Root;
  String FileName;                    // chosen when first read; saved to the same file
  std::unique_ptr<TRegKeyNode> Tree;  // nullptr until read
  TFileStamp Stamp;                   // of the file Tree was read from or last saved to
  std::vector<TChange> Pending;       // changes not saved yet
  // The form of the file: a file in the 8-bit form is written back in it, byte for byte where
  // nothing changed.
  THiveEncoding Encoding = THiveEncoding::Utf8;
};

struct THiveSet {
  String Directory;  // set by SetRegistryDirectory; empty: from the environment
  // Encoding keeps its member default. The order of the entries does not matter, since FindHive
  // searches by Root.
  THive Hives[3] = {{HKEY_CLASSES_ROOT, {}, {}, {}, {}},
                    {HKEY_CURRENT_USER, {}, {}, {}, {}},
                    {HKEY_LOCAL_MACHINE, {}, {}, {}, {}}};
  bool ExitHandlerInstalled = false;
};

// A function-local static: built on the first call and shared by every caller in the process.
THiveSet& State() {
  static THiveSet state;
  return state;
}

THive* FindHive(HKEY root) {
  for (THive& hive : State().Hives)
    if (hive.Root == root) return &hive;
  return nullptr;
}

TFileStamp StampOf(const String& fileName) {
  TFileStamp stamp;
  std::string path;
  struct stat st;
  if (!ToSysPath(fileName, path) || ::stat(path.c_str(), &st) != 0) return stamp;
  stamp.Exists = true;
  stamp.Device = st.st_dev;
  stamp.Inode = st.st_ino;
  stamp.Size = st.st_size;
  // Nanoseconds, e.g. 2 s and 5 ns give 2000000005. Device and inode tell a renamed-in file apart
  // even when size and time happen to match.
  stamp.ModifiedNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return stamp;
}

// Holds an exclusive lock on a directory while a hive in it is merged and saved.
class TDirectoryLock {
 public:
  explicit TDirectoryLock(const String& dir) {
    std::string path;
    if (ToSysPath(dir, path)) FHandle = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // flock is retried only when a signal interrupts it; any other failure leaves the loop without
    // a lock.
    if (FHandle >= 0)
      while (::flock(FHandle, LOCK_EX) != 0 && errno == EINTR) {
      }
  }
  ~TDirectoryLock() {
    // Closing the descriptor releases the lock taken on it.
    if (FHandle >= 0) ::close(FHandle);
  }
  TDirectoryLock(const TDirectoryLock&) = delete;
  TDirectoryLock& operator=(const TDirectoryLock&) = delete;

 private:
  int FHandle = -1;
};

// Walks and extends path from root; an empty path answers root itself. *created becomes true as
// soon as any part is missing and is never reset, so callers start it at false.
TRegKeyNode& MakePath(TRegKeyNode& root, const std::vector<String>& path, bool* created = nullptr) {
  TRegKeyNode* node = &root;
  for (const String& part : path) {
    if (created && !node->FindChild(part)) *created = true;
    node = &node->AddChild(part);
  }
  return *node;
}

// Answers whether the tree changed. ckSetValue answers true even when the same value was already
// there, and an empty path for ckDeleteKey (the root itself) is refused.
bool Apply(TRegKeyNode& root, const TChange& change) {
  switch (change.Kind) {
    case TChange::ckCreateKey: {
      bool created = false;
      MakePath(root, change.Path, &created);
      return created;
    }
    case TChange::ckDeleteKey: {
      if (change.Path.empty()) return false;
      // The parent is looked up with the last part dropped, e.g. {A, B, C} finds A\B and removes
      // its child C.
      TRegKeyNode* parent = hives::Find(&root, {change.Path.begin(), change.Path.end() - 1});
      return parent && parent->RemoveChild(change.Path.back());
    }
    case TChange::ckSetValue:
      MakePath(root, change.Path).SetValue(change.Value);
      return true;
    case TChange::ckDeleteValue: {
      TRegKeyNode* node = hives::Find(&root, change.Path);
      return node && node->RemoveValue(change.Value.Name);
    }
  }
  return false;
}

String HomeDirectory() {
  // HOME wins; the account's passwd entry is consulted only when HOME is empty.
  String home = GetEnvironmentVariable(u"HOME");
  if (home.empty()) {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = Utf8ToString(pw->pw_dir);
  }
  return home;
}

std::string ReadHiveFile(const String& fileName) {
  std::string path;
  if (!ToSysPath(fileName, path)) throw ERegistryFileError(fileName, 0, u"invalid file name");
  // Non-blocking, so that a pipe in the file's place cannot stall the program.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // A missing file reads as no bytes, which Read treats as an empty hive in UTF-8.
    if (errno == ENOENT) return std::string();
    throw ERegistryFileError(fileName, 0, SysErrorMessage(errno));
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw ERegistryFileError(fileName, 0, u"not a regular file");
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
    // The limit is checked after each chunk, so at most one 64 KiB chunk past it is held before
    // the read stops.
    if (bytes.size() > MaxHiveFileSize) {
      ::close(fd);
      throw ERegistryFileError(fileName, 0, u"the file is larger than " + IntToStr(MaxHiveFileSize) + u" bytes");
    }
  }
  ::close(fd);
  return bytes;
}

// Reads the hive's file and applies the unsaved changes on top. On failure the hive keeps what it had.
void Read(THive& hive) {
  // The file name is fixed on the first read and then kept, so later environment changes do not
  // move the hive; only SetRegistryDirectory clears it.
  if (hive.FileName.empty()) {
    const String dir = RegistryDirectory();
    const String fileName = dir + RootKeyName(hive.Root) + u".reg";
    if (dir.empty()) throw ERegistryFileError(fileName, 0, u"no directory for settings files (HOME is not set)");
    hive.FileName = fileName;
  }
  // The stamp is taken before the bytes are read. A file replaced in between then shows as changed
  // at the next Refresh instead of being taken as current.
  const TFileStamp stamp = StampOf(hive.FileName);
  // The new tree is built aside and swapped in only after parsing and replaying succeeded.
  auto tree = std::make_unique<TRegKeyNode>(RootKeyName(hive.Root));
  const std::string bytes = ReadHiveFile(hive.FileName);
  const THiveEncoding encoding = bytes.empty() ? THiveEncoding::Utf8 : ParseHiveText(bytes, *tree, hive.FileName);
  // A replayed change may no longer apply, e.g. deleting a value another process already removed;
  // its result is ignored and it stays pending.
  for (const TChange& change : hive.Pending) Apply(*tree, change);
  hive.Tree = std::move(tree);
  hive.Stamp = stamp;
  hive.Encoding = encoding;
}

// Makes the tree current with the file: read again when another process has saved it since.
void Refresh(THive& hive) {
  // Without a tree the hive has never been read, or was forgotten, so it is read regardless of
  // stamps.
  if (!hive.Tree || StampOf(hive.FileName) != hive.Stamp) Read(hive);
}

// Registered with atexit; an exception leaving an exit handler would end the process through
// std::terminate.
void FlushAtExit() {
  try {
    FlushRegistry();
  } catch (...) {
    // Nobody is left to tell; the previous files are intact.
  }
}

bool Change(HKEY root, TChange change) {
  THive* hive = FindHive(root);
  if (!hive) return false;
  // Refreshing first makes the change land on the file's latest content, so its answer reflects
  // what another process saved.
  Refresh(*hive);
  // A change that altered nothing, e.g. deleting a missing value, is not recorded; setting a value
  // always counts.
  if (!Apply(*hive->Tree, change)) return false;
  hive->Pending.push_back(std::move(change));
  // The exit handler is registered once per process, on the first recorded change.
  if (!State().ExitHandlerInstalled) {
    State().ExitHandlerInstalled = true;
    std::atexit(FlushAtExit);
  }
  return true;
}

void Save(THive& hive) {
  const String dir = ExtractFileDir(hive.FileName);
  // The parents are made with ForceDirectories and the directory itself with mkdir mode 0700. A
  // failed mkdir is not reported here; it surfaces when the file cannot be written.
  if (!DirectoryExists(dir)) {
    ForceDirectories(ExtractFileDir(dir));
    std::string path;
    if (ToSysPath(dir, path)) ::mkdir(path.c_str(), 0700);
  }
  // The lock lives until Save returns, covering both the refresh and the write, so another
  // process's save cannot slip between them.
  TDirectoryLock lock(dir);
  Refresh(hive);  // another process's changes are kept; a file broken meanwhile is not overwritten
  // WriteHiveText may switch the encoding to UTF-8; the hive takes that over only after the file
  // was written.
  THiveEncoding encoding = hive.Encoding;
  try {
    SaveFileAtomically(hive.FileName, WriteHiveText(*hive.Tree, encoding));
  } catch (const Exception& e) {
    throw ERegistryException(u"The settings cannot be saved: " + e.Message());
  }
  hive.Encoding = encoding;
  // Stamping the file just written keeps the next Refresh from rereading it as a foreign change.
  hive.Stamp = StampOf(hive.FileName);
  hive.Pending.clear();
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

// Order: explicit directory, KV_REGISTRY_DIR, an absolute XDG_CONFIG_HOME, then HOME. E.g.
// XDG_CONFIG_HOME=/cfg gives /cfg/kv/; a relative one is ignored and HOME/.config/kv/ is used.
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
  // Flushing first means a failure throws before any hive is forgotten.
  FlushRegistry();
  for (THive& hive : State().Hives) {
    hive.Tree.reset();
    hive.FileName.clear();
    hive.Stamp = TFileStamp();
    hive.Pending.clear();
    hive.Encoding = THiveEncoding::Utf8;
  }
  State().Directory = dir.empty() ? String() : IncludeTrailingPathDelimiter(dir);
}

void FlushRegistry() {
  std::exception_ptr first;
  for (THive& hive : State().Hives) {
    // Only hives with pending changes and a loaded tree are saved.
    if (hive.Pending.empty() || !hive.Tree) continue;
    try {
      Save(hive);
    } catch (const ERegistryException&) {
      // Only ERegistryException is collected; the first is rethrown once every hive was tried,
      // while any other exception leaves the loop at once.
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

namespace hives {

TRegKeyNode* Root(HKEY root) {
  THive* hive = FindHive(root);
  if (!hive) return nullptr;
  // Refresh either leaves a tree in place or throws, so nullptr comes only from roots FindHive
  // does not know.
  Refresh(*hive);
  return hive->Tree.get();
}

bool CreateKey(HKEY root, const std::vector<String>& path) { return Change(root, {TChange::ckCreateKey, path, {}}); }

bool DeleteKey(HKEY root, const std::vector<String>& path) { return Change(root, {TChange::ckDeleteKey, path, {}}); }

bool SetValue(HKEY root, const std::vector<String>& path, TRegValue value) {
  return Change(root, {TChange::ckSetValue, path, std::move(value)});
}

bool DeleteValue(HKEY root, const std::vector<String>& path, const String& name) {
  // For ckDeleteValue only the value's name is used.
  TRegValue value;
  value.Name = name;
  return Change(root, {TChange::ckDeleteValue, path, std::move(value)});
}

// An empty path answers node itself; once a part is missing the result stays nullptr.
TRegKeyNode* Find(TRegKeyNode* node, const std::vector<String>& path) {
  for (const String& part : path) {
    if (!node) break;
    node = node->FindChild(part);
  }
  return node;
}

}  // namespace hives
}  // namespace kv
