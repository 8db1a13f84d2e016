/*
 * Lets a lookup list take its rows from a lookup. Each query first checks the index against the
 * lookup's count and otherwise uses the base list's answer, so rows past the lookup's items still
 * get the base handling. The list joins the lookup's clients and rebuilds on LookUpChanged; on
 * LookUpDestroying it only drops the reference. Return texts pass through the lookup's
 * OnBeforeLookUpSetText. For a lookup of actions, choosing a row runs its action after the base
 * selection, and the update timer repaints rows whose enabled state changed.
 */
#include "lookups/controls/LookUpList.h"

#include "lookups/ActionsLookUp.h"
#include "lookups/LookUpItem.h"
#include "platform/actions/Actions.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/rtl/NoValue.h"
#include "text/plain/TextParts.h"

#include <memory>

namespace kv {

KV_REGISTER(TLookUpList) { P.Component(u"LookUp", &TLookUpList::FLookUp); }

KV_UNIT_CLASSES(KeepLookUpListClasses, TCustomLookUpList, TLookUpList)

TLookUpList::TLookUpList(TComponent* owner) : TCustomLookUpList(owner) {}

TLookUpList::~TLookUpList() = default;

void TLookUpList::BeforeDestruction() {
  // The list leaves the lookup's clients before the base teardown, so the lookup holds no pointer
  // to it afterwards.
  if (TCustomLookUp* lookUp = FLookUp) lookUp->RemoveClient(this);
  TCustomLookUpList::BeforeDestruction();
}

void TLookUpList::SetLookUp(TCustomLookUp* value) {
  // Setting the same lookup again does nothing, so LastListIndex is not reset and no rebuild
  // happens.
  if (value == FLookUp.Get()) return;
  if (TCustomLookUp* old = FLookUp) old->RemoveClient(this);
  FLookUp = value;
  if (value) {
    value->AddClient(this);
    value->LastListIndex = UNDEFINED_INT;
    FSlimRows = value->SlimRows();
  }
  Rebuild();
  Invalidate();
}

void TLookUpList::LookUpChanged(TCustomLookUp* lookUp) {
  if (lookUp != FLookUp.Get()) return;
  FSlimRows = lookUp->SlimRows();
  Rebuild();
  Invalidate();
}

void TLookUpList::LookUpDestroying(TCustomLookUp* lookUp) {
  // Only the reference is cleared; the list is neither rebuilt nor repainted here.
  if (lookUp == FLookUp.Get()) FLookUp = nullptr;
}

bool TLookUpList::ValidIndex(int32_t index) { return FLookUp && index >= 0 && index < FLookUp->GetCount(); }

bool TLookUpList::GetAddEditItem() { return FLookUp && FLookUp->AddEditItem(); }

int32_t TLookUpList::GetCount() { return FLookUp ? FLookUp->GetCount() : 0; }

TCustomLookUpItem* TLookUpList::GetItem(int32_t index) {
  return ValidIndex(index) ? FLookUp->GetItem(index) : TCustomLookUpList::GetItem(index);
}

String TLookUpList::GetCaption(int32_t index, bool forReturn) {
  TCustomLookUpItem* item = ValidIndex(index) ? FLookUp->GetItem(index) : nullptr;
  if (!item) return TCustomLookUpList::GetCaption(index, forReturn);
  String caption = RemoveAmpersands(item->GetCaption());
  const String& prefix = LookUpCaptionPrefix();
  // The prefix and the last character are stripped only for the return. For example, with the
  // prefix "(" the caption "(new)" becomes "new", and "(" alone becomes empty without a pop_back.
  if (forReturn && !prefix.empty() && caption.starts_with(prefix)) {
    caption.erase(0, prefix.size());
    if (!caption.empty()) caption.pop_back();
  }
  return caption;
}

String TLookUpList::GetHint(int32_t index) {
  TCustomLookUpItem* item = ValidIndex(index) ? FLookUp->GetItem(index) : nullptr;
  return item ? item->GetHint() : TCustomLookUpList::GetHint(index);
}

String TLookUpList::GetIdStr(int32_t index) {
  TCustomLookUpItem* item = ValidIndex(index) ? FLookUp->GetItem(index) : nullptr;
  return item ? item->GetIdStr() : TCustomLookUpList::GetIdStr(index);
}

int32_t TLookUpList::GetId(int32_t index) {
  TCustomLookUpItem* item = ValidIndex(index) ? FLookUp->GetItem(index) : nullptr;
  return item ? item->GetLookUpId() : TCustomLookUpList::GetId(index);
}

TBitmap* TLookUpList::GetGlyph(int32_t index) {
  TCustomLookUpItem* item = ValidIndex(index) ? FLookUp->GetItem(index) : nullptr;
  return item ? item->GetLookUpGlyph() : TCustomLookUpList::GetGlyph(index);
}

TObject* TLookUpList::GetPicture(int32_t index) {
  TCustomLookUpItem* item = ValidIndex(index) ? FLookUp->GetItem(index) : nullptr;
  return item ? item->GetPicture() : TCustomLookUpList::GetPicture(index);
}

bool TLookUpList::IsItemEnabled(int32_t index) {
  TCustomLookUpItem* item = ValidIndex(index) ? FLookUp->GetItem(index) : nullptr;
  return item ? Enabled() && item->GetEnabled() : TCustomLookUpList::IsItemEnabled(index);
}

TLookUpList::TReturnTexts TLookUpList::ReturnTexts(int32_t index, bool forReturn) {
  // The base texts are the starting point; the lookup's handler then gets all three together with
  // the index.
  TReturnTexts t{TCustomLookUpList::GetReturnCaption(index, forReturn), TCustomLookUpList::GetReturnHint(index),
                 TCustomLookUpList::GetReturnIdStr(index)};
  if (TCustomLookUp* lookUp = FLookUp; lookUp && lookUp->OnBeforeLookUpSetText) {
    const TBeforeLookUpSetTextEvent handler = lookUp->OnBeforeLookUpSetText;
    handler(lookUp, index, t.Caption, t.Hint, t.IdStr);
  }
  return t;
}

// Each of these three getters runs ReturnTexts in full, so the handler is called once per getter.
// Hint and IdStr always ask with forReturn true.
String TLookUpList::GetReturnCaption(int32_t index, bool forReturn) { return ReturnTexts(index, forReturn).Caption; }
String TLookUpList::GetReturnHint(int32_t index) { return ReturnTexts(index, true).Hint; }
String TLookUpList::GetReturnIdStr(int32_t index) { return ReturnTexts(index, true).IdStr; }

void TLookUpList::SelectItem(int32_t index) {
  TCustomLookUp* lookUp = FLookUp;
  // The index is noted even when it is out of range or the lookup is not one of actions.
  if (lookUp) lookUp->LastListIndex = index;
  // The action is taken before the choice: the callback may change the lookup.
  TComponentRef<TBasicAction> action;
  // The bounds are checked before ActionLinks is called; a row without a link chooses without
  // running anything.
  if (auto* actions = dynamic_cast<TActionsLookUp*>(lookUp); actions && index >= 0 && index < actions->GetCount())
    if (TActionLink* link = actions->ActionLinks(index)) action = link->Action();
  TCustomLookUpList::SelectItem(index);
  // The action runs only after the base SelectItem has closed the list and called OnSetText, and
  // only if the reference still yields an action.
  if (TBasicAction* chosen = action) chosen->Execute();
}

void TLookUpList::EditLookUpItems() {
  // Everything EditItems needs is taken before the list closes; a temporary lookup the list owns
  // leaves the list, so that it outlives it until EditItems is done.
  const TSetTextEvent callback = OnSetText;
  TComponentRef<TCustomLookUp> lookUp;
  lookUp = FLookUp.Get();
  TComponentRef<TComponent> sender;
  // The owner is passed as sender only when it is a control; otherwise EditItems gets null.
  if (dynamic_cast<TControl*>(Owner())) sender = Owner();
  std::unique_ptr<TCustomLookUp> temporary;
  if (lookUp && lookUp->Owner() == this) {
    RemoveComponent(lookUp);
    temporary.reset(lookUp);
  }
  CloseList();
  // With no lookup, the list still closes but nothing is edited.
  if (lookUp) lookUp->EditItems(sender.Get(), callback);
}

bool TLookUpList::DrawCellBySource(TCanvas& canvas, int32_t index, const TRect& rect, uint32_t state) {
  TCustomLookUp* lookUp = FLookUp;
  // Returning false leaves the cell to the list's own drawing. The lookup draws only when its
  // DrawStyle is ldsLookUpDraw or it has an OnDrawItem.
  if (!lookUp || (lookUp->DrawStyle() != ldsLookUpDraw && !lookUp->OnDrawItem)) return false;
  lookUp->DrawItem(this, &canvas, DisplayStyle(), index, TextMargin(), rect, Alignment(), state,
                   LayoutPictureWidth());
  return true;
}

bool TLookUpList::HasLookUpMeasuring() {
  TCustomLookUp* lookUp = FLookUp;
  // This is the same test DrawCellBySource uses, so a lookup that draws its cells also measures
  // them.
  return lookUp && (lookUp->DrawStyle() == ldsLookUpDraw || lookUp->OnMeasureItem);
}

void TLookUpList::LookUpMeasureItem(TCanvas& canvas, int32_t index, int32_t& textWidth, int32_t& itemHeight,
                                    int32_t& pictureWidth) {
  if (TCustomLookUp* lookUp = FLookUp)
    lookUp->MeasureItem(this, &canvas, DisplayStyle(), index, textWidth, itemHeight, pictureWidth);
}

bool TLookUpList::WantsUpdateTimer() { return dynamic_cast<TActionsLookUp*>(FLookUp.Get()) != nullptr; }

void TLookUpList::UpdateTimerTick() {
  auto* actions = dynamic_cast<TActionsLookUp*>(FLookUp.Get());
  if (!actions) return;
  // For each linked action, GetItem is what refreshes LastEnabled. Only the cells whose state
  // flipped are invalidated, which avoids a full repaint on every tick.
  for (int32_t i = 0; i < actions->GetCount(); ++i) {
    TActionLink* link = actions->ActionLinks(i);
    if (!link) continue;
    const bool before = link->LastEnabled;
    actions->GetItem(i);  // asks the action to update itself and notes its state in the link
    if (link->LastEnabled != before) InvalidateRect(CellRect(i));
  }
}

}  // namespace kv
