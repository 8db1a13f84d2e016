// Random input against the demo wizard (examples/demo), for the fuzz harness fuzz_demo_wizard and
// for the test that replays the inputs it kept (tests/fixtures/fuzz/fuzz_demo_wizard). The bytes
// are a program of user actions played through the headless driver: typed text, keys (Enter on the
// default button, Escape on Cancel, F1), Tab, clicks on every control of the page shown and of the
// wizard (Back, Forward, Finish, Cancel, Help), the pop-up lists, the clock. A wizard closed by
// Finish or Cancel is shown again. Whatever the bytes, nothing may crash, trip a sanitizer or let
// an exception out, and after every action each field holds either the value it held before or one
// its own check accepts.
#pragma once

#include "DemoApp.h"

#include "lookups/controls/CustomLookUpList.h"
#include "platform/app/MessageQueue.h"
#include "platform/app/VirtualKeys.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/stdctrls/ComboBox.h"
#include "text/boxes/MessageSwitch.h"
#include "text/verdicts/CheckResult.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace kv::fuzzing {

class TDemoInputPlayer {
 public:
  TDemoInputPlayer(THeadlessDriver& ui, TDemoApp& demo, const uint8_t* data, size_t size)
      : FUi(ui), FDemo(demo), FData(data), FSize(size) {}

  void Play() {
    Remember();
    while (FPos < FSize) {
      if (!FDemo.Wizard().Visible()) FDemo.Wizard().Show();
      Step();
      FUi.ProcessMessages();
      CheckFields();
    }
  }

 private:
  uint8_t Next() { return FPos < FSize ? FData[FPos++] : 0; }

  static void AddControls(TWinControl& control, std::vector<TWinControl*>& out) {
    for (int i = 0; i < control.ControlCount(); ++i)
      if (auto* child = dynamic_cast<TWinControl*>(control.Controls(i))) {
        out.push_back(child);
        if (auto* combo = dynamic_cast<TCustomComboBox*>(child); combo && combo->DroppedDown())
          out.push_back(combo->ListWindow());
        AddControls(*child, out);
      }
  }

  std::vector<TWinControl*> Targets() {
    std::vector<TWinControl*> out;
    TF_Wizard& wizard = FDemo.Wizard();
    out.push_back(&wizard);
    AddControls(wizard, out);
    if (TCustomLookUpList* list = TCustomLookUpList::CurrentPopup(); list && list->Visible()) out.push_back(list);
    return out;
  }

  TPoint PointIn(TControl& c) {
    const int x = Next(), y = Next();
    return {x % (c.Width() + 8) - 4, y % (c.Height() + 8) - 4};
  }

  void Step() {
    static const uint16_t keys[] = {VK_TAB,  VK_RETURN, VK_ESCAPE, VK_SPACE, VK_LEFT, VK_RIGHT, VK_UP,
                                    VK_DOWN, VK_HOME,   VK_END,    VK_BACK,  VK_DELETE, VK_F4, VK_F1};
    static const char16_t chars[] = u"Aa Zz019,.-=+ФяЁ\t";
    const uint8_t op = Next();
    const std::vector<TWinControl*> targets = Targets();
    TWinControl& c = *targets[Next() % targets.size()];
    switch (op % 10) {
      case 0:
      case 1: {  // a few characters
        const int n = 1 + Next() % 4;
        String text;
        for (int i = 0; i < n; ++i) text += chars[Next() % (std::size(chars) - 1)];
        FUi.TypeText(text);
        break;
      }
      case 2: {
        const uint8_t mods = Next();
        TShiftState shift;
        if (mods & 1) shift.Include(ssShift);
        if (mods & 2) shift.Include(ssCtrl);
        if (mods & 4) shift.Include(ssAlt);
        FUi.PressKey(keys[Next() % std::size(keys)], shift);
        break;
      }
      case 3: FUi.Tab(); break;
      case 4: FUi.ShiftTab(); break;
      case 5: FUi.Click(c, PointIn(c), TMouseButton(Next() % 2)); break;
      case 6: FUi.Click(c); break;
      case 7:  // the control's pop-up list
        if (c.CanFocus()) {
          c.SetFocus();
          FUi.PressKey(VK_F4);
          if (auto* combo = dynamic_cast<TCustomComboBox*>(&c); combo && !combo->DroppedDown() && (Next() & 1))
            combo->SetDroppedDown(true);
        }
        break;
      case 8: FUi.Advance(uint64_t(Next()) * 20); break;
      case 9: FUi.DoubleClick(c, PointIn(c)); break;
    }
  }

  // Every field of every record (the person's, the children's), in order.
  std::vector<TCustomKVField*> Fields() {
    std::vector<TCustomKVField*> fields;
    for (TKVDBRecord* record : FDemo.Records())
      for (int i = 0; i < record->GetFieldCount(); ++i)
        if (TCustomKVField* field = record->GetField(i)) fields.push_back(field);
    return fields;
  }

  void Remember() {
    FValues.clear();
    for (TCustomKVField* field : Fields()) FValues.push_back(field->GetText());
  }

  // A field whose text changed must hold a text its check accepts.
  void CheckFields() {
    TMessagesEnabledScope quiet(false);
    TCheckResultGuard keep;
    const std::vector<TCustomKVField*> fields = Fields();
    for (size_t i = 0; i < fields.size(); ++i) {
      TCustomKVField* field = fields[i];
      const String text = field->GetText();
      if (text == FValues[i]) continue;
      // Not strict: a blank required field passes (the record judges required fields).
      if (field->CheckText(text, false, false) != 0) {
        std::fprintf(stderr, "field %s took '%s', which its check refuses\n", StringToUtf8(field->Name()).c_str(),
                     StringToUtf8(text).c_str());
        std::abort();
      }
      FValues[i] = text;
    }
  }

  THeadlessDriver& FUi;
  TDemoApp& FDemo;
  const uint8_t* FData;
  size_t FSize;
  size_t FPos = 0;
  std::vector<String> FValues;
};

// One run: a fresh driver and demo, the bytes played, everything freed. dir: where the demo's
// resources are read from (empty: the program's embedded ones).
inline void PlayDemoInput(const uint8_t* data, size_t size, const String& dir = {}) {
  THeadlessDriver ui;
  {
    TDemoApp demo(dir);
    demo.Wizard().Show();
    ui.ProcessMessages();
    TDemoInputPlayer(ui, demo, data, size).Play();
  }
  ui.ProcessMessages();
  FreeDeferredReleases();
}

}  // namespace kv::fuzzing
