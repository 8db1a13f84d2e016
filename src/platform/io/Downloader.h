// The seam between the framework's file download and the network. A downloader fetches the content
// of a URL and hands it on piece by piece; what becomes of the bytes (a file saved atomically) is the
// caller's business. The platform's own downloader speaks http, https and ftp through libcurl with
// the system's proxy settings (the http_proxy, https_proxy and no_proxy environment). Tests install
// one that answers from memory.
#pragma once

#include "platform/rtl/KVString.h"

#include <cstddef>
#include <functional>

namespace kv {

class TDownloader {
 public:
  // Receives the content in order; an exception it throws stops the transfer and leaves Fetch.
  using TSink = std::function<void(const char* data, size_t size)>;

  virtual ~TDownloader() = default;
  // Fetches url announcing agent as the program's name. Only the content of an accepted answer
  // (an http status of 200 to 299; ftp reports failures as such) reaches sink. Answers true when
  // the whole content arrived, false when the URL cannot be reached, is refused, or the transfer
  // breaks off; sink may have seen part of the content then.
  virtual bool Fetch(const String& url, const String& agent, const TSink& sink) = 0;
};

// The downloader in force: the installed one, else the libcurl downloader.
TDownloader& CurrentDownloader();
// Installs a downloader (not owned; nullptr puts the libcurl downloader back) and answers the
// previous one (nullptr when the libcurl downloader was in force).
TDownloader* SetDownloader(TDownloader* downloader);

// Installs a downloader for the lifetime of the scope and puts the previous one back afterwards.
class TDownloaderScope {
 public:
  explicit TDownloaderScope(TDownloader& downloader) : FPrevious(SetDownloader(&downloader)) {}
  ~TDownloaderScope() { SetDownloader(FPrevious); }
  TDownloaderScope(const TDownloaderScope&) = delete;
  TDownloaderScope& operator=(const TDownloaderScope&) = delete;

 private:
  TDownloader* FPrevious;
};

}  // namespace kv
