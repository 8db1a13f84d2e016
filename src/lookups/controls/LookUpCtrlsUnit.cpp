#include "lookups/controls/LookUpCtrlsUnit.h"

#include "data/BoundControl.h"
#include "lookups/LookUpListHook.h"
#include "lookups/controls/CustomLookUpList.h"
#include "lookups/controls/LookUpPopups.h"
#include "platform/classes/Component.h"

namespace kv {

void KeepLookUpListClasses();
void KeepLookUpComboBoxClasses();
void KeepLookUpListBoxClasses();

namespace {

// The short list of a Boolean field: the field hands its texts in the order they are shown.
void ShowValueList(TKVBoundControl* control, const std::vector<String>& items, const String&,
                   const TSetTextEvent& callback) {
  if (items.size() < 2) return;
  ShowBooleanList(dynamic_cast<TComponent*>(control), {items[1], items[0]}, callback);
}

}  // namespace

void InitializeLookUpCtrlsUnit() {
  KeepLookUpListClasses();
  KeepLookUpComboBoxClasses();
  KeepLookUpListBoxClasses();
  SetLookUpListHook(ShowLookUpPopup);
  SetShowValueListProc(ShowValueList);
}

void FinalizeLookUpCtrlsUnit() {
  SetShowValueListProc(nullptr);
  SetLookUpListHook(nullptr);
  if (TCustomLookUpList* list = TCustomLookUpList::CurrentPopup()) {
    list->CloseList(false);
    delete list;
  }
}

}  // namespace kv
