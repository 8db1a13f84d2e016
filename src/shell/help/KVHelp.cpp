// libkvhelp.so: the help library of the framework on Linux. It knows one command, HH_HELP_CONTEXT
// (15): show the topic of a context number. Help is a folder of HTML pages with a map file beside
// the help file: the help file's name with its extension replaced by ".map" ("help/Gallery.html"
// has "help/Gallery.map"). The map is UTF-8 text, one entry a line:
//
//   # comments and blank lines are ignored
//   100=controls.html
//   62060 = search/find.html
//
// a context number (decimal, may be negative), "=", and the page's path relative to the help file's
// folder. The first line for a number wins. A page must lie inside that folder (no absolute path, no
// way out through ".." or a link) and must exist. It is opened with xdg-open when one is found on
// PATH (started directly, no shell, the path as one argument, not waited for); otherwise the
// page's full path is printed on standard output as one line. Any other command answers 0.
//
// The library uses nothing of the framework: the framework loads it with dlopen and finds its two
// entry points by name.
#include "shell/help/HelpEntries.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#define KV_HELP_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// A map file larger than this is not a map.
constexpr std::streamsize MaxMapBytes = 1 << 20;

std::string Utf16ToUtf8(const char16_t* text) {
  std::string out;
  for (const char16_t* p = text; *p; ++p) {
    char32_t c = *p;
    if (c >= 0xD800 && c <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(p[1]) - 0xDC00);
      ++p;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;  // a lone surrogate names no file we could have written
    }
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// The map file of a help file: its extension (after the last "." of the name part) becomes ".map".
std::string MapFileOf(const std::string& helpFile) {
  const size_t slash = helpFile.rfind('/');
  const size_t dot = helpFile.rfind('.');
  const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  return (hasExt ? helpFile.substr(0, dot) : helpFile) + ".map";
}

std::string FolderOf(const std::string& file) {
  const size_t slash = file.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return file.substr(0, slash);
}

// The page the map assigns to context; empty when none.
std::string PageOf(const std::string& mapFile, long long context) {
  std::ifstream in(mapFile, std::ios::binary);
  if (!in) return {};
  std::string text(size_t(MaxMapBytes) + 1, '\0');
  in.read(text.data(), MaxMapBytes + 1);
  if (in.gcount() > MaxMapBytes) return {};
  text.resize(size_t(in.gcount()));
  std::string_view rest(text);
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    std::string_view line = Trim(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, eq));
    long long number = 0;
    const auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), number);
    if (ec != std::errc() || ptr != key.data() + key.size() || number != context) continue;
    return std::string(Trim(line.substr(eq + 1)));
  }
  return {};
}

// The page's real path when it is a regular file inside folder; empty otherwise.
std::string PageInside(const std::string& folder, const std::string& page) {
  if (page.empty() || page.front() == '/' || page.find('\0') != std::string::npos) return {};
  char realFolder[PATH_MAX];
  char realPage[PATH_MAX];
  if (!::realpath(folder.c_str(), realFolder)) return {};
  const std::string joined = folder + "/" + page;
  if (!::realpath(joined.c_str(), realPage)) return {};
  std::string base(realFolder);
  if (base.back() != '/') base += '/';
  const std::string path(realPage);
  if (path.compare(0, base.size(), base) != 0) return {};
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return path;
}

// xdg-open's path on PATH; empty when there is none.
std::string FindXdgOpen() {
  const char* path = std::getenv("PATH");
  if (!path) return {};
  std::string_view rest(path);
  while (true) {
    const size_t colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    if (!dir.empty()) {
      const std::string candidate = std::string(dir) + "/xdg-open";
      struct stat st {};
      if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
        return candidate;
    }
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return {};
}

// Starts program with one argument and does not wait for it: a child starts it and ends at once,
// so the program is nobody's child here and leaves no zombie behind.
bool StartDetached(const std::string& program, const std::string& argument) {
  std::vector<char> prog(program.begin(), program.end());
  prog.push_back('\0');
  std::vector<char> arg(argument.begin(), argument.end());
  arg.push_back('\0');
  char* argv[] = {prog.data(), arg.data(), nullptr};
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild == 0) {
      ::execv(argv[0], argv);
      ::_exit(127);
    }
    ::_exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

intptr_t ShowTopic(const std::string& helpFile, long long context) {
  if (helpFile.empty()) return 0;
  const std::string page = PageInside(FolderOf(helpFile), PageOf(MapFileOf(helpFile), context));
  if (page.empty()) return 0;
  const std::string opener = FindXdgOpen();
  if (!opener.empty()) return StartDetached(opener, page) ? 1 : 0;
  const std::string line = page + "\n";
  std::fputs(line.c_str(), stdout);
  std::fflush(stdout);
  return 1;
}

intptr_t Dispatch(const std::string& helpFile, uint32_t command, uintptr_t data) {
  if (command != kv::HH_HELP_CONTEXT) return 0;
  // The context number travels as a pointer-sized value; it is a 32-bit signed number.
  return ShowTopic(helpFile, static_cast<int32_t>(static_cast<uint32_t>(data)));
}

}  // namespace

KV_HELP_EXPORT intptr_t HtmlHelpA(uintptr_t /*owner*/, const char* fileName, uint32_t command, uintptr_t data) {
  return Dispatch(fileName ? std::string(fileName) : std::string(), command, data);
}

KV_HELP_EXPORT intptr_t HtmlHelpW(uintptr_t /*owner*/, const char16_t* fileName, uint32_t command, uintptr_t data) {
  return Dispatch(fileName ? Utf16ToUtf8(fileName) : std::string(), command, data);
}
