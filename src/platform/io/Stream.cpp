/*
 * The TStream base builds GetSize, ReadBuffer, WriteBuffer and CopyFrom on the virtual Read, Write
 * and Seek. TFileStream maps these onto a file descriptor, TMemoryStream onto a growable byte
 * vector with its own position, and TReadOnlyMemoryStream onto a fixed block of bytes that rejects
 * writes and resizing. Writes and resizes pass CheckGrowth before anything changes, and the memory
 * streams share SeekTarget for their bounds.
 */
#include "platform/io/Stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

String SystemReason(int err) { return Utf8ToString(std::strerror(err)); }

void CheckCount(int64_t count) {
  if (count < 0) throw EStreamError(u"Negative byte count");
}

// New position for a seek on a stream of the given size; raises for positions before 0.
int64_t SeekTarget(int64_t current, int64_t size, int64_t offset, TSeekOrigin origin) {
  // The base is 0, the current position or the size, depending on the origin.
  int64_t base = origin == TSeekOrigin::soBeginning ? 0 : (origin == TSeekOrigin::soCurrent ? current : size);
  // Results below 0 and overflow past INT64_MAX raise, but positions past the end are allowed. For
  // size 10, soEnd with -11 raises and soEnd with 5 gives 15.
  if ((offset < 0 && base + offset < 0) || (offset > 0 && base > INT64_MAX - offset))
    throw EStreamError(u"Seek outside the stream");
  return base + offset;
}

void CheckGrowth(int64_t newEnd) {
  // An end exactly at MaxStreamSize is accepted; only larger ends raise.
  if (newEnd > MaxStreamSize) throw EWriteError(u"Stream write error: size limit of 2 GB reached");
}

}  // namespace

int64_t TStream::GetSize() {
  // Seeks to the end to learn the size, then restores the caller's position.
  const int64_t pos = Seek(0, TSeekOrigin::soCurrent);
  const int64_t size = Seek(0, TSeekOrigin::soEnd);
  Seek(pos, TSeekOrigin::soBeginning);
  return size;
}

void TStream::ReadBuffer(void* buffer, int64_t count) {
  CheckCount(count);
  // A short read raises; a count of 0 never calls Read.
  if (count != 0 && Read(buffer, count) != count) throw EReadError(u"Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
  CheckCount(count);
  if (count != 0 && Write(buffer, count) != count) throw EWriteError(u"Stream write error");
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
  CheckCount(count);
  // A count of 0 means the whole source from its start: a 100-byte source is rewound and all 100
  // bytes are copied.
  if (count == 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  const int64_t total = count;
  char buffer[65536];
  while (count > 0) {
    // Copies in buffer-sized chunks of at most 65536 bytes; ReadBuffer and WriteBuffer raise on
    // any shortfall.
    const int64_t n = std::min<int64_t>(count, sizeof buffer);
    source.ReadBuffer(buffer, n);
    WriteBuffer(buffer, n);
    count -= n;
  }
  return total;
}

// ---- TFileStream

TFileStream::TFileStream(const String& fileName, uint16_t mode) : FFileName(fileName) {
  const std::string path = StringToUtf8(fileName);
  // fmCreate is compared as the whole mode, and an existing file is truncated.
  if (mode == fmCreate) {
    FHandle = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (FHandle < 0)
      throw EFCreateError(u"Cannot create file \"" + fileName + u"\". " + SystemReason(errno));
    return;
  }
  int flags = O_CLOEXEC;
  // Only the low two bits choose the access mode; other mode bits do not change the flags.
  switch (mode & 0x0003) {
    case fmOpenWrite: flags |= O_WRONLY; break;
    case fmOpenReadWrite: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
  }
  FHandle = ::open(path.c_str(), flags);
  if (FHandle < 0) throw EFOpenError(u"Cannot open file \"" + fileName + u"\". " + SystemReason(errno));
  struct stat st;
  // Opening a directory read-only succeeds on Linux, so the check comes after open.
  if (::fstat(FHandle, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(FHandle);
    FHandle = -1;
    throw EFOpenError(u"Cannot open file \"" + fileName + u"\". " + SystemReason(EISDIR));
  }
}

TFileStream::~TFileStream() {
  if (FHandle >= 0) ::close(FHandle);
}

int64_t TFileStream::Read(void* buffer, int64_t count) {
  CheckCount(count);
  int64_t done = 0;
  auto* p = static_cast<char*>(buffer);
  while (done < count) {
    // Each call is capped at 1 GiB. The loop continues until count is reached or end of file (n ==
    // 0), so at the end it answers fewer bytes.
    const ssize_t n = ::read(FHandle, p + done, static_cast<size_t>(std::min<int64_t>(count - done, 1 << 30)));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw EReadError(u"Stream read error: " + SystemReason(errno));
    }
    if (n == 0) break;
    done += n;
  }
  return done;
}

int64_t TFileStream::Write(const void* buffer, int64_t count) {
  CheckCount(count);
  // Checked before writing, so nothing is written past the limit.
  CheckGrowth(Position() + count);
  int64_t done = 0;
  auto* p = static_cast<const char*>(buffer);
  while (done < count) {
    const ssize_t n = ::write(FHandle, p + done, static_cast<size_t>(std::min<int64_t>(count - done, 1 << 30)));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw EWriteError(u"Stream write error: " + SystemReason(errno));
    }
    done += n;
  }
  return done;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
  const int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET : (origin == TSeekOrigin::soCurrent ? SEEK_CUR : SEEK_END);
  // lseek allows positions past the end; a negative result raises.
  const off_t r = ::lseek(FHandle, offset, whence);
  if (r < 0) throw EStreamError(u"Seek outside the stream: " + SystemReason(errno));
  return r;
}

void TFileStream::SetSize(int64_t newSize) {
  if (newSize < 0) throw EStreamError(u"Negative stream size");
  CheckGrowth(newSize);
  const int64_t pos = Position();
  if (::ftruncate(FHandle, newSize) != 0) throw EWriteError(u"Stream write error: " + SystemReason(errno));
  // The position is kept unless it lies past the new end, where it moves to the end.
  if (pos > newSize) Seek(newSize, TSeekOrigin::soBeginning);
}

void TFileStream::Flush() {
  // fsync pushes the data to the disk; a failure raises with the file name.
  if (::fsync(FHandle) != 0) throw EWriteError(u"Cannot flush file \"" + FFileName + u"\". " + SystemReason(errno));
}

// ---- TMemoryStream

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
  CheckCount(count);
  const int64_t size = static_cast<int64_t>(FData.size());
  // A position at or past the end reads 0 bytes.
  const int64_t n = FPosition >= size ? 0 : std::min(count, size - FPosition);
  if (n > 0) std::memcpy(buffer, FData.data() + FPosition, static_cast<size_t>(n));
  FPosition += n;
  return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
  CheckCount(count);
  if (count == 0) return 0;
  // Writing past the end zero-fills the gap: with size 4 and position 10, writing 2 bytes gives
  // size 12 with bytes 4 to 9 zero.
  const int64_t end = FPosition + count;
  CheckGrowth(end);
  if (end > static_cast<int64_t>(FData.size())) FData.resize(static_cast<size_t>(end));
  std::memcpy(FData.data() + FPosition, buffer, static_cast<size_t>(count));
  FPosition = end;
  return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  FPosition = SeekTarget(FPosition, static_cast<int64_t>(FData.size()), offset, origin);
  return FPosition;
}

void TMemoryStream::SetSize(int64_t newSize) {
  if (newSize < 0) throw EStreamError(u"Negative stream size");
  CheckGrowth(newSize);
  FData.resize(static_cast<size_t>(newSize));
  // The position is clamped to the new size.
  if (FPosition > newSize) FPosition = newSize;
}

void TMemoryStream::Clear() {
  FData.clear();
  // shrink_to_fit also asks to release the capacity, not only the contents.
  FData.shrink_to_fit();
  FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& source) {
  // Rewinds the source and reads all of it in one ReadBuffer; the stream's own position ends at 0.
  source.SetPosition(0);
  const int64_t size = source.Size();
  SetSize(size);
  if (size) source.ReadBuffer(FData.data(), size);
  FPosition = 0;
}

void TMemoryStream::LoadFromFile(const String& fileName) {
  TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(file);
}

void TMemoryStream::SaveToStream(TStream& target) {
  if (!FData.empty()) target.WriteBuffer(FData.data(), static_cast<int64_t>(FData.size()));
}

void TMemoryStream::SaveToFile(const String& fileName) {
  // fmCreate truncates the target first, so this save is not atomic.
  TFileStream file(fileName, fmCreate);
  SaveToStream(file);
}

// ---- TReadOnlyMemoryStream

int64_t TReadOnlyMemoryStream::Read(void* buffer, int64_t count) {
  CheckCount(count);
  const int64_t n = FPosition >= FSize ? 0 : std::min(count, FSize - FPosition);
  if (n > 0) std::memcpy(buffer, FData + FPosition, static_cast<size_t>(n));
  FPosition += n;
  return n;
}

// Raises for every call, a count of 0 included.
int64_t TReadOnlyMemoryStream::Write(const void*, int64_t) { throw EWriteError(u"Stream write error: read-only stream"); }

int64_t TReadOnlyMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  FPosition = SeekTarget(FPosition, FSize, offset, origin);
  return FPosition;
}

void TReadOnlyMemoryStream::SetSize(int64_t) { throw EWriteError(u"Stream write error: read-only stream"); }

}  // namespace kv
