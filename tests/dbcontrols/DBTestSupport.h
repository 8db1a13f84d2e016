// What the data-aware control tests share: a shown form with the headless driver, a data module
// owning the fields, and a small data-aware edit over the platform's edit that uses only the
// binding (the real controls add their own refresh and write-back on top of it).
#pragma once

#include "data/KVDB.h"
#include "dbcontrols/KVDBControls.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/controls/DataModule.h"
#include "platform/controls/Form.h"
#include "platform/stdctrls/Edit.h"
#include "text/boxes/MessageSwitch.h"

#include <gtest/gtest.h>

#include <memory>

namespace kv::test {

// Shows the field's text, writes its own on exit (and on change when asked), counts refreshes.
class TBoundTestEdit : public TKVDBControl<TEdit> {
 public:
  using TKVDBControl::TKVDBControl;

  int ValueRefreshes = 0;
  int PropertyRefreshes = 0;
  int Writes = 0;
  // Accept only Boolean fields, as the check boxes do.
  bool BooleansOnly = false;

  void UpdateControlValue() override {
    if (FTyping || RefreshBlocked()) return;
    ++ValueRefreshes;
    TCustomKVField* field = GetBoundField();
    if (!field) {
      ApplyUnbound();
      return;
    }
    // A refresh that changes nothing fires no change event.
    if (const String text = WithoutTrailingBlanks(field->GetDisplayText()); text != Text()) {
      FRefreshing = true;
      SetText(text);
      FRefreshing = false;
    }
    UpdateControlProperties();
  }
  void UpdateControlProperties() override {
    if (RefreshBlocked()) return;
    TCustomKVField* field = GetBoundField();
    if (!field) return;
    ++PropertyRefreshes;
    ApplyFieldVisibility(*field);
    ApplyFieldEnabled(*field);
    if (FieldAlignment()) Alignment = ControlAlignment(field->Alignment());
  }
  TAlignment Alignment = TAlignment::taLeftJustify;

 protected:
  bool AcceptsField(const TCustomKVField& field) const override {
    return !BooleansOnly || field.Is<TCustomBooleanField>();
  }
  void ClearForDesign() override {
    TKVDBControl::ClearForDesign();
    SetText(u"");
  }
  void WriteToField(TCustomKVField& field) override {
    ++Writes;
    field.SetText(Text());
  }
  void Change() override {
    TKVDBControl::Change();
    if (!SetFieldDataOnChange() || FRefreshing) return;
    FTyping = true;
    UpdateFieldFromControl();
    FTyping = false;
  }
  void DoEnter() override {
    TKVDBControl::DoEnter();
    NotifyFieldEnter();
  }
  void DoExit() override {
    if (IsDestroying()) return TKVDBControl::DoExit();
    if (SetFieldDataOnExit()) UpdateFieldFromControl();
    TKVDBControl::DoExit();
    NotifyFieldExit();
  }

 private:
  bool FRefreshing = false;
  bool FTyping = false;  // writing what is being typed: no value refresh
};

// A shown form, a module named Person holding the fields, the driver.
class DBControlTest : public ::testing::Test {
 protected:
  DBControlTest() : Form(std::make_unique<TForm>(nullptr)) {
    Module.SetName(u"Person");
    Form->SetBounds(100, 100, 400, 300);
    Form->Show();
  }
  template <class T>
  T* Field(const String& name) {
    auto* field = new T(&Module);
    field->SetName(name);
    return field;
  }
  template <class T>
  T* Add(int top = 10) {
    auto* c = new T(Form.get());
    c->SetParent(Form.get());
    c->SetBounds(10, top, 200, 24);
    return c;
  }

  // Moves the focus to a plain edit of the form (made the first time), so the focused control exits.
  void Leave() {
    if (!FOther) FOther = Add<TEdit>(260);
    FOther->SetFocus();
  }
  // The boxes shown while the driver runs.
  TScriptedPresenter& Boxes() { return UI.Boxes(); }

  THeadlessDriver UI;
  TMessagesEnabledScope Messages{true};  // boxes reach the driver's presenter
  TDataModule Module{nullptr};
  std::unique_ptr<TForm> Form;

 private:
  TEdit* FOther = nullptr;
};

}  // namespace kv::test
