// Byte streams of the platform: the abstract TStream, a file stream with the platform's open
// modes, a growable memory stream and a read-only view over memory.
//
// Position rule: positions and sizes are 64-bit in the interface, but no stream grows past
// MaxStreamSize (2^31 - 1 bytes), as on the 32-bit platform; a write or SetSize beyond it raises
// EWriteError. ReadBuffer raises EReadError ("Stream read error") on a short read, WriteBuffer
// raises EWriteError ("Stream write error") on a short write.
#pragma once

#include "platform/rtl/Exception.h"
#include "platform/rtl/KVString.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace kv {

constexpr int64_t MaxStreamSize = 0x7FFFFFFF;

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
 public:
  virtual ~TStream() = default;
  // Reads up to count bytes; answers how many were read (0 at the end).
  virtual int64_t Read(void* buffer, int64_t count) = 0;
  // Writes up to count bytes; answers how many were written.
  virtual int64_t Write(const void* buffer, int64_t count) = 0;
  // Moves the position; answers the new position. Seeking before 0 raises EStreamError.
  virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;
  virtual int64_t GetSize();
  virtual void SetSize(int64_t newSize) = 0;

  int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
  void SetPosition(int64_t pos) { Seek(pos, TSeekOrigin::soBeginning); }
  int64_t Size() { return GetSize(); }
  // Bytes between the position and the end; readers check counts against it before allocating.
  int64_t Remaining() { return Size() - Position(); }

  void ReadBuffer(void* buffer, int64_t count);
  void WriteBuffer(const void* buffer, int64_t count);
  // Copies count bytes from source (count 0: all of source from its start); answers the count.
  int64_t CopyFrom(TStream& source, int64_t count);
};

// Open modes of the platform's file stream. Share flags are accepted and ignored.
enum : uint16_t {
  fmOpenRead = 0x0000,
  fmOpenWrite = 0x0001,
  fmOpenReadWrite = 0x0002,
  fmShareExclusive = 0x0010,
  fmShareDenyWrite = 0x0020,
  fmShareDenyNone = 0x0040,
  fmCreate = 0xFF00,  // create or truncate, then read-write
};

// A file on disk. Opening fails with EFOpenError, creating with EFCreateError; both carry the
// file name and the system's reason.
class TFileStream : public TStream {
 public:
  TFileStream(const String& fileName, uint16_t mode);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  void SetSize(int64_t newSize) override;
  const String& FileName() const { return FFileName; }
  // Pushes written data to the disk (fsync); raises EWriteError on failure.
  void Flush();

 private:
  String FFileName;
  int FHandle = -1;
};

// Growable memory. Memory() stays valid until the next write or SetSize.
class TMemoryStream : public TStream {
 public:
  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t GetSize() override { return static_cast<int64_t>(FData.size()); }
  void SetSize(int64_t newSize) override;

  void Clear();
  uint8_t* Memory() { return FData.data(); }
  const std::vector<uint8_t>& Bytes() const { return FData; }
  void LoadFromStream(TStream& source);
  void LoadFromFile(const String& fileName);
  void SaveToStream(TStream& target);
  void SaveToFile(const String& fileName);

 private:
  std::vector<uint8_t> FData;
  int64_t FPosition = 0;
};

// Read-only view over memory the caller keeps alive (embedded resources, test fixtures).
class TReadOnlyMemoryStream : public TStream {
 public:
  TReadOnlyMemoryStream(const void* data, int64_t size) : FData(static_cast<const uint8_t*>(data)), FSize(size) {}
  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;  // raises EWriteError
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t GetSize() override { return FSize; }
  void SetSize(int64_t newSize) override;  // raises EWriteError

 private:
  const uint8_t* FData;
  int64_t FSize;
  int64_t FPosition = 0;
};

}  // namespace kv
