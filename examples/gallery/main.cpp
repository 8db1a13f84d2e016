// gallery: the standard controls on one form declared in Gallery.kvr. On a display it opens the
// form in a window (OK, Cancel or the window's close box end it); with --png DIR, or when no display
// can be opened, it draws the form and its states into PNG files and prints their paths.
#include "GalleryRender.h"

#include "Units.h"
#include "platform/backend/x11/X11Session.h"
#include "platform/stdctrls/BitBtn.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

// Fontconfig, under Pango's text, keeps a little memory it never frees; not ours to report.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace {

const char* kDefaultResource = KV_GALLERY_DIR "/Gallery.kvr";

int Usage() {
  std::cerr << "usage: gallery [--png DIR] [--resource FILE]\n";
  return 1;
}

// The form in a window until it is closed: 1 when it ran, 0 when no display could be opened, 2 on
// an error loading it.
int RunInWindow(const std::string& resource) {
  try {
    std::unique_ptr<kv::TForm> form = kv::LoadGallery(kv::Utf8ToString(resource));
    // A form shown without a modal loop has nothing to hand a ModalResult to: its OK and Cancel
    // buttons close it.
    for (const char16_t* name : {u"OkButton", u"CancelButton"})
      if (auto* b = dynamic_cast<kv::TBitBtn*>(form->FindComponent(name)); b && !b->OnClick)
        b->OnClick = [f = form.get()](kv::TObject*) { f->Close(); };
    return kv::RunFormInWindow(*form) ? 1 : 0;
  } catch (const std::exception& e) {
    std::cerr << "gallery: " << e.what() << "\n";
    return 2;
  }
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
  kv::InitializeUnits();
  int status = 0;
  const char* display = std::getenv("DISPLAY");
  if (pngDir.empty() && display && *display) {
    const int ran = RunInWindow(resource);
    if (ran != 0) {
      kv::FinalizeUnits();
      return ran == 1 ? 0 : 2;
    }
    std::cerr << "gallery: the display " << display << " could not be opened; drawing into gallery-png\n";
  }
  if (pngDir.empty()) pngDir = "gallery-png";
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
