/*
 * Saves a file by filling a hidden temporary in the target's directory and renaming it over the
 * target only in Commit, so the target holds either its old content or the complete new content.
 * TAtomicFile owns the temporary's descriptor and name. Its constructor creates the temporary,
 * Write appends to it, and Commit syncs, closes and renames it. Discard, which the destructor also
 * runs, closes and unlinks whatever is left. An exception thrown before Commit therefore leaves
 * the target untouched. TAtomicFileStream exposes the temporary as a TStream, and the
 * SaveFileAtomically overloads run the whole sequence.
 */
#include "platform/io/AtomicSave.h"

#include "platform/io/FileSystem.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {
namespace {

String Quoted(const String& fileName) { return u"\"" + fileName + u"\""; }

[[noreturn]] void RaiseCreate(const String& fileName, int err) {
  throw EFCreateError(u"Cannot create file " + Quoted(fileName) + u". " + SysErrorMessage(err));
}

[[noreturn]] void RaiseWrite(const String& fileName, int err) {
  throw EWriteError(u"Cannot write file " + Quoted(fileName) + u". " + SysErrorMessage(err));
}

// A read-only target must survive; answers the target's mode when it exists.
bool CheckTarget(const std::string& target, const String& fileName, mode_t& mode) {
  struct stat st;
  if (::stat(target.c_str(), &st) != 0) return false;
  // A target without owner write permission is refused with EACCES before any temporary is made.
  // Its permission bits are kept for the replacement.
  if ((st.st_mode & S_IWUSR) == 0) RaiseCreate(fileName, EACCES);
  mode = st.st_mode & 07777;
  return true;
}

// Name of the temporary: hidden, in the target's directory, unique per attempt.
String TempNameFor(const String& fileName, unsigned attempt) {
  // The process-wide counter, the pid and the clock bits together keep names apart between
  // concurrent saves; attempt moves the number further on a retry.
  static std::atomic<unsigned> counter{0};
  // Keep the name part short enough that the temporary's name stays within the system's limit.
  const String base = ExtractFileName(fileName).substr(0, 64);
  const auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // For example, a file named report.txt in the directory of /data/report.txt, with pid 1234,
  // counter 0 and attempt 0, gets a temporary like /data/.report.txt.1234-0-XXXXXX.tmp. The last
  // part is six hex digits of the clock.
  return ExtractFilePath(fileName) + u"." + base + u"." + IntToStr(::getpid()) + u"-" +
         IntToStr(counter.fetch_add(1) + attempt) + u"-" + IntToHex(ticks & 0xFFFFFF, 6) + u".tmp";
}

void SyncDirectoryOf(const String& fileName) {
  // Makes the rename itself durable; the new file is complete either way, so failures are ignored.
  String dir = ExtractFileDir(fileName);
  std::string path;
  if (!ToSysPath(dir.empty() ? String(u".") : dir, path)) return;
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

TAtomicFile::TAtomicFile(const String& fileName) : FFileName(fileName) {
  std::string target;
  if (!ToSysPath(fileName, target)) RaiseCreate(fileName, ENOENT);
  mode_t mode = 0;
  const bool replacing = CheckTarget(target, fileName, mode);
  // O_EXCL makes creation fail with EEXIST when the name is taken, so up to 100 names are tried.
  // Any other error raises at once.
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    FTempName = TempNameFor(fileName, attempt);
    std::string temp;
    ToSysPath(FTempName, temp);
    // 0666 lets the umask decide the mode of a new file, as for any created file.
    FHandle = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (FHandle >= 0) break;
    if (errno != EEXIST) RaiseCreate(fileName, errno);
  }
  // Reached only when all 100 names clashed.
  if (FHandle < 0) RaiseCreate(fileName, EEXIST);
  // A replacement takes the old file's permission bits, while a new file keeps the mode the umask
  // gave it.
  if (replacing) ::fchmod(FHandle, mode);
}

TAtomicFile::~TAtomicFile() { Discard(); }

void TAtomicFile::Write(const void* data, size_t size) {
  // The handle is -1 after Commit or Discard, so a later Write raises EBADF.
  if (FHandle < 0) RaiseWrite(FFileName, EBADF);
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(FHandle, p, size);
    // Short writes continue from where they stopped. EINTR retries, and a zero return is reported
    // as EIO.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) RaiseWrite(FFileName, n < 0 ? errno : EIO);
    p += n;
    size -= static_cast<size_t>(n);
  }
}

void TAtomicFile::Commit(bool replaceExisting) {
  if (FHandle < 0) RaiseWrite(FFileName, EBADF);
  std::string temp, target;
  ToSysPath(FTempName, temp);
  ToSysPath(FFileName, target);
  try {
    // The data is flushed before the rename, so the new name never points at unwritten content.
    if (::fsync(FHandle) != 0) RaiseWrite(FFileName, errno);
    const int fd = FHandle;
    // The handle is cleared before close, so Discard never closes the descriptor a second time
    // even when close fails.
    FHandle = -1;
    if (::close(fd) != 0) RaiseWrite(FFileName, errno);
    // The target may have become read-only since the temporary was made.
    mode_t mode;
    CheckTarget(target, FFileName, mode);
    // With RENAME_NOREPLACE the rename fails with EEXIST when the target already exists, instead
    // of overwriting it.
    const int rc = replaceExisting
                       ? ::rename(temp.c_str(), target.c_str())
                       : ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    if (rc != 0) RaiseWrite(FFileName, errno);
  } catch (...) {
    ::unlink(temp.c_str());
    FTempName.clear();
    throw;
  }
  FTempName.clear();
  SyncDirectoryOf(FFileName);
}

void TAtomicFile::Discard() {
  if (FHandle >= 0) {
    ::close(FHandle);
    FHandle = -1;
  }
  if (!FTempName.empty()) {
    std::string temp;
    if (ToSysPath(FTempName, temp)) ::unlink(temp.c_str());
    FTempName.clear();
  }
}

void SaveFileAtomically(const String& fileName, std::string_view bytes) {
  TAtomicFile file(fileName);
  file.Write(bytes.data(), bytes.size());
  file.Commit();
}

void SaveFileAtomically(const String& fileName, const std::function<void(TStream&)>& writer) {
  TAtomicFileStream stream(fileName);
  writer(stream);
  stream.Commit();
}

TAtomicFileStream::TAtomicFileStream(const String& fileName) : FFile(fileName) {}

TAtomicFileStream::~TAtomicFileStream() = default;

int64_t TAtomicFileStream::Read(void* buffer, int64_t count) {
  // Reads from the temporary at its current position. After Commit or Discard there is no handle,
  // and Read answers 0.
  if (count <= 0 || !FFile.Active()) return 0;
  for (;;) {
    const ssize_t n = ::read(FFile.Handle(), buffer, static_cast<size_t>(count));
    if (n < 0 && errno == EINTR) continue;
    return n < 0 ? 0 : n;
  }
}

int64_t TAtomicFileStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  // The limit is checked before writing, so an oversized write raises EFBIG without writing any
  // part of the block.
  if (Position() + count > MaxStreamSize) RaiseWrite(FileName(), EFBIG);
  FFile.Write(buffer, static_cast<size_t>(count));
  return count;
}

int64_t TAtomicFileStream::Seek(int64_t offset, TSeekOrigin origin) {
  if (!FFile.Active()) return 0;
  const int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET : origin == TSeekOrigin::soCurrent ? SEEK_CUR : SEEK_END;
  const off_t pos = ::lseek(FFile.Handle(), static_cast<off_t>(offset), whence);
  // lseek fails for a negative resulting position, which raises EStreamError.
  if (pos < 0) throw EStreamError(u"Invalid stream position in " + Quoted(FileName()));
  return pos;
}

int64_t TAtomicFileStream::GetSize() {
  struct stat st;
  if (!FFile.Active() || ::fstat(FFile.Handle(), &st) != 0) return 0;
  return st.st_size;
}

void TAtomicFileStream::SetSize(int64_t newSize) {
  if (newSize < 0 || newSize > MaxStreamSize) RaiseWrite(FileName(), EFBIG);
  if (!FFile.Active() || ::ftruncate(FFile.Handle(), static_cast<off_t>(newSize)) != 0)
    RaiseWrite(FileName(), FFile.Active() ? errno : EBADF);
  // After shrinking below the current position, the position moves to the new end, so later writes
  // do not leave a gap.
  if (Position() > newSize) Seek(newSize, TSeekOrigin::soBeginning);
}

}  // namespace kv
