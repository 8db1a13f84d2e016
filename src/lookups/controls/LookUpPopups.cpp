#include "lookups/controls/LookUpPopups.h"

#include "lookups/LookUp.h"
#include "lookups/controls/LookUpList.h"
#include "platform/app/Application.h"
#include "platform/controls/Form.h"

#include <memory>

namespace kv {

bool ShowLookUpPopup(const TLookUpListRequest& request) {
  if (!request.LookUp) return false;
  // Freed here until it is shown: a failure on the way leaves no list behind.
  auto list = std::make_unique<TLookUpList>(request.Form);
  list->LookUpReturnStr = request.ReturnStr;
  list->OnSetText = request.OnSetText;
  list->SetDisplayStyle(request.DisplayStyle);
  list->SetColumns(request.Columns);
  list->SetShowHint(request.ShowHints);
  if (request.Help) {
    list->SetPictureWidth(request.PictureWidth);
    list->SetItemHeight(request.ItemHeight);
  } else {
    list->SetPopupRect(request.Bounds);
  }
  list->SetLookUp(request.LookUp);
  list->Popup();
  list.release();
  return true;
}

TLookUpList* ShowBooleanList(TComponent* owner, const std::array<String, 2>& texts, const TSetTextEvent& onSetText) {
  auto list = std::make_unique<TLookUpList>(owner);
  auto* lookUp = new TLookUp(list.get());
  lookUp->AddItem(texts[1], String(), String(), 1);
  lookUp->AddItem(texts[0], String(), String(), 0);
  list->SetDisplayStyle(dsCaption);
  list->OnSetText = onSetText;
  list->SetLookUp(lookUp);
  TWinControl* parent = dynamic_cast<TWinControl*>(owner);
  if (!parent)
    if (auto* control = dynamic_cast<TControl*>(owner)) parent = control->Parent();
  if (!parent) parent = Application.MainForm();
  list->SetPopupParent(parent);
  list->Popup();
  return list.release();
}

}  // namespace kv
