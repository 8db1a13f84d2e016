// Saving a file so that a failure at any point leaves the previous file as it was: the content goes
// to a temporary file in the target's directory, is flushed to the disk, and only then is renamed
// over the target. Whatever fails on the way, the temporary is removed and the target is untouched.
//
// The new file takes the mode of the file it replaces (a new file: 0666 less the umask). A read-only
// target is never replaced: creating or committing for it fails with EFCreateError.
#pragma once

#include "platform/io/Stream.h"
#include "platform/rtl/KVString.h"

#include <cstddef>
#include <functional>
#include <string_view>

namespace kv {

// The temporary file of one save, at the level of the file handle. Write, then Commit; destroying
// it uncommitted (also by an exception) removes the temporary.
class TAtomicFile {
 public:
  // Creates the temporary next to fileName. Raises EFCreateError when it cannot be created or when
  // fileName is read-only.
  explicit TAtomicFile(const String& fileName);
  ~TAtomicFile();
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;

  // Writes all bytes at the current position; raises EWriteError.
  void Write(const void* data, size_t size);
  // Flushes the temporary to the disk and renames it over the target; with replaceExisting false an
  // existing target makes it fail instead. Raises EWriteError (EFCreateError for a read-only
  // target); after a failure the temporary is gone and the target is as it was.
  void Commit(bool replaceExisting = true);
  // Removes the temporary; nothing happens to the target.
  void Discard();

  bool Active() const { return FHandle >= 0; }
  int Handle() const { return FHandle; }
  const String& FileName() const { return FFileName; }
  const String& TempFileName() const { return FTempName; }

 private:
  String FFileName;
  String FTempName;
  int FHandle = -1;
};

// Saves bytes into fileName atomically; raises as TAtomicFile does.
void SaveFileAtomically(const String& fileName, std::string_view bytes);
// Saves what writer puts into the stream; an exception from writer leaves the target untouched and
// propagates.
void SaveFileAtomically(const String& fileName, const std::function<void(TStream&)>& writer);

// A file stream whose content replaces fileName only on Commit. Readable and seekable like a file
// stream, for writers that patch a header after the body.
class TAtomicFileStream : public TStream {
 public:
  explicit TAtomicFileStream(const String& fileName);
  ~TAtomicFileStream() override;

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t GetSize() override;
  void SetSize(int64_t newSize) override;

  void Commit() { FFile.Commit(); }
  void Discard() { FFile.Discard(); }
  const String& FileName() const { return FFile.FileName(); }

 private:
  TAtomicFile FFile;
};

}  // namespace kv
