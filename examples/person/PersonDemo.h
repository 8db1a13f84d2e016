// The person demo: the data module Person (a record of a person's fields) and the form
// PersonForm whose controls name those fields, loaded in either order, with the handlers the
// module names by name (CheckFullName). The program, its tests and the input fuzzer share it.
#pragma once

#include "data/KVDB.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/controls/DataModule.h"
#include "platform/controls/Form.h"
#include "platform/device/CairoDevice.h"

#include <memory>
#include <string>
#include <vector>

namespace kv {

class THeadlessDriver;

// What a script plays against: a form on the screen, the fields its steps name and the controls
// they reach by name. The person demo is one; the wizard demo (examples/demo) another.
class TScriptStage {
 public:
  virtual ~TScriptStage() = default;
  // The top-level form: painted by snapshots, searched for open pop-up lists.
  virtual TForm& Form() = 0;
  // A field named by "expect"; nullptr when there is none.
  virtual TCustomKVField* FindField(const String& name) = 0;
  // A control named by a step; an exception when there is none.
  virtual TWinControl& Control(const String& name) = 0;
  // Draws the form as the screen shows it, pop-up lists included.
  virtual void Paint(THeadlessDriver& ui, TCairoDevice& page) = 0;
};

// The headless backend measuring text as Cairo draws it, so that labels sized by their text fit
// the pictures. Installed for the life of the scope, inside a headless driver's.
class TCairoMetricsScope {
 public:
  TCairoMetricsScope() : FPrevious(SetBackend(&FBackend)) {}
  ~TCairoMetricsScope() { SetBackend(FPrevious); }
  TCairoMetricsScope(const TCairoMetricsScope&) = delete;
  TCairoMetricsScope& operator=(const TCairoMetricsScope&) = delete;

 private:
  class TMeasuringBackend : public THeadlessBackend {
   public:
    TPaintDevice& MeasureDevice() override { return FMeasure; }

   private:
    TCairoDevice FMeasure{1, 1};
  };
  TMeasuringBackend FBackend;
  kv::TBackend* FPrevious;
};

// Where the two resources come from.
struct TPersonSource {
  // Folder holding Person.kvr and PersonForm.kvr; empty: the resources embedded in the program
  // under the names Person and PersonForm.
  String Dir;
  // Load the form before the module (its field references wait for the module).
  bool FormFirst = false;
};

// The module, its record and the form. The form is freed before the module.
class TPersonDemo : public TScriptStage {
 public:
  explicit TPersonDemo(const TPersonSource& source = {});
  ~TPersonDemo() override;
  TPersonDemo(const TPersonDemo&) = delete;
  TPersonDemo& operator=(const TPersonDemo&) = delete;

  TDataModule& Module() { return *FModule; }
  TForm& Form() override { return *FForm; }
  TKVDBRecord& Record() { return *FRecord; }
  // The record's field of that name; an exception when there is none.
  TCustomKVField& Field(const String& name);
  // A control of the form by name; an exception when there is none.
  TWinControl& Control(const String& name) override;
  TCustomKVField* FindField(const String& name) override { return FRecord->FieldByName(name); }

  // Each field on a line: "Name (caption): display text", the caption as plain text; a field at its
  // default says so.
  String RecordText();
  // The record's values as an object stream (one value format per field), saved atomically.
  void WriteRecordStream(const String& fileName);
  // The same as UTF-8 text, saved atomically.
  void WriteRecordText(const String& fileName);

  // Paints the form with the pop-up lists that are up (the lookup list, the combo box's list) over
  // it, as the screen shows them.
  void Paint(THeadlessDriver& ui, TCairoDevice& page) override;
  std::string RenderPng(THeadlessDriver& ui);

 private:
  std::unique_ptr<TDataModule> FModule;
  std::unique_ptr<TForm> FForm;
  TKVDBRecord* FRecord = nullptr;
};

// Each field of record on a line: "Name (caption): display text", the caption as plain text; a
// field at its default says so. The record's caption heads the text.
String RecordText(TKVDBRecord& record);
// The record's values as an object stream (one value format per field), saved atomically.
void WriteRecordStream(TKVDBRecord& record, const String& fileName);
// The values of several records in one object stream, record after record.
void WriteRecordStream(const std::vector<TKVDBRecord*>& records, const String& fileName);
// Paints form with the pop-up lists that are up (the lookup list, a combo box's list at any depth)
// over it, as the screen shows them.
void PaintWithPopups(THeadlessDriver& ui, TForm& form, TCairoDevice& page);
// The handler named CheckFullName in the resources: FullNameRefusal as an OnCheckText rule.
TKVFieldCehckTextEvent FullNameCheck();

// The rule of the Name field: at least two words, each starting with a capital letter (a blank
// text is left to the field's required check). Answers the message of a refusal, empty when the
// text is taken.
String FullNameRefusal(const String& text);

}  // namespace kv
