// The libcurl downloader and the seam that can replace it.
#include "platform/io/Downloader.h"

#include "platform/io/FileSystem.h"

#include <curl/curl.h>

#include <exception>
#include <memory>

namespace kv {

namespace {

struct TTransfer {
  CURL* Curl;
  const TDownloader::TSink& Sink;
  std::exception_ptr Error;  // thrown by the sink, raised again after the transfer

  // An http answer must have a status of 200 to 299; ftp reports its failures as transfer errors.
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
  // The body of a refused request never reaches the sink.
  if (!transfer.StatusAccepted()) return 0;
  try {
    transfer.Sink(data, bytes);
  } catch (...) {
    transfer.Error = std::current_exception();
    return 0;
  }
  return bytes;
}

class TCurlDownloader : public TDownloader {
 public:
  bool Fetch(const String& url, const String& agent, const TSink& sink) override {
    std::string sysUrl;
    if (!ToSysPath(url, sysUrl)) return false;
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return false;
    const std::string sysAgent = StringToUtf8(agent);
    TTransfer transfer{curl.get(), sink, nullptr};

    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, sysUrl.c_str());
    curl_easy_setopt(c, CURLOPT_USERAGENT, sysAgent.c_str());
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
    return rc == CURLE_OK && transfer.StatusAccepted();
  }
};

TDownloader* gInstalled = nullptr;

}  // namespace

TDownloader& CurrentDownloader() {
  static TCurlDownloader curl;
  return gInstalled ? *gInstalled : curl;
}

TDownloader* SetDownloader(TDownloader* downloader) {
  TDownloader* previous = gInstalled;
  gInstalled = downloader;
  return previous;
}

}  // namespace kv
