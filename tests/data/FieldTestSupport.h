// What the field tests share: a module that owns the fields, and a recording stand-in for a
// data-aware control (the controls themselves come later).
#pragma once

#include "data/KVDB.h"
#include "platform/controls/DataModule.h"
#include "support/ScriptedBoxes.h"

#include <functional>
#include <string>
#include <vector>

namespace kv::test {

// Records every request a field makes of it.
class TRecordingControl : public TKVBoundControl {
 public:
  explicit TRecordingControl(TBoundControlKind kind = TBoundControlKind::Data, bool unbindsItself = true)
      : FKind(kind), FUnbindsItself(unbindsItself) {}
  ~TRecordingControl() override {
    if (Field) Field->RemoveLinkedControl(this);
  }

  void Bind(TKVField0* field) {
    Field = field;
    field->AddLinkedControl(this);
  }

  TBoundControlKind BoundKind() const override { return FKind; }
  void UpdateControlValue() override { Log.push_back("value"); }
  void UpdateControlProperties() override { Log.push_back("properties"); }
  void UpdateControl() override { Log.push_back("control"); }
  void UpdateFieldFromControl() override { Log.push_back("commit"); }
  void SetKVField(TKVField0* field) override {
    Log.push_back(field ? "bind" : "unbind");
    if (FUnbindsItself && Field) Field->RemoveLinkedControl(this);
    Field = field;
  }
  bool IsWindowed() const override { return FKind == TBoundControlKind::Data; }
  String Hint() const override { return HintText; }
  std::function<void()> SuspendHelpContext() override {
    const int saved = HelpContext;
    HelpContext = 0;
    return [this, saved] { HelpContext = saved; };
  }

  TKVField0* Field = nullptr;
  std::vector<std::string> Log;
  String HintText;
  int HelpContext = 0;

 private:
  TBoundControlKind FKind;
  bool FUnbindsItself;
};

// A module named Form1 that owns what the test makes.
class FieldTest : public TScriptedBoxesTest {
 protected:
  FieldTest() { Module.SetName(u"Form1"); }
  template <class T>
  T* Make(const String& name) {
    auto* field = new T(&Module);
    field->SetName(name);
    return field;
  }
  TKVDBRecord* MakeRecord(const String& name) {
    auto* record = new TKVDBRecord(&Module);
    record->SetName(name);
    return record;
  }
  std::string U8(const String& s) { return StringToUtf8(s); }
  TDataModule Module;
};

}  // namespace kv::test
