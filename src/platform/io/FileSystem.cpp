/*
 * Turns framework paths into UTF-8 with ToSysPath before each system call, and uses stat or lstat
 * for existence and attribute checks. Moves try a rename first; on EXDEV they fall back to
 * MoveAcrossFileSystems, which copies through TAtomicFile and unlinks the source only after the
 * commit. ModeIsReadOnly guards deleting and replacing. FindFirst reads the directory, sorts the
 * names that match, and answers the first whose attributes pass the mask.
 */
#include "platform/io/FileSystem.h"

#include "platform/io/AtomicSave.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

bool ToSysPath(const String& path, std::string& sysPath) {
  // Sets errno to ENOENT, so callers that report errno show "no such file" for these paths.
  if (path.empty() || path.find(u'\0') != String::npos) {
    errno = ENOENT;
    return false;
  }
  sysPath = StringToUtf8(path);
  return true;
}

String SysErrorMessage(int errorCode) {
  char buffer[256];
  // GNU strerror_r answers a pointer that may or may not be the buffer.
  return Utf8ToString(strerror_r(errorCode, buffer, sizeof buffer));
}

namespace {

// With followLinks false, lstat describes a link itself rather than its target.
bool StatPath(const String& name, struct stat& st, bool followLinks = true) {
  std::string path;
  if (!ToSysPath(name, path)) return false;
  return (followLinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) == 0;
}

bool ModeIsReadOnly(mode_t mode) { return (mode & S_IWUSR) == 0; }

int AttrOf(const String& namePart, const struct stat& st, bool isLink) {
  int attr = 0;
  if (ModeIsReadOnly(st.st_mode)) attr |= faReadOnly;
  if (!namePart.empty() && namePart[0] == u'.') attr |= faHidden;
  if (S_ISDIR(st.st_mode))
    attr |= faDirectory;
  else if (!S_ISREG(st.st_mode))
    attr |= faSysFile;
  if (isLink) attr |= faSymLink;
  return attr;
}

// Copies a file into a complete new file at target (through a temporary), then removes the source.
bool MoveAcrossFileSystems(const String& source, const String& target, bool replace) {
  struct stat st;
  // lstat is used here, so only a regular file is copied. A directory or link that lives on
  // another file system fails with EXDEV.
  if (!StatPath(source, st, false) || !S_ISREG(st.st_mode)) {
    errno = EXDEV;
    return false;
  }
  std::string src;
  // The path already passed StatPath, so this result is not checked.
  ToSysPath(source, src);
  const int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  try {
    TAtomicFile out(target);
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(in, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw EInOutError(SysErrorMessage(errno), errno);
      if (n == 0) break;
      out.Write(buffer, static_cast<size_t>(n));
    }
    ::fchmod(out.Handle(), st.st_mode & 07777);
    // With replace false, an existing target makes the move fail, as RenameFile requires.
    out.Commit(replace);
  } catch (const Exception&) {
    // errno is saved across close, and 0 becomes EIO, so a failure never reports errno 0.
    const int saved = errno;
    ::close(in);
    errno = saved ? saved : EIO;
    return false;
  }
  ::close(in);
  ::unlink(src.c_str());
  return true;
}

// For "a*c" against "abbc": "*" records p=1, n=1. Each mismatch with "c" restarts one name
// character later (n=2, n=3) until "c" matches and both strings end. Matching is case-sensitive.
bool MatchWildcard(StringView pattern, StringView name) {
  // Iterative "*" / "?" matcher with one backtrack point.
  size_t p = 0, n = 0, starP = String::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      starP = p++;
      starN = n;
    } else if (starP != String::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

bool Allowed(int attr, int mask) {
  constexpr int special = faHidden | faSysFile | faVolumeID | faDirectory;
  // Every special bit the entry has must also be in mask. A hidden directory
  // (faHidden|faDirectory) fails with mask faDirectory and passes with faAnyFile; read-only, link
  // and archive bits never exclude.
  return (attr & special & ~mask) == 0;
}

}  // namespace

bool FileExists(const String& fileName) {
  struct stat st;
  // stat follows links, so a dangling link counts as no file.
  return StatPath(fileName, st) && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const String& dirName) {
  struct stat st;
  return StatPath(dirName, st) && S_ISDIR(st.st_mode);
}

bool EntryExists(const String& name) {
  struct stat st;
  return StatPath(name, st, false);
}

bool DeleteFile(const String& fileName) {
  struct stat st;
  // lstat: a link is removed as itself, and the read-only check below does not apply to it.
  if (!StatPath(fileName, st, false)) return false;
  if (S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return false;
  }
  if (!S_ISLNK(st.st_mode) && ModeIsReadOnly(st.st_mode)) {
    errno = EACCES;
    return false;
  }
  std::string path;
  ToSysPath(fileName, path);
  return ::unlink(path.c_str()) == 0;
}

bool RenameFile(const String& oldName, const String& newName) {
  std::string from, to;
  if (!ToSysPath(oldName, from) || !ToSysPath(newName, to)) return false;
  // RENAME_NOREPLACE does the existence check and the move in one step.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // In this fallback the existence check and the rename are two separate calls.
  if (errno == EINVAL || errno == ENOSYS) {
    // File systems without the no-replace flag.
    if (EntryExists(newName)) {
      errno = EEXIST;
      return false;
    }
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
  }
  // EXDEV may come from either renameat2 or rename.
  if (errno == EXDEV) return MoveAcrossFileSystems(oldName, newName, false);
  return false;
}

bool MoveFileReplacing(const String& source, const String& target) {
  std::string from, to;
  if (!ToSysPath(source, from) || !ToSysPath(target, to)) return false;
  struct stat st;
  // A target that is a link is not refused here; rename replaces the link itself.
  if (StatPath(target, st, false) && !S_ISLNK(st.st_mode) && ModeIsReadOnly(st.st_mode)) {
    errno = EACCES;
    return false;
  }
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  if (errno == EXDEV) return MoveAcrossFileSystems(source, target, true);
  return false;
}

int FileGetAttr(const String& name) {
  struct stat lst;
  if (!StatPath(name, lst, false)) return -1;
  const bool isLink = S_ISLNK(lst.st_mode);
  struct stat st;
  // For a dangling link the link's own lstat result stands in for the target's.
  if (!isLink || !StatPath(name, st)) st = lst;
  return AttrOf(ExtractFileName(name), st, isLink);
}

bool FileSetAttr(const String& name, int attr) {
  struct stat st;
  if (!StatPath(name, st)) return false;
  std::string path;
  ToSysPath(name, path);
  // Setting read-only clears all three write bits (0664 becomes 0444); clearing it adds only the
  // owner's (0444 becomes 0644).
  const mode_t mode = (attr & faReadOnly) ? (st.st_mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH))
                                          : (st.st_mode | S_IWUSR);
  return ::chmod(path.c_str(), mode & 07777) == 0;
}

bool FindFirst(const String& pattern, int attrMask, TSearchRec& rec) {
  rec = TSearchRec();
  const String dir = ExtractFilePath(pattern);
  String mask = ExtractFileName(pattern);
  if (mask.empty()) return false;
  // Mapped to "*" so names without a dot match too.
  if (mask == u"*.*") mask = u"*";
  auto fill = [&](const String& namePart) {
    const String full = dir + namePart;
    const int attr = FileGetAttr(full);
    if (attr < 0 || !Allowed(attr, attrMask)) return false;
    struct stat st;
    rec.Name = namePart;
    rec.Attr = attr;
    // Size follows links and is 0 when stat fails.
    rec.Size = StatPath(full, st) ? static_cast<int64_t>(st.st_size) : 0;
    return true;
  };
  // Without wildcards the name is looked up directly and the directory is not read.
  if (mask.find_first_of(u"*?") == String::npos) return mask != u"." && mask != u".." && fill(mask);

  std::string sysDir;
  // A pattern without a folder searches the current directory.
  if (!ToSysPath(dir.empty() ? String(u".") : dir, sysDir)) return false;
  DIR* d = ::opendir(sysDir.c_str());
  if (!d) return false;
  std::vector<String> names;
  while (const dirent* e = ::readdir(d)) {
    const String name = Utf8ToString(e->d_name);
    if (name != u"." && name != u".." && MatchWildcard(mask, name)) names.push_back(name);
  }
  ::closedir(d);
  // readdir order is unspecified; sorting by code units makes "first" repeatable.
  std::sort(names.begin(), names.end());
  for (const String& name : names)
    if (fill(name)) return true;
  // Cleared so a failed search leaves no partial record.
  rec = TSearchRec();
  return false;
}

bool ForceDirectories(const String& dirName) {
  String dir = dirName;
  while (dir.size() > 1 && dir.back() == PathDelim) dir.pop_back();
  if (dir.empty()) return false;
  if (DirectoryExists(dir)) return true;
  const String parent = ExtractFileDir(dir);
  // Parents are created first; at "/" the parent equals dir and the recursion stops.
  if (!parent.empty() && parent != dir && !ForceDirectories(parent)) return false;
  std::string path;
  if (!ToSysPath(dir, path)) return false;
  // A failed mkdir still counts as success when the directory exists by now.
  return ::mkdir(path.c_str(), 0777) == 0 || DirectoryExists(dir);
}

String ExtractFilePath(const String& fileName) {
  const size_t slash = fileName.rfind(PathDelim);
  return slash == String::npos ? String() : fileName.substr(0, slash + 1);
}

String ExtractFileDir(const String& fileName) {
  const size_t slash = fileName.rfind(PathDelim);
  if (slash == String::npos) return String();
  // "/a" gives "/", and "a/b" gives "a".
  return fileName.substr(0, slash == 0 ? 1 : slash);
}

String ExtractFileName(const String& fileName) {
  const size_t slash = fileName.rfind(PathDelim);
  return slash == String::npos ? fileName : fileName.substr(slash + 1);
}

String ExtractFileExt(const String& fileName) {
  // The last "." or "/" is found. If it is a "/", the name part has no dot: "d.x/f" gives empty,
  // and "a.tar.gz" gives ".gz".
  const size_t pos = fileName.find_last_of(u"./");
  if (pos == String::npos || fileName[pos] != u'.') return String();
  return fileName.substr(pos);
}

String ChangeFileExt(const String& fileName, const String& extension) {
  const size_t pos = fileName.find_last_of(u"./");
  // A name without an extension gets the new one appended.
  if (pos == String::npos || fileName[pos] != u'.') return fileName + extension;
  return fileName.substr(0, pos) + extension;
}

String IncludeTrailingPathDelimiter(const String& path) {
  if (!path.empty() && path.back() == PathDelim) return path;
  return path + PathDelim;
}

String GetTempDir() {
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  String dir = (tmp && *tmp) ? Utf8ToString(tmp) : String(u"/tmp");
  return IncludeTrailingPathDelimiter(dir);
}

}  // namespace kv
