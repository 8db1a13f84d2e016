// Random input against the gallery form (examples/gallery/Gallery.kvr, embedded in the program as
// the resource "Gallery"), for the fuzz harness fuzz_ui_input and for the test that replays the
// inputs it kept (tests/fixtures/fuzz/fuzz_ui_input). The bytes are a program of user actions
// played through the headless driver: keys, typed text, clicks, double clicks, drags, the wheel,
// the clock, closing windows, modal dialogs, message boxes and the pop-up menu. Whatever the bytes,
// nothing may crash, trip a sanitizer, or let an exception out of the loop.
//
// The gallery holds every standard control in nested containers; a few reactions are wired to it
// here: a button that frees itself from its own click, an edit whose key handler throws, a button
// that opens a message box, menu items that change the form, and a form embedded in a panel.
#pragma once

#include "platform/app/Application.h"
#include "platform/app/MessageQueue.h"
#include "platform/app/Screen.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/controls/Form.h"
#include "platform/dialogs/window/BoxButton.h"
#include "platform/resources/ComponentResource.h"
#include "platform/stdctrls/Buttons.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/Menus.h"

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

template <class T>
T* Find(TComponent& root, const char16_t* name) {
  return dynamic_cast<T*>(root.FindComponent(name));
}

// The form the input plays against: freed by its owner reference or by itself (caFree).
inline TForm* BuildFuzzForm() {
  auto form = std::make_unique<TForm>(nullptr);
  ReadComponentResourceNamed(*form, u"Gallery");
  // Frees itself from inside its own click.
  if (auto* flat = Find<TControl>(*form, u"FlatButton")) flat->OnClick = [flat](TObject*) { ReleaseLater(flat); };
  // Its key handler fails: the error box answers and the loop goes on.
  if (auto* name = Find<TEdit>(*form, u"NameEdit"))
    name->OnKeyDown = [](TObject*, uint16_t& key, TShiftState) {
      if (key == 'E') throw Exception(u"Ошибка в обработчике");
    };
  // Asks a question.
  if (auto* apply = Find<TButton>(*form, u"ApplyButton"))
    apply->OnClick = [](TObject*) { Application.MessageBox(u"Продолжить?", u"Fuzz", MB_YESNOCANCEL); };
  // Menu items that change the form under the menu.
  auto* notes = Find<TMemo>(*form, u"Notes");
  if (auto* wrap = Find<TMenuItem>(*form, u"WrapItem"))
    wrap->OnClick = [wrap, notes](TObject*) {
      wrap->SetChecked(!wrap->Checked);
      if (notes) notes->SetReadOnly(!wrap->Checked);
    };
  auto* combo = Find<TComboBox>(*form, u"CityCombo");
  if (auto* open = Find<TMenuItem>(*form, u"OpenItem"); open && combo)
    open->OnClick = [combo](TObject*) { combo->Items()->Add(u"Новый город"); };
  // A form embedded in a panel.
  if (auto* shapes = Find<TWinControl>(*form, u"ShapesPanel")) {
    auto* embedded = new TForm(form.get());
    embedded->SetParent(shapes);
    embedded->SetBounds(4, 4, 90, 60);
    AddBox(embedded, embedded, {5, 5, 80, 35}, u"Вложенная");
    embedded->Show();
  }
  form->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
  form->Show();
  return form.release();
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
      for (TForm* f : Screen.FormList()) {
        Collect(f, controls);
        CollectPopups(f, controls);
      }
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

  // The pop-up windows that are up (a dropped-down list, a shown menu): they are no forms, but the
  // mouse reaches them too.
  static void CollectPopups(TForm* form, std::vector<TControl*>& out) {
    for (int i = 0; i < form->ComponentCount(); ++i) {
      TComponent* c = form->Components(i);
      if (auto* combo = dynamic_cast<TCustomComboBox*>(c); combo && combo->DroppedDown() && combo->ListWindow())
        out.push_back(combo->ListWindow());
      else if (auto* menu = dynamic_cast<TPopupMenu*>(c); menu && menu->IsShown())
        out.push_back(menu->Window());
    }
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
    switch (op % 15) {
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
      case 14:  // the form's pop-up menu at a point of the control, as a right click would show it
        if (TForm* f = form.Get())
          if (auto* menu = Find<TPopupMenu>(*f, u"Menu"); menu && c.Parent()) {
            const TPoint at = c.ClientToScreen(PointIn(c));
            menu->Popup(at.X, at.Y);
          }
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
