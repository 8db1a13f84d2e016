// The file side of a download: the content goes to a temporary file that replaces the target only
// when the whole content arrived. The network side is the platform's downloader (a seam).
#include "text/boxes/Download.h"

#include "platform/io/AtomicSave.h"
#include "platform/io/Downloader.h"
#include "platform/io/Environment.h"
#include "platform/io/FileSystem.h"

#include <optional>

namespace kv {

bool DownloadUrlToFile(const String& url, const String& fileName) {
  std::optional<TAtomicFile> file;  // made when the first bytes of an accepted answer arrive
  const String agent = ExtractFileName(ParamStr(0));
  const bool complete = CurrentDownloader().Fetch(url, agent, [&](const char* data, size_t size) {
    if (!file) file.emplace(fileName);
    file->Write(data, size);
  });
  if (!complete) return false;
  if (!file) file.emplace(fileName);  // an empty content is still a file
  file->Commit();
  return true;
}

}  // namespace kv
