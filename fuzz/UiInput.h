// Random input against a form, for the fuzz harness fuzz_ui_input and for the test that replays
// the inputs it kept (tests/fixtures/fuzz/fuzz_ui_input). The bytes are a program of user actions
// played through the headless driver: keys, typed text, clicks, double clicks, drags, the wheel,
// the clock, closing windows, modal dialogs and message boxes. Whatever the bytes, nothing may
// crash, trip a sanitizer, or let an exception out of the loop.
//
// The form is built here from the toolkit's own controls: nested containers, focusable boxes with
// hints, a box that frees itself from its own click, a box whose key handler throws, a box that
// opens a message box, and a form embedded in a panel.
#pragma once

#include "platform/app/Application.h"
#include "platform/app/MessageQueue.h"
#include "platform/app/Screen.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/controls/Form.h"
#include "platform/dialogs/window/BoxButton.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kv::fuzzing {

// A focusable box with a few reactions wired to its events.
class TFuzzBox : public TCustomControl {
 public:
  explicit TFuzzBox(TComponent* owner) : TCustomControl(owner) { SetTabStop(true); }
  String Typed;

 protected:
  void KeyPress(char16_t& key) override {
    Typed += key;
    if (Typed.size() > 64) Typed.clear();
    TCustomControl::KeyPress(key);
  }
  void Paint() override {
    Canvas().Brush().SetColor(Focused() ? clHighlight : clWindow);
    Canvas().FillRect(ClientRect());
    Canvas().TextOut(2, 2, Typed);
  }
};

inline TFuzzBox* AddBox(TWinControl* parent, TComponent* owner, TRect bounds, const char16_t* hint) {
  auto* b = new TFuzzBox(owner);
  b->SetParent(parent);
  b->SetBoundsRect(bounds);
  b->SetHint(hint);
  b->SetShowHint(true);
  return b;
}

// The form the input plays against: freed by its owner reference or by itself (caFree).
inline TForm* BuildFuzzForm() {
  auto* form = new TForm(nullptr);
  form->SetBounds(50, 50, 400, 300);
  form->SetText(u"Fuzz");
  auto* panel = new TCustomControl(form);
  panel->SetParent(form);
  panel->SetBounds(10, 10, 200, 200);
  auto* inner = new TCustomControl(form);
  inner->SetParent(panel);
  inner->SetBounds(10, 100, 180, 90);
  AddBox(panel, form, {10, 10, 190, 40}, u"Первый|Долгая подсказка");
  AddBox(panel, form, {10, 50, 190, 80}, u"Второй");
  AddBox(inner, form, {5, 5, 90, 40}, u"");
  // Frees itself from inside its own click.
  TFuzzBox* doomed = AddBox(inner, form, {95, 5, 175, 40}, u"Уйду");
  doomed->OnClick = [doomed](TObject*) { ReleaseLater(doomed); };
  // Its key handler fails: the error box answers and the loop goes on.
  TFuzzBox* failing = AddBox(form, form, {220, 10, 390, 40}, u"Сбой");
  failing->OnKeyDown = [](TObject*, uint16_t& key, TShiftState) {
    if (key == 'E') throw Exception(u"Ошибка в обработчике");
  };
  // Asks a question.
  auto* ask = new TBoxButton(form);
  ask->SetParent(form);
  ask->SetBounds(220, 50, 100, 25);
  ask->SetText(u"Спросить");
  ask->OnAnswer = [](int) { Application.MessageBox(u"Продолжить?", u"Fuzz", MB_YESNOCANCEL); };
  // A form embedded in a panel.
  auto* embedded = new TForm(form);
  embedded->SetParent(form);
  embedded->SetBounds(220, 90, 170, 120);
  AddBox(embedded, embedded, {5, 5, 160, 35}, u"Вложенная");
  embedded->Show();
  form->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
  form->Show();
  return form;
}

// Plays bytes against the form through the driver.
class TUiInputPlayer {
 public:
  TUiInputPlayer(THeadlessDriver& ui, const uint8_t* data, size_t size) : FUi(ui), FData(data), FSize(size) {}

  // Plays until the bytes run out (or count events, when count >= 0).
  void Play(TForm* form, int count = -1) {
    TComponentRef<TForm> target;
    target = form;
    while (FPos < FSize && count-- != 0) {
      std::vector<TControl*> controls;
      for (TForm* f : Screen.FormList()) Collect(f, controls);
      if (controls.empty()) return;
      Step(controls, target);
    }
  }

 private:
  uint8_t Next() { return FPos < FSize ? FData[FPos++] : 0; }

  static void Collect(TControl* c, std::vector<TControl*>& out) {
    out.push_back(c);
    if (auto* w = dynamic_cast<TWinControl*>(c))
      for (TControl* child : w->ControlList()) Collect(child, out);
  }

  TPoint PointIn(TControl& c) {
    const int x = Next(), y = Next();
    // Mostly inside, sometimes just outside.
    return {x % (c.Width() + 8) - 4, y % (c.Height() + 8) - 4};
  }

  void Step(const std::vector<TControl*>& controls, TComponentRef<TForm>& form) {
    static const uint16_t keys[] = {VK_TAB, VK_RETURN, VK_ESCAPE, VK_SPACE, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN,
                                    VK_SHIFT, VK_CONTROL, VK_MENU, VK_F1, 'A', 'E', 'Z', VK_BACK, VK_DELETE, VK_HOME};
    static const char16_t chars[] = u"aZ0 ,.фЯё\n\t";
    const uint8_t op = Next();
    TControl& c = *controls[Next() % controls.size()];
    switch (op % 14) {
      case 0: FUi.KeyDown(keys[Next() % std::size(keys)]); break;
      case 1: FUi.KeyUp(keys[Next() % std::size(keys)]); break;
      case 2: {
        const uint8_t mods = Next();
        TShiftState shift;
        if (mods & 1) shift.Include(ssShift);
        if (mods & 2) shift.Include(ssCtrl);
        if (mods & 4) shift.Include(ssAlt);
        FUi.PressKey(keys[Next() % std::size(keys)], shift);
        break;
      }
      case 3: FUi.TypeText(String(1, chars[Next() % (std::size(chars) - 1)])); break;
      case 4: FUi.Click(c, PointIn(c), TMouseButton(Next() % 3)); break;
      case 5: FUi.DoubleClick(c, PointIn(c)); break;
      case 6: {
        const TPoint from = PointIn(c), to = PointIn(c);
        FUi.Drag(c, from, to, 1 + Next() % 4);
        break;
      }
      case 7: FUi.Wheel(c, (int(Next()) - 128) * 8); break;
      case 8: FUi.Advance(uint64_t(Next()) * 20); break;
      case 9: FUi.MoveTo(c, PointIn(c)); break;
      case 10:  // the window system asks the control's window to close
        if (auto* top = dynamic_cast<TWinControl*>(GetTopLevel(&c))) {
          PostCloseRequest(top->Handle());
          FUi.ProcessMessages();
        }
        break;
      case 11:
        if (Next() & 1)
          c.SetEnabled(!c.Enabled());
        else if (&c != form.Get())
          c.SetVisible(!c.Visible());
        break;
      case 12: {  // a modal dialog over everything, played by the next few events
        if (FDepth >= 3) break;
        auto dialog = std::make_unique<TForm>(nullptr);
        dialog->SetBounds(120, 120, 200, 120);
        AddBox(dialog.get(), dialog.get(), {10, 10, 190, 40}, u"Диалог");
        const int events = 1 + Next() % 6;
        ++FDepth;
        FUi.WhenIdle([this, events, d = dialog.get()] { Play(d, events); });
        dialog->ShowModal();
        --FDepth;
        break;
      }
      case 13:
        FUi.Boxes().Answer(IDOK + Next() % 7);
        Application.MessageBox(u"Вопрос", u"Fuzz", MB_YESNOCANCEL);
        break;
    }
  }

  THeadlessDriver& FUi;
  const uint8_t* FData;
  size_t FSize;
  size_t FPos = 0;
  int FDepth = 0;
};

// One run: a fresh driver and form, the bytes played, everything freed.
inline void PlayUiInput(const uint8_t* data, size_t size) {
  THeadlessDriver ui;
  TComponentRef<TForm> form;
  form = BuildFuzzForm();
  TUiInputPlayer(ui, data, size).Play(form.Get());
  ui.ProcessMessages();
  delete form.Get();
  // Dialogs made by the play that freed themselves are gone; anything still waiting goes now.
  ui.ProcessMessages();
}

}  // namespace kv::fuzzing
