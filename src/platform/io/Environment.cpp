/*
 * Keeps the command line in a cached optional list and looks up environment variables through
 * getenv. Params fills the cache from the system on first use unless SetCommandLine stored a list
 * first, and ResetCommandLine empties it so the next query reads the system again. Names and
 * values cross to and from UTF-8 at the call.
 */
#include "platform/io/Environment.h"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <unistd.h>

namespace kv {
namespace {

// A function-local static, built on first use. nullopt means "neither read nor set yet", which
// differs from a set but empty list.
std::optional<std::vector<String>>& CommandLine() {
  static std::optional<std::vector<String>> params;
  return params;
}

std::vector<String> ReadSystemCommandLine() {
  std::vector<String> params;
  // Reads the whole /proc/self/cmdline, where each argument ends with a NUL.
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t start = 0;
  // "a\0bc\0" yields "a" and "bc". The final NUL moves start to raw.size(), so no empty last entry
  // appears, and text with no closing NUL still counts as the last argument.
  while (start < raw.size()) {
    size_t end = raw.find('\0', start);
    if (end == std::string::npos) end = raw.size();
    params.push_back(Utf8ToString(std::string_view(raw).substr(start, end - start)));
    start = end + 1;
  }
  // The program's own file name, with its folder, as the platform gives it.
  char exe[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe);
  if (n > 0) {
    const String path = Utf8ToString(std::string_view(exe, static_cast<size_t>(n)));
    // If cmdline gave nothing, the executable path alone becomes entry 0.
    if (params.empty())
      params.push_back(path);
    else
      params[0] = path;
  }
  return params;
}

const std::vector<String>& Params() {
  auto& params = CommandLine();
  // Only the first call reads the system; later calls answer the same cached list.
  if (!params) params = ReadSystemCommandLine();
  return *params;
}

}  // namespace

bool FindEnvironmentVariable(const String& name, String& value) {
  // An empty name, or one holding NUL or "=", is answered as not set without calling getenv.
  if (name.empty() || name.find(u'\0') != String::npos || name.find(u'=') != String::npos) return false;
  const char* v = std::getenv(StringToUtf8(name).c_str());
  if (!v) return false;
  value = Utf8ToString(v);
  return true;
}

String GetEnvironmentVariable(const String& name) {
  String value;
  return FindEnvironmentVariable(name, value) ? value : String();
}

int ParamCount() {
  const auto& params = Params();
  // The program name is not counted, and an empty list gives 0 rather than -1.
  return params.empty() ? 0 : static_cast<int>(params.size()) - 1;
}

String ParamStr(int index) {
  const auto& params = Params();
  if (index < 0 || static_cast<size_t>(index) >= params.size()) return String();
  return params[static_cast<size_t>(index)];
}

void SetCommandLine(std::vector<String> params) { CommandLine() = std::move(params); }

void SetCommandLine(int argc, const char* const* argv) {
  std::vector<String> params;
  // A null argv entry becomes an empty string, so the list still has argc entries.
  for (int i = 0; i < argc; ++i) params.push_back(Utf8ToString(argv[i] ? argv[i] : ""));
  SetCommandLine(std::move(params));
}

void ResetCommandLine() { CommandLine().reset(); }

}  // namespace kv
