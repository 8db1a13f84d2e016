/*
 * Keeps a linked tab set in step when a page is shown: a page found in PageList selects the tab
 * and page of the same index; without a tab set, or for a page not in the list, the platform
 * decides.
 */
#include "controls/KVNotebook.h"

#include "platform/classes/PropertyRegistry.h"

#include <algorithm>

namespace kv {

KV_REGISTER(TKVNotebook) { P.Component(u"KVTabSet", &TKVNotebook::FKVTabSet); }

KV_UNIT_CLASSES(KeepKVNotebookClasses, TKVNotebook)

bool TKVNotebook::ShowChildPage(TControl* page) {
  if (!FKVTabSet) return TNotebook::ShowChildPage(page);
  const auto pages = PageList();
  const auto it = std::find(pages.begin(), pages.end(), page);
  if (it == pages.end()) return TNotebook::ShowChildPage(page);
  const int index = int(it - pages.begin());
  FKVTabSet->SetTabIndex(index);
  SetPageIndex(index);
  return true;
}

}  // namespace kv
