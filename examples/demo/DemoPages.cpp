/*
 * Registers the demo's page classes and gives them their common wizard steps. Each page finds its
 * place in DemoPageTable by its class, and that place sets the back and next indexes and the
 * Finish button. The person page ties Next to its name field's OnChange and detaches it in its
 * destructor. The rows page adds a row for each child record of the module. The summary page keeps
 * or removes the Work block by the company and prints to the file set through SetDemoPdfFile.
 */
#include "DemoPages.h"

#include "data/KVDB.h"
#include "dbcontrols/KVDBControls.h"
#include "controls/KVDBRichEdit.h"
#include "controls/KVcxTreeList.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/device/Printer.h"
#include "platform/stdctrls/Buttons.h"

namespace kv {

KV_REGISTER(TF_DemoPage) {}
KV_REGISTER(TF_DemoPersonPage) {}
KV_REGISTER(TF_DemoChoicesPage) {}
KV_REGISTER(TF_DemoSectionsPage) {}
KV_REGISTER(TF_DemoRowsPage) {}
KV_REGISTER(TF_DemoSummaryPage) {}

KV_UNIT_CLASSES(KeepDemoPageClasses, TF_DemoPage, TF_DemoPersonPage, TF_DemoChoicesPage, TF_DemoSectionsPage,
                TF_DemoRowsPage, TF_DemoSummaryPage)

namespace {
// A function-local static holds the name shared by DemoPdfFile and SetDemoPdfFile; it stays empty
// until set.
String& PdfFile() {
  static String file;
  return file;
}
}  // namespace

const String& DemoPdfFile() { return PdfFile(); }
void SetDemoPdfFile(const String& fileName) { PdfFile() = fileName; }

const std::vector<TDemoPageInfo>& DemoPageTable() {
  // The table is built once, on the first call, and its order is the order of the pages.
  static const std::vector<TDemoPageInfo> table = {
      {&TF_DemoPersonPage::StaticClass(), u"Person",
       u"Who the person is. The !Bname!b is required and must be two words with capitals; the "
       u"city keeps its !Idefault!i until you type one; the age has a spin button and must stay within its "
       u"limits; a weight may be typed as a sum. Hover over a box for its hint."},
      {&TF_DemoChoicesPage::StaticClass(), u"Choices",
       u"Values chosen from lookups and groups: the favourite colour with its picture, in an edit with "
       u"a pull-down and in a combo box; the country in a list; the sex in a radio group of the lookup; "
       u"interests as check boxes over one number; the way to contact by radio buttons over three "
       u"fields; a rating on a track bar."},
      {&TF_DemoSectionsPage::StaticClass(), u"Sections",
       u"Where the person belongs: the tabs follow the !Bsection!b field and show its page. On the work "
       u"page the line, the box and the panel bound to the company hide while it is empty."},
      {&TF_DemoRowsPage::StaticClass(), u"Rows",
       u"The children, each a record of its own, as rows of a tree list: the columns edit the fields of "
       u"the row's record (a spin editor for the age, a check box for school, a list for the colour)."},
      {&TF_DemoSummaryPage::StaticClass(), u"Summary",
       u"The record filled into a template: tags name the fields, the work paragraph shows only with a "
       u"company. !BPrint!b writes it to a PDF file. Finish keeps the record; Cancel drops it."},
  };
  return table;
}

int32_t TF_DemoPage::PageNumber() const {
  const auto& table = DemoPageTable();
  // Only the exact class matches, so a page whose class is not listed gets -1.
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i].Class == &ClassType()) return int32_t(i);
  return -1;
}

TCustomKVField* TF_DemoPage::FieldOf(StringView control) const {
  auto* edit = dynamic_cast<TKVDBEdit*>(FindComponent(control));
  return edit ? dynamic_cast<TCustomKVField*>(edit->KVField()) : nullptr;
}

void TF_DemoPage::InitPage() {
  TF_WizardItem::InitPage();
  const int32_t n = PageNumber();
  const int32_t last = int32_t(DemoPageTable().size()) - 1;
  // With five pages last is 4: page 0 gets back -1 and next 1, page 4 gets back 3 and next -1. An
  // unlisted page (-1) gets -1 for both because n >= 0 fails.
  BackPageIndex = n > 0 ? n - 1 : -1;
  NextPageIndex = n >= 0 && n < last ? n + 1 : -1;
  SetNextIsDefault(true);
  SetFinishVisible(n == last);
  // Next is enabled only before the last page and only while the page's CanGoNext allows it.
  SetNextEnabled(n < last && CanGoNext());
}

TF_DemoPersonPage::~TF_DemoPersonPage() {
  // The handler captures this while the field lives in the module beyond the page, so it is
  // cleared when the page goes.
  if (TCustomKVField* name = FieldOf(u"NameEdit")) name->OnChange = nullptr;
}

void TF_DemoPersonPage::InitPage() {
  TF_DemoPage::InitPage();
  // Forward follows the name: enabled once it holds one.
  if (TCustomKVField* name = FieldOf(u"NameEdit"))
    name->OnChange = [this](TCustomKVField*) { SetNextEnabled(CanGoNext()); };
}

bool TF_DemoPersonPage::CanGoNext() {
  TCustomKVField* name = FieldOf(u"NameEdit");
  // A name of only spaces counts as empty and keeps Forward disabled.
  return name && !Trim(name->GetDisplayText()).empty();
}

}  // namespace kv

namespace kv {

void TF_DemoSummaryPage::InitPage() {
  TF_DemoPage::InitPage();
  if (auto* summary = dynamic_cast<TKVDBRichEdit*>(FindComponent(u"Summary"))) {
    TCustomKVDBRecord* record = summary->KVDBRecord();
    TCustomKVField* company = record ? record->FieldByName(u"Company") : nullptr;
    // A blank or whitespace-only company, or no Company field, removes the Work block.
    if (company && !Trim(company->GetDisplayText()).empty())
      summary->KeepBlock(u"Work");
    else
      summary->RemoveBlock(u"Work");
  }
  if (auto* print = dynamic_cast<TButton*>(FindComponent(u"PrintButton")))
    print->OnClick = [this](TObject*) { Print(); };
}

int TF_DemoSummaryPage::Print() {
  auto* summary = dynamic_cast<TKVDBRichEdit*>(FindComponent(u"Summary"));
  // With no Summary control nothing is printed and 0 pages are answered.
  if (!summary) return 0;
  // An empty file name leaves the printer's own file name unchanged.
  if (!DemoPdfFile().empty()) Printer().FileName = DemoPdfFile();
  return summary->PrintWithMargins(u"Summary", 20, 15, 20, 15);
}

}  // namespace kv

namespace kv {

std::vector<TKVDBRecord*> DemoChildRecords(TComponent& module) {
  std::vector<TKVDBRecord*> records;
  // Counting starts at Child1 and stops at the first missing number, so Child1, Child2 and Child4
  // give only the first two records.
  for (int i = 1;; ++i) {
    auto* record = dynamic_cast<TKVDBRecord*>(module.FindComponent(u"Child" + IntToStr(i)));
    if (!record) break;
    records.push_back(record);
  }
  return records;
}

void TF_DemoRowsPage::InitPage() {
  TF_DemoPage::InitPage();
  auto* rows = dynamic_cast<TKVDBcxTreeList*>(FindComponent(u"Rows"));
  TCustomKVDBRecord* first = rows ? rows->KVDBRecord() : nullptr;
  // The children are looked up in the component that owns the tree list's record; with no tree
  // list or no record the page adds no rows.
  TComponent* module = first ? first->Owner() : nullptr;
  if (!module) return;
  for (TKVDBRecord* record : DemoChildRecords(*module)) rows->AddRecordRow(record);
}

}  // namespace kv
