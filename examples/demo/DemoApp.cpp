/*
 * Builds the demo application from one data module and a wizard. The constructor registers the
 * resource files when given a folder, binds the name check before reading the module, finds the
 * record Card and links Company to Employer. It then builds the information panel's labels and
 * hooks the wizard's page and info events. ShowInfo rewrites those labels for the page shown.
 * FindField, Control and Records search the person's record and the children's, and the writers
 * save those records. The destructor closes any popped-up lookup list before freeing the wizard
 * and then the module.
 */
#include "DemoApp.h"

#include "DemoPages.h"

#include "controls/KVControls.h"
#include "lookups/controls/CustomLookUpList.h"
#include "platform/io/AtomicSave.h"
#include "platform/resources/ComponentResource.h"
#include "platform/resources/ResourceRegistry.h"
#include "platform/stdctrls/Panels.h"

#include <deque>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace kv {

namespace {

// Registers the file dir/name.kvr as the resource name; its bytes stay for the program's life.
void RegisterResourceFile(const String& dir, const String& name) {
  // A deque keeps each stored string where it is while more are added, so the pointers handed to
  // RegisterResource stay valid for the program's life.
  static std::deque<std::string> kept;
  const std::string path = StringToUtf8(dir + u"/" + name + u".kvr");
  std::ifstream in(path, std::ios::binary);
  // A missing file throws out of the constructor, so no application is built.
  if (!in) throw std::runtime_error("cannot read " + path);
  std::stringstream bytes;
  bytes << in.rdbuf();
  kept.push_back(bytes.str());
  RegisterResource(name, kept.back().data(), kept.back().size());
}

}  // namespace

TDemoApp::TDemoApp(const String& dir) : FModule(std::make_unique<TDataModule>()) {
  KeepDemoPageClasses();
  if (!dir.empty()) {
    RegisterResourceFile(dir, u"Demo");
    // Each page's resource is named by its class name without the leading letter, for example
    // TF_DemoPersonPage gives F_DemoPersonPage.kvr.
    for (const TDemoPageInfo& page : DemoPageTable()) RegisterResourceFile(dir, page.Class->ClassName().substr(1));
  }
  // The name rule is bound by name: the module's resource says OnCheckText = CheckFullName.
  FModule->RegisterHandler(u"CheckFullName", FullNameCheck());
  ReadComponentResourceNamed(*FModule, u"Demo");
  // Reading the resource creates the module's components, so Card can only be found after it; a
  // missing or non-record Card throws.
  FRecord = dynamic_cast<TKVDBRecord*>(FModule->FindComponent(u"Card"));
  if (!FRecord) throw std::runtime_error("the module Demo has no record Card");
  // The employer follows the company; the work page's containers are bound to it and hide while it
  // is empty (the company's own edit must stay to be typed into).
  if (TCustomKVField* company = FRecord->FieldByName(u"Company"))
    if (TCustomKVField* employer = FRecord->FieldByName(u"Employer"))
      company->OnChange = [employer](TCustomKVField* sender) { employer->SetText(sender->GetText()); };

  FWizard = CreateWizard();
  FWizard->SetCaption(u"A person, step by step");
  // The information panel: the steps, then what the page asks for.
  TPanel& info = FWizard->P_Info();
  // Labels go down 22 apart from 12: with the five pages of DemoPageTable they sit at 12, 34, 56,
  // 78 and 100, top ends at 122, and the page text starts at 134.
  int top = 12;
  for (size_t i = 0; i < DemoPageTable().size(); ++i, top += 22) {
    // The wizard owns each label and frees it; FInfoSteps keeps only the pointers.
    auto* step = new TKVLabel(FWizard.get());
    step->SetParent(&info);
    step->SetBounds(12, top, info.ClientWidth() - 24, 20);
    FInfoSteps.push_back(step);
  }
  FInfoText = new TKVLabel(FWizard.get());
  FInfoText->SetParent(&info);
  FInfoText->SetBounds(12, top + 12, info.ClientWidth() - 24, 300);
  FInfoText->SetWordWrap(true);

  // Page numbers outside the table are ignored, so nothing is shown for them.
  FWizard->OnChangeForm = [this](TObject*, int32_t page) {
    const auto& table = DemoPageTable();
    if (page >= 0 && page < int32_t(table.size())) FWizard->ShowPage(*table[size_t(page)].Class);
  };
  FWizard->OnChangeInfoField = [this](TObject*, int32_t page) { ShowInfo(page); };
  FWizard->ShowPage(*DemoPageTable().front().Class);
}

TDemoApp::~TDemoApp() {
  // A lookup list still popped up is closed while the wizard and module it was opened over still
  // exist.
  if (TCustomLookUpList* list = TCustomLookUpList::CurrentPopup()) list->CloseList(false);
  // The wizard goes first, so its data-aware controls are gone before the module's fields they
  // show.
  FWizard.reset();
  FModule.reset();
}

String TDemoApp::InfoSteps() const {
  String steps;
  for (const TKVLabel* step : FInfoSteps) steps += step->Caption() + u"\n";
  return steps;
}
const String& TDemoApp::InfoText() const { return FInfoText->Caption(); }

void TDemoApp::ShowInfo(int32_t page) {
  const auto& table = DemoPageTable();
  for (size_t i = 0; i < table.size() && i < FInfoSteps.size(); ++i) {
    const String line = IntToStr(int(i) + 1) + u". " + table[i].Title;
    // Only the current step is wrapped in markup: for page 1 it reads "!B2. Choices  >!b". With
    // page -1 no step is bold.
    FInfoSteps[i]->SetCaption(int32_t(i) == page ? u"!B" + line + u"  >!b" : line);
  }
  // A page outside the table empties the text.
  FInfoText->SetCaption(page >= 0 && page < int32_t(table.size()) ? table[size_t(page)].Info : String());
}

TCustomKVField* TDemoApp::FindField(const String& name) {
  // The person's record is searched before the children's, so a name in both resolves to Card's
  // field.
  for (TKVDBRecord* record : Records())
    if (TCustomKVField* field = record->FieldByName(name)) return field;
  return nullptr;
}

TWinControl& TDemoApp::Control(const String& name) {
  TComponent* found = nullptr;
  // The current page is searched before the wizard itself; finding neither, or a component that is
  // no TWinControl, throws.
  if (TF_WizardItem* page = FWizard->CurrentPage()) found = page->FindComponent(name);
  if (!found) found = FWizard->FindComponent(name);
  auto* control = dynamic_cast<TWinControl*>(found);
  if (!control) throw std::runtime_error("no control " + StringToUtf8(name) + " on the page or the wizard");
  return *control;
}

void TDemoApp::Paint(THeadlessDriver& ui, TCairoDevice& page) { PaintWithPopups(ui, *FWizard, page); }

std::vector<TKVDBRecord*> TDemoApp::Records() {
  std::vector<TKVDBRecord*> records{FRecord};
  for (TKVDBRecord* child : DemoChildRecords(*FModule)) records.push_back(child);
  return records;
}

String TDemoApp::RecordsText() {
  String text;
  for (TKVDBRecord* record : Records()) text += RecordText(*record);
  return text;
}

void TDemoApp::WriteRecordText(const String& fileName) { SaveFileAtomically(fileName, StringToUtf8(RecordsText())); }

void TDemoApp::WriteRecordStream(const String& fileName) { kv::WriteRecordStream(Records(), fileName); }

}  // namespace kv
