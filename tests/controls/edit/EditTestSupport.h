// A shown form with the framework's edits for the edit tests: the headless driver, a beep
// counter and a lookup of colours.
#pragma once

#include "controls/Edit.h"
#include "lookups/LookUps.h"
#include "platform/app/Beep.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/controls/Form.h"

#include <memory>

namespace kv::test {

struct TEditFormFixture {
  THeadlessDriver ui;
  int beeps = 0;
  TBeepProcScope beepScope{[this](uint32_t) { ++beeps; }};
  std::unique_ptr<TForm> form;
  TEditFormFixture() : form(std::make_unique<TForm>(nullptr)) {
    form->SetBounds(100, 100, 400, 300);
    form->Show();
  }
  template <class T>
  T* Add(int x, int y, int w = 160, int h = 24) {
    auto* c = new T(form.get());
    c->SetParent(form.get());
    c->SetBounds(x, y, w, h);
    return c;
  }
  // A point of the edit's button in the edit's client coordinates: upper or lower spin half.
  static TPoint ButtonPoint(TCustomKVEdit& edit, bool upper) {
    const TRect b = edit.ButtonRect();
    const TRect inset = edit.ClientInWindow();
    const int y = upper ? b.Top + 2 : b.Bottom - 3;
    return {(b.Left + b.Right) / 2 - inset.Left, y - inset.Top};
  }
};

// Items "Red" (IdStr "R", Id 1), "Green" ("G", 2), "Blue" ("B", 3).
inline std::unique_ptr<TLookUp> MakeColourLookUp(TComponent* owner = nullptr) {
  auto lookUp = std::make_unique<TLookUp>(owner);
  lookUp->AddItem(u"Red", u"R", u"warm", 1);
  lookUp->AddItem(u"Green", u"G", u"", 2);
  lookUp->AddItem(u"Blue", u"B", u"", 3);
  return lookUp;
}

}  // namespace kv::test
