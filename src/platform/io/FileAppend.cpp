#include "platform/io/FileAppend.h"

#include "platform/rtl/Exception.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace kv {

namespace {

[[noreturn]] void ThrowAppendError(const String& fileName, int error) {
  throw EInOutError(u"Cannot append to file '" + fileName + u"': " + Utf8ToString(std::strerror(error)),
                    error);
}

}  // namespace

void AppendToFile(const String& fileName, std::string_view bytes) {
  const std::string path = StringToUtf8(fileName);
  if (path.empty()) ThrowAppendError(fileName, ENOENT);
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) ThrowAppendError(fileName, errno);
  // With O_APPEND every write lands at the end; a short write (a full disk, a signal) is
  // continued so the line is never left half-written by us.
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      ThrowAppendError(fileName, error);
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  if (::close(fd) != 0) ThrowAppendError(fileName, errno);
}

}  // namespace kv
