/*
 * Builds pop-up lookup lists and shows them. Each list is set up fully before PopupOrFree shows
 * it; if Popup throws, the list is deleted and the exception goes on, so a failed pop-up leaves no
 * list behind.
 */
#include "lookups/controls/LookUpPopups.h"

#include "lookups/LookUp.h"
#include "lookups/controls/LookUpList.h"
#include "platform/app/Application.h"
#include "platform/controls/Form.h"

namespace kv {

namespace {

// Shows list, freeing it when it cannot be shown.
void PopupOrFree(TLookUpList* list) {
  try {
    list->Popup();
  } catch (...) {
    delete list;
    throw;
  }
}

}  // namespace

bool ShowLookUpPopup(const TLookUpListRequest& request) {
  if (!request.LookUp) return false;
  auto* list = new TLookUpList(request.Form);
  list->LookUpReturnStr = request.ReturnStr;
  list->OnSetText = request.OnSetText;
  list->SetDisplayStyle(request.DisplayStyle);
  list->SetColumns(request.Columns);
  list->SetShowHint(request.ShowHints);
  // Help requests carry the picture width and item height; other requests give the rectangle the
  // list is placed against.
  if (request.Help) {
    list->SetPictureWidth(request.PictureWidth);
    list->SetItemHeight(request.ItemHeight);
  } else {
    list->SetPopupRect(request.Bounds);
  }
  list->SetLookUp(request.LookUp);
  PopupOrFree(list);
  return true;
}

TLookUpList* ShowBooleanList(TComponent* owner, const std::array<String, 2>& texts, const TSetTextEvent& onSetText) {
  auto* list = new TLookUpList(owner);
  // Owned by the list, so it goes when the list goes.
  auto* lookUp = new TLookUp(list);
  // texts[1] comes first with value 1, then texts[0] with value 0.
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
  PopupOrFree(list);
  return list;
}

}  // namespace kv
