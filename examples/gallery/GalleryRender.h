// The gallery's pictures, drawn without a display: the gallery form as loaded, its second page,
// its combo box dropped down and its pop-up menu shown (pop-up windows drawn over the form where
// the screen would show them), and a form of the standard controls in their states. The window
// mode of the program calls LoadGallery too; the picture tests call BuildStatesForm and
// RenderWithPopups.
#pragma once

#include "platform/backend/HeadlessBackend.h"
#include "platform/controls/DataModule.h"
#include "platform/controls/Form.h"
#include "platform/device/CairoDevice.h"
#include "platform/rtl/KVString.h"

#include <memory>
#include <string>
#include <vector>

namespace kv {

class THeadlessDriver;

// The headless backend measuring text as Cairo draws it, so that controls that size themselves by
// their text (labels, tabs, menus) fit the pictures. Installed for the life of the scope, inside a
// headless driver's.
class TPictureBackendScope {
 public:
  TPictureBackendScope();
  ~TPictureBackendScope();
  TPictureBackendScope(const TPictureBackendScope&) = delete;
  TPictureBackendScope& operator=(const TPictureBackendScope&) = delete;

 private:
  class TBackend : public THeadlessBackend {
   public:
    TPaintDevice& MeasureDevice() override { return FMeasure; }

   private:
    TCairoDevice FMeasure{1, 1};
  };
  TBackend FBackend;
  kv::TBackend* FPrevious;
};

// The gallery form read from its resource file.
std::unique_ptr<TForm> LoadGallery(const String& kvrPath);

// The data module the gallery's data-aware controls show (GalleryData.kvr beside the gallery's
// resource), or none when there is no such file. Load it before the form and keep it while the form
// lives.
std::unique_ptr<TDataModule> LoadGalleryData(const String& kvrPath);

// A form of the standard controls side by side in their states: enabled, disabled, focused,
// pressed, checked, grayed, down. It is shown; the driver must live while it does.
std::unique_ptr<TForm> BuildStatesForm(THeadlessDriver& ui);

// Renders the states form, its focused row painted control by control as each has the focus.
std::string RenderStatesPng(THeadlessDriver& ui, TForm& form);

// Renders a top-level window with the visible pop-up windows (combo lists, menus) over it, as
// PNG bytes.
std::string RenderWithPopups(THeadlessDriver& ui, TForm& form, const std::vector<TWinControl*>& popups);

// Writes gallery.png, gallery-dropdown.png, gallery-menu.png, gallery-hint.png, gallery-more.png and
// states.png into
// dir (made when missing); answers the paths written.
std::vector<String> RenderGalleryPngs(const String& kvrPath, const String& dir);

}  // namespace kv
