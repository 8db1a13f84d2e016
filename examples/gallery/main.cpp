// gallery: the standard controls on one form declared in Gallery.kvr. On a display it opens the
// form in a window (OK, Cancel or the window's close box end it); with --png DIR, or when no display
// can be opened, it draws the form and its states into PNG files and prints their paths. F1 on the
// form opens a page of help/ (with xdg-open, or its path is printed).
#include "GalleryRender.h"

#include "Units.h"
#include "platform/app/Application.h"
#include "platform/backend/x11/X11Session.h"
#include "platform/registry/Registry.h"
#include "platform/stdctrls/BitBtn.h"
#include "shell/HtmlHelp.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

// Fontconfig, under Pango's text, keeps a little memory it never frees; not ours to report.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace {

const char* kDefaultResource = KV_GALLERY_DIR "/Gallery.kvr";

// Help on F1: the gallery keeps its settings in a hive of its own (in the build tree), registers the
// help library built beside it there, and shows the topics of its help folder. Nothing outside the
// build tree is touched.
void SetUpHelp() {
  kv::SetRegistryDirectory(kv::Utf8ToString(KV_GALLERY_SETTINGS_DIR));
  try {
    kv::TRegistry registry(kv::HKEY_CLASSES_ROOT);
    if (registry.OpenKey(kv::HtmlHelpClassKey, true)) registry.WriteString(u"", kv::Utf8ToString(KV_HELP_LIBRARY_FILE));
  } catch (const std::exception& e) {
    std::cerr << "gallery: help is not available: " << e.what() << "\n";
  }
  kv::LoadHtmlHelp();
  kv::Application.HelpFile = kv::Utf8ToString(KV_GALLERY_DIR "/help/Gallery.html");
}

int Usage() {
  std::cerr << "usage: gallery [--png DIR] [--resource FILE]\n";
  return 1;
}

// The form in a window until it is closed: 1 when it ran, 0 when no display could be opened, 2 on
// an error loading it.
int RunInWindow(const std::string& resource) {
  try {
    std::unique_ptr<kv::TDataModule> data = kv::LoadGalleryData(kv::Utf8ToString(resource));
    std::unique_ptr<kv::TForm> form = kv::LoadGallery(kv::Utf8ToString(resource));
    if (form->HelpContext() == 0) form->SetHelpContext(100);  // the help map's first topic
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
  SetUpHelp();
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
