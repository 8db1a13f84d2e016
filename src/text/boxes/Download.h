// Copying a URL into a file (http, https or ftp), with the system's proxy settings (the http_proxy,
// https_proxy and no_proxy environment) and the program's file name as the agent name. The network
// is reached through the platform's downloader (platform/io/Downloader.h), which tests replace.
#pragma once

#include "platform/rtl/KVString.h"

namespace kv {

// True when the whole content arrived with a status of 200 to 299 and now stands in fileName. False
// when the URL cannot be reached, answers another status, or the transfer breaks off; fileName is then
// as it was (the content goes to a temporary file that replaces it only when complete). Failures of
// the file itself (its folder missing, a read-only target) raise.
bool DownloadUrlToFile(const String& url, const String& fileName);

}  // namespace kv
