// gallery: the standard controls on one form declared in Gallery.kvr. With --png DIR (or when no
// display is available) it draws the form and its states into PNG files and prints their paths.
#include "GalleryRender.h"

#include "Units.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

const char* kDefaultResource = KV_GALLERY_DIR "/Gallery.kvr";

int Usage() {
  std::cerr << "usage: gallery [--png DIR] [--resource FILE]\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string pngDir;
  std::string resource = kDefaultResource;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc)
      pngDir = argv[++i];
    else if (std::strcmp(argv[i], "--resource") == 0 && i + 1 < argc)
      resource = argv[++i];
    else
      return Usage();
  }
  const char* display = std::getenv("DISPLAY");
  if (pngDir.empty() && (!display || !*display)) pngDir = "gallery-png";
  if (pngDir.empty()) {
    // No window backend in this build yet: draw the pictures instead.
    std::cerr << "gallery: no window mode in this build; drawing into gallery-png\n";
    pngDir = "gallery-png";
  }
  kv::InitializeUnits();
  int status = 0;
  try {
    for (const kv::String& path : kv::RenderGalleryPngs(kv::Utf8ToString(resource), kv::Utf8ToString(pngDir)))
      std::cout << kv::StringToUtf8(path) << "\n";
  } catch (const std::exception& e) {
    std::cerr << "gallery: " << e.what() << "\n";
    status = 2;
  }
  kv::FinalizeUnits();
  return status;
}
