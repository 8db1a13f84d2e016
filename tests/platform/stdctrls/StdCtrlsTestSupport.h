// A shown form for the standard controls' tests, with the headless driver around it.
#pragma once

#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/controls/Form.h"

#include <memory>

namespace kv::test {

struct TFormFixture {
  THeadlessDriver ui;
  std::unique_ptr<TForm> form;
  TFormFixture() : form(std::make_unique<TForm>(nullptr)) {
    form->SetBounds(100, 100, 400, 300);
    form->Show();
  }
  // A control of class T on the form at the given bounds.
  template <class T>
  T* Add(int x, int y, int w, int h, TWinControl* parent = nullptr) {
    auto* c = new T(form.get());
    c->SetParent(parent ? parent : form.get());
    c->SetBounds(x, y, w, h);
    return c;
  }
};

}  // namespace kv::test
