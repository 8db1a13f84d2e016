#include "text/boxes/Download.h"

#include "platform/io/AtomicSave.h"
#include "platform/io/Environment.h"
#include "platform/io/FileSystem.h"

#include <curl/curl.h>

#include <exception>
#include <memory>
#include <optional>

namespace kv {
namespace {

struct TTransfer {
  CURL* Curl;
  const String& FileName;
  std::optional<TAtomicFile> File;  // made when the first bytes of an accepted answer arrive
  std::exception_ptr Error;         // a failure of the file, raised again after the transfer

  // An HTTP answer must have a status of 200 to 299; FTP reports its failures as transfer errors.
  bool StatusAccepted() const {
    const char* scheme = nullptr;
    curl_easy_getinfo(Curl, CURLINFO_SCHEME, &scheme);
    if (!scheme || !SameText(Utf8ToString(scheme).substr(0, 4), u"http")) return true;
    long status = 0;
    curl_easy_getinfo(Curl, CURLINFO_RESPONSE_CODE, &status);
    return status >= 200 && status <= 299;
  }
};

size_t WriteChunk(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<TTransfer*>(user);
  const size_t bytes = size * count;
  // The body of a refused request never becomes the file.
  if (!transfer.StatusAccepted()) return 0;
  try {
    if (!transfer.File) transfer.File.emplace(transfer.FileName);
    transfer.File->Write(data, bytes);
  } catch (...) {
    transfer.Error = std::current_exception();
    return 0;
  }
  return bytes;
}

}  // namespace

bool DownloadUrlToFile(const String& url, const String& fileName) {
  std::string sysUrl;
  if (!ToSysPath(url, sysUrl)) return false;
  std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return false;
  const std::string agent = StringToUtf8(ExtractFileName(ParamStr(0)));
  TTransfer transfer{curl.get(), fileName, std::nullopt, nullptr};

  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, sysUrl.c_str());
  curl_easy_setopt(c, CURLOPT_USERAGENT, agent.c_str());
  // Only network schemes: a URL must not read local files or reach other services.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https,ftp");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
  // A server that stops sending for a minute has broken the transfer.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, WriteChunk);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);

  const CURLcode rc = curl_easy_perform(c);
  if (transfer.Error) std::rethrow_exception(transfer.Error);
  if (rc != CURLE_OK || !transfer.StatusAccepted()) return false;
  if (!transfer.File) transfer.File.emplace(fileName);  // an empty content is still a file
  transfer.File->Commit();
  return true;
}

}  // namespace kv
