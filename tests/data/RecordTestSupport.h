// What the record and view-format tests share: a module named Form1 that owns what a test makes,
// and a control stand-in that binds to a field or to a record as a whole and logs what it is asked.
#pragma once

#include "data/KVDB.h"
#include "platform/controls/DataModule.h"
#include "support/ScriptedBoxes.h"

#include <string>
#include <vector>

namespace kv::test {

// An application object a record is linked to.
class TLinked : public TPersistent {};

class TLoggingControl : public TKVBoundControl, public TKVRecordBinding {
 public:
  ~TLoggingControl() override {
    if (Field) Field->RemoveLinkedControl(this);
    if (Record) Record->RemoveLinkedControl(this);
  }
  void Bind(TKVField0* field) {
    Field = field;
    field->AddLinkedControl(this);
  }
  void BindRecord(TCustomKVDBRecord* record) {
    Record = record;
    record->AddLinkedControl(this);
  }

  TBoundControlKind BoundKind() const override { return TBoundControlKind::Data; }
  void UpdateControlValue() override { Log.push_back("value"); }
  void UpdateControlProperties() override { Log.push_back("properties"); }
  void UpdateControl() override { Log.push_back("control"); }
  void UpdateFieldFromControl() override { Log.push_back(FieldsUpdating() ? "commit(held)" : "commit"); }
  void SetKVField(TKVField0* field) override {
    if (Field) Field->RemoveLinkedControl(this);
    Field = field;
  }
  void ClearKVDBRecord(TCustomKVDBRecord* record) override {
    if (Record == record) Record = nullptr;
    Log.push_back("record cleared");
  }

  TKVField0* Field = nullptr;
  TCustomKVDBRecord* Record = nullptr;
  std::vector<std::string> Log;
};

class RecordTest : public TScriptedBoxesTest {
 protected:
  RecordTest() { Module.SetName(u"Form1"); }
  template <class T = TDataStringField>
  T* AddField(TKVDBRecord0* record, const String& name, int tabLength = 0) {
    auto* field = new T(&Module);
    field->SetName(name);
    if (tabLength) field->SetTabDisplayLength(tabLength);
    record->AddField(field);
    return field;
  }
  TKVDBRecord* MakeRecord(const String& name) {
    auto* record = new TKVDBRecord(&Module);
    record->SetName(name);
    return record;
  }
  static std::string U8(const String& s) { return StringToUtf8(s); }
  TDataModule Module;
};

}  // namespace kv::test
