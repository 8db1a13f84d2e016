// A shown form with the headless driver for the framework controls' tests; message boxes on, so
// that F1 help shows its box in the driver's scripted presenter.
#pragma once

#include "platform/device/RecordingDevice.h"
#include "platform/stdctrls/StdCtrlsTestSupport.h"
#include "text/boxes/MessageBoxes.h"
#include "text/boxes/MessageSwitch.h"

#include <vector>

namespace kv::test {

struct TKVFormFixture : TFormFixture {
  TMessagesEnabledScope messages{true};
  TKVFormFixture() { InitializeMessageBoxes(); }
  ~TKVFormFixture() { InitializeMessageBoxes(); }
  // The text runs painted so far on the form that contain text.
  std::vector<TDrawItem> TextsWith(StringView text) {
    std::vector<TDrawItem> found;
    for (const TDrawItem& item : ui.Recording(*form).Texts())
      if (item.Text.find(text) != String::npos) found.push_back(item);
    return found;
  }
};

}  // namespace kv::test
