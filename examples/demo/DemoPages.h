// The demo wizard's pages: each a TF_WizardItem whose controls come from its resource
// (F_DemoPersonPage.kvr and so on, embedded in the program) and name the fields of the data module
// Demo. The pages follow each other in the order of DemoPageTable; each goes back to the one
// before it, the last shows Finish.
#pragma once

#include "shell/FWizardItem.h"

#include <vector>

namespace kv {

class TCustomKVField;
class TKVDBRecord;

// What the wizard shows for a page: its class, its title and the information panel's text (markup).
struct TDemoPageInfo {
  const TMetaClass* Class;
  String Title;
  String Info;
};

// The pages in order; a page's number is its place here.
const std::vector<TDemoPageInfo>& DemoPageTable();
// Keeps the page classes in the program (resources name them); the demo's start-up calls it.
void KeepDemoPageClasses();

// The common steps: the indexes from the page's place in the table, forward as the default button
// while the page's input is complete, Finish on the last page.
class TF_DemoPage : public TF_WizardItem {
  KV_CLASS(TF_DemoPage, TF_WizardItem)
 public:
  using TF_WizardItem::TF_WizardItem;
  void InitPage() override;
  // The page's place in DemoPageTable; -1 when it is not there.
  int32_t PageNumber() const;

 protected:
  // The field a data-aware edit of the page shows; nullptr when there is no such edit.
  TCustomKVField* FieldOf(StringView control) const;
};

// The records of the children, in the module that holds record (Child1, Child2, ...).
std::vector<TKVDBRecord*> DemoChildRecords(TComponent& module);

// Who the person is: the name (required, with its own rule), a city with a default, the age in a
// spin edit, height, weight (a sum may be typed), married, notes. Forward waits for a name.
class TF_DemoPersonPage : public TF_DemoPage {
  KV_CLASS(TF_DemoPersonPage, TF_DemoPage)
 public:
  using TF_DemoPage::TF_DemoPage;
  ~TF_DemoPersonPage() override;
  void InitPage() override;
  bool CanGoNext() override;
};

// Choices: the colour from a lookup with pictures (edit, combo), the country (list), the sex (a
// radio group of the lookup's items), interests (a check box group over one integer), the way to
// contact (radio buttons over three Boolean fields of one group) and a rating (track bar).
class TF_DemoChoicesPage : public TF_DemoPage {
  KV_CLASS(TF_DemoChoicesPage, TF_DemoPage)
 public:
  using TF_DemoPage::TF_DemoPage;
};

// Sections: a tab set and notebook that follow the section field (tabs from its lookup); on the
// work page a line, a group box and a panel bound to the company hide while it is empty.
class TF_DemoSectionsPage : public TF_DemoPage {
  KV_CLASS(TF_DemoSectionsPage, TF_DemoPage)
 public:
  using TF_DemoPage::TF_DemoPage;
};

// Rows: the children, one record each, in a tree list whose columns edit each row's fields.
class TF_DemoRowsPage : public TF_DemoPage {
  KV_CLASS(TF_DemoRowsPage, TF_DemoPage)
 public:
  using TF_DemoPage::TF_DemoPage;
  void InitPage() override;
};

// The summary: the record filled into a rich-text template (the work block only with a company);
// Print writes it to the PDF file the application chose (SetDemoPdfFile).
class TF_DemoSummaryPage : public TF_DemoPage {
  KV_CLASS(TF_DemoSummaryPage, TF_DemoPage)
 public:
  using TF_DemoPage::TF_DemoPage;
  void InitPage() override;
  // Prints the summary with margins of 20 and 15 mm; answers the pages printed.
  int Print();
};

// The PDF file the summary prints to (empty: the printer's own).
const String& DemoPdfFile();
void SetDemoPdfFile(const String& fileName);

}  // namespace kv
