// The demo application: the data module Demo (a person's record over every field type, lookups
// with pictures) and a wizard whose pages (DemoPages.h) show it. The application maps page numbers
// to page classes (OnChangeForm) and keeps the information panel on the page shown
// (OnChangeInfoField). The program, its tests and the input fuzzer share it.
#pragma once

#include "PersonDemo.h"

#include "shell/FWizard.h"

#include <memory>
#include <vector>

namespace kv {

class TKVLabel;

class TDemoApp : public TScriptStage {
 public:
  // dir: the folder holding Demo.kvr and the pages' F_Demo*Page.kvr, read and registered as the
  // program's resources; empty: the resources embedded in the program (kv_embed_resources). The
  // wizard shows its first page.
  explicit TDemoApp(const String& dir = {});
  ~TDemoApp() override;
  TDemoApp(const TDemoApp&) = delete;
  TDemoApp& operator=(const TDemoApp&) = delete;

  TDataModule& Module() { return *FModule; }
  TF_Wizard& Wizard() { return *FWizard; }
  TKVDBRecord& Record() { return *FRecord; }
  // The information panel's texts: the steps, one a line (the current one in bold), and the page's
  // text.
  String InfoSteps() const;
  const String& InfoText() const;

  TForm& Form() override { return *FWizard; }
  // A field of any of the records, by name.
  TCustomKVField* FindField(const String& name) override;
  // A control of the current page or of the wizard, by name.
  TWinControl& Control(const String& name) override;
  void Paint(THeadlessDriver& ui, TCairoDevice& page) override;

  // The person's record, then the children's.
  std::vector<TKVDBRecord*> Records();
  // Each record's RecordText, in that order.
  String RecordsText();
  // The records as text (RecordsText) and as one object stream, saved atomically.
  void WriteRecordText(const String& fileName);
  void WriteRecordStream(const String& fileName);

 private:
  void ShowInfo(int32_t page);
  std::unique_ptr<TDataModule> FModule;
  std::unique_ptr<TF_Wizard> FWizard;
  TKVDBRecord* FRecord = nullptr;
  std::vector<TKVLabel*> FInfoSteps;  // one a step; owned by the wizard
  TKVLabel* FInfoText = nullptr;      // owned by the wizard
};

}  // namespace kv
