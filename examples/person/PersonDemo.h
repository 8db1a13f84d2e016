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

namespace kv {

class THeadlessDriver;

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
class TPersonDemo {
 public:
  explicit TPersonDemo(const TPersonSource& source = {});
  ~TPersonDemo();
  TPersonDemo(const TPersonDemo&) = delete;
  TPersonDemo& operator=(const TPersonDemo&) = delete;

  TDataModule& Module() { return *FModule; }
  TForm& Form() { return *FForm; }
  TKVDBRecord& Record() { return *FRecord; }
  // The record's field of that name; an exception when there is none.
  TCustomKVField& Field(const String& name);
  // A control of the form by name; an exception when there is none.
  TWinControl& Control(const String& name);

  // Each field on a line: "Name (caption): display text", the caption as plain text; a field at its
  // default says so.
  String RecordText();
  // The record's values as an object stream (one value format per field), saved atomically.
  void WriteRecordStream(const String& fileName);
  // The same as UTF-8 text, saved atomically.
  void WriteRecordText(const String& fileName);

  // Paints the form with the pop-up lists that are up (the lookup list, the combo box's list) over
  // it, as the screen shows them.
  void Paint(THeadlessDriver& ui, TCairoDevice& page);
  std::string RenderPng(THeadlessDriver& ui);

 private:
  std::unique_ptr<TDataModule> FModule;
  std::unique_ptr<TForm> FForm;
  TKVDBRecord* FRecord = nullptr;
};

// The rule of the Name field: at least two words, each starting with a capital letter (a blank
// text is left to the field's required check). Answers the message of a refusal, empty when the
// text is taken.
String FullNameRefusal(const String& text);

}  // namespace kv
