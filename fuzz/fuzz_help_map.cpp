// libFuzzer harness: the help library's map file. The first two bytes are the context number asked
// for, the rest is the map beside a help file in a scratch folder holding two pages. PATH names no
// folder, so a page that is found is printed (to /dev/null here), never opened.
#include "shell/help/HelpEntries.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

extern "C" intptr_t HtmlHelpA(uintptr_t owner, const char* fileName, uint32_t command, uintptr_t data);

namespace {

std::string Folder() {
  static const std::string folder = [] {
    char name[] = "/tmp/kv-fuzz-help-XXXXXX";
    std::string dir = ::mkdtemp(name) ? name : "/tmp";
    ::mkdir((dir + "/sub").c_str(), 0700);
    for (const char* page : {"/a.html", "/sub/b.html", "/Help.html"})
      if (FILE* f = std::fopen((dir + page).c_str(), "w")) std::fclose(f);
    ::setenv("PATH", "", 1);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::close(null);
    return dir;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string folder = Folder();
  const int16_t context = int16_t(data[0] | (data[1] << 8));
  if (FILE* map = std::fopen((folder + "/Help.map").c_str(), "wb")) {
    std::fwrite(data + 2, 1, size - 2, map);
    std::fclose(map);
  }
  HtmlHelpA(0, (folder + "/Help.html").c_str(), kv::HH_HELP_CONTEXT, uintptr_t(uint32_t(int32_t(context))));
  return 0;
}
