// The tab strip's state: properties, the selection procedure and what the tab list tells it.
#include "controls/KVTabSet.h"

#include "controls/ControlOptions.h"
#include "controls/KVNotebook.h"
#include "platform/app/Application.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/classes/UpdateGuard.h"
#include "platform/controls/FontProps.h"
#include "platform/stdctrls/Pages.h"

#include <algorithm>

namespace kv {

// ParentFont is published with the default false, the value the constructor itself sets.
KV_REGISTER(TCustomKVTabSet0) {
  P.Boolean(u"ParentFont", &TCustomKVTabSet0::ParentFont, &TCustomKVTabSet0::SetParentFont).Default(false);
}

KV_UNIT_CLASSES(KeepKVTabSetClasses, TCustomKVTabSet0)

TCustomKVTabSet0::TCustomKVTabSet0(TComponent* owner) : TCustomControl(owner), FTabs(std::make_unique<TTabs>(this)) {
  // csOpaque together with the background that Paint draws itself lets the strip cover its whole
  // client area.
  FControlStyle = {csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks};
  // During construction this call reaches this class's SetBounds; FTabs already exists, so a real
  // size change marks the layout stale and calls FitAfterResize.
  SetBounds(Left(), Top(), 185, 21);
  // The strip keeps its own font whatever the parent's.
  SetParentFont(false);
  Font().SetName(u"MS Sans Serif");
  Font().SetSize(8);
}

TCustomKVTabSet0::~TCustomKVTabSet0() = default;

void TCustomKVTabSet0::SetTabs(TTabs* value) {
  // A null list, or the strip's own list, leaves the tabs and the selection as they are.
  if (!value || value == FTabs.get()) return;
  {
    TUpdateGuard guard(*FTabs);
    FTabs->Clear();
    for (int i = 0, n = value->Count(); i < n; ++i) FTabs->Add(value->Get(i));
  }
  // Reset first so that SelectTab(0) is not skipped by its "already selected" test when position 0
  // was selected before.
  FSelected = -1;
  if (FTabs->Count() > 0) SelectTab(0);
  LayoutChanged();
}

// With tabs whose Ids are {5, -1} this returns 5 when position 0 is selected and 1 when position 1
// is selected.
int TCustomKVTabSet0::TabIndex() const {
  if (FSelected < 0 || FSelected >= FTabs->Count()) return -1;
  const int32_t id = FTabs->Tab(FSelected)->Id;
  return id < 0 ? FSelected : id;
}

void TCustomKVTabSet0::SetTabIndex(int value) {
  if (value < 0) {
    // No tab selected: nothing is asked and nothing fires.
    if (FSelected == -1) return;
    FSelected = -1;
    Invalidate();
    return;
  }
  // The value is looked up as an Id first. With Ids {3, 0, 1}, SetTabIndex(0) selects position 1.
  // When no tab has Id 7, SetTabIndex(7) passes 7 as a position, which SelectTab clamps to the
  // last tab.
  const int pos = FTabs->IndexOfId(value);
  SelectTab(pos >= 0 ? pos : value);
}

void TCustomKVTabSet0::SelectTab(int p) {
  // Cleared before any early return, so a veto, a redirect or a failure leaves ChangedByUser
  // false; only a completed change sets it.
  FChangedByUser = false;
  const int count = FTabs->Count();
  if (p == FSelected || count == 0) return;
  p = std::clamp(p, 0, count - 1);
  auto usable = [&](int i) { return FTabs->Tab(i)->Visible && FTabs->Tab(i)->Enabled(); };
  if (!usable(p)) {
    if (count == 1) return;
    int found = -1;
    auto search = [&](int step) {
      for (int i = p + step; found < 0 && i >= 0 && i < count; i += step)
        if (usable(i)) found = i;
    };
    // The search runs towards the end first, and towards the start only at the last position. With
    // 5 tabs and p = 2 unusable, it tries 3 and 4, then 1 and 0. With p = 4 it tries 3, 2, 1 and 0
    // only.
    const int first = p == count - 1 ? -1 : 1;
    search(first);
    if (found < 0) search(-first);
    if (found < 0 || found == FSelected) return;
    p = found;
  }
  const int previous = FSelected;
  // Captured before any handler runs, so the catch-all branch can put the notebook back on the
  // page it showed.
  const int previousPage = [&] {
    auto* book = dynamic_cast<TNotebook*>(FLinkedControl.Get());
    return book ? book->PageIndex() : -1;
  }();
  auto idOf = [&](int i) {
    const int32_t id = FTabs->Tab(i)->Id;
    return id < 0 ? i : id;
  };
  try {
    // A disabled strip never asks OnBeforeChange. FSelected is set before OnChange, so the
    // handlers already see the new SelectedPos. Click comes last, after FChangedByUser is set.
    bool allow = Enabled() && usable(p);
    if (allow && OnBeforeChange) FireEvent(OnBeforeChange, this, idOf(p), allow);
    if (!allow) return;
    FSelected = p;
    const int id = idOf(p);
    FireEvent(OnChange, this, id);
    ShowLinkedPage(id);
    AfterSelection();
    TabChanged(id);
    FChangedByUser = true;
    Click();
  } catch (const ESetTabError& e) {
    // A handler can redirect the selection by throwing ESetTabError. Only the position, the page
    // and the scroll follow it: OnChange and Click do not fire and ChangedByUser stays false.
    if (e.TabPos >= 0 && e.TabPos < FTabs->Count()) {
      FSelected = e.TabPos;
      ShowLinkedPage(idOf(e.TabPos));
      AfterSelection();
    }
  } catch (...) {
    // The previous tab and page come back; the error is still reported, not lost.
    FSelected = previous < FTabs->Count() ? previous : -1;
    if (auto* book = dynamic_cast<TNotebook*>(FLinkedControl.Get()); book && previousPage >= 0)
      book->SetPageIndex(previousPage);
    Application.HandleException(this);
  }
  // Reached after success or after either catch; a veto or an unchanged search result returns
  // earlier without a repaint.
  Invalidate();
}

void TCustomKVTabSet0::ShowLinkedPage(int id) {
  if (auto* book = dynamic_cast<TNotebook*>(FLinkedControl.Get())) book->SetPageIndex(id);
}

void TCustomKVTabSet0::TabInserted(int position) {
  // Inserting at or before the selected tab shifts it: with position 2 selected, an insert at 1
  // makes it 3, while an insert at 3 leaves it at 2.
  if (FSelected >= position && FSelected >= 0) ++FSelected;
}

void TCustomKVTabSet0::TabDeleted(int position, bool wasSelected, bool moving) {
  if (position < 0 || FTabs->Count() == 0) {
    // Cleared, or the last tab went: nothing stays selected.
    FSelected = -1;
    FFirstShown = 0;
    if (wasSelected && !moving) Click();
    return;
  }
  if (moving) {
    // A moved selected tab is left unselected here; MoveTabByUser selects it again at its target.
    if (wasSelected) FSelected = -1;
    else if (FSelected > position) --FSelected;
    return;
  }
  // Keeps the first shown position inside the shortened list.
  if (FFirstShown >= FTabs->Count()) FFirstShown = FTabs->Count() - 1;
  if (wasSelected) {
    // Reset so that SelectTab is not skipped. Deleting the selected last of 4 tabs selects
    // position 2, the new last tab.
    FSelected = -1;
    SelectTab(std::min(position, FTabs->Count() - 1));
    Click();
  } else if (FSelected > position) {
    --FSelected;
  }
}

void TCustomKVTabSet0::TabsChanged() { LayoutChanged(); }

void TCustomKVTabSet0::LayoutChanged() {
  FLayoutValid = false;
  FWidthsValid = false;
  Invalidate();
}

void TCustomKVTabSet0::ShownChanged() {
  FLayoutValid = false;
  Invalidate();
}

void TCustomKVTabSet0::Loaded() {
  TCustomControl::Loaded();
  // The hint as loaded from the resource is kept in FOwnHint.
  FOwnHint = Hint();
  FOwnHintSaved = true;
  LayoutChanged();
}

void TCustomKVTabSet0::SetBounds(int left, int top, int width, int height) {
  // Only a change of size drops the layout; moving the strip keeps it.
  const bool resized = width != Width() || height != Height();
  TCustomControl::SetBounds(left, top, width, height);
  if (!resized || !FTabs) return;
  FLayoutValid = false;  // the widths stay
  FitAfterResize();
}

void TCustomKVTabSet0::FontChanged() {
  TCustomControl::FontChanged();
  LayoutChanged();
}

void TCustomKVTabSet0::EnabledChanged() {
  TCustomControl::EnabledChanged();
  LayoutChanged();
}

void TCustomKVTabSet0::HintShow(TMessage& m) {
  // When RefuseHintWhileSwitchedOff takes the message, the base hint handling does not run.
  if (RefuseHintWhileSwitchedOff(m)) return;
  TCustomControl::HintShow(m);
}

// Properties: each stores, drops the cached layout and repaints.

void TCustomKVTabSet0::SetStartMargin(int value) {
  FStartMargin = value;
  LayoutChanged();
}

void TCustomKVTabSet0::SetMargin(int value) {
  // With tsStandard every value becomes 9. With tsEnhanced, 0 becomes 1 and then 4. With tsFlat, 3
  // stays 3.
  value = std::max(value, 1);
  if (FStyle == tsStandard) value = 9;
  if (FStyle == tsEnhanced) value = std::max(value, 4);
  FMargin = value;
  LayoutChanged();
}

void TCustomKVTabSet0::SetSelectedColor(TColor value) {
  FSelectedColor = value;
  LayoutChanged();
}

void TCustomKVTabSet0::SetUnselectedColor(TColor value) {
  FUnselectedColor = value;
  LayoutChanged();
}

void TCustomKVTabSet0::SetBackgroundColor(TColor value) {
  FBackgroundColor = value;
  LayoutChanged();
}

void TCustomKVTabSet0::SetDitherBackground(bool value) {
  FDitherBackground = value;
  LayoutChanged();
}

void TCustomKVTabSet0::SetAutoScroll(bool value) {
  FAutoScroll = value;
  LayoutChanged();
}

void TCustomKVTabSet0::SetStyle(TTabStyle value) {
  FStyle = value;
  switch (value) {
    case tsStandard:
      FFrameColor = clWindowFrame;
      FShadowColor = clWindowFrame;
      // Margins are only raised here, never lowered: going from tsStandard to tsFlat keeps 9.
      FMargin = 9;
      break;
    case tsEnhanced:
      FFrameColor = clWindowFrame;
      FShadowColor = clBtnShadow;
      FMargin = std::max(FMargin, 4);
      break;
    case tsFlat:
      FFrameColor = clBtnShadow;
      FShadowColor = clBtnShadow;
      FMargin = std::max(FMargin, 1);
      break;
  }
  LayoutChanged();
}

void TCustomKVTabSet0::SetPaintStyle(TPaintStyle value) {
  FPaintStyle = value;
  LayoutChanged();
}

void TCustomKVTabSet0::SetTabHeight(int value) {
  FTabHeight = value;
  LayoutChanged();
}

void TCustomKVTabSet0::SetImages(TCustomImageList* value) {
  FImages = value;
  LayoutChanged();
}

void TCustomKVTabSet0::SetNumGlyphs(int value) {
  FNumGlyphs = std::max(value, 1);
  LayoutChanged();
}

void TCustomKVTabSet0::SetGlyphHMargin(int value) {
  FGlyphHMargin = std::max(value, 0);
  LayoutChanged();
}

void TCustomKVTabSet0::SetPicturesCat(TComponent* value) {
  FPicturesCat = value;
  LayoutChanged();
}

void TCustomKVTabSet0::SetPictureWidth(int value) {
  FPictureWidth = std::max(value, 0);
  LayoutChanged();
}

void TCustomKVTabSet0::SetLinkedControl(TControl* value) {
  // The strip cannot link to itself. A newly linked notebook shows the page of the selected tab's
  // Id at once.
  FLinkedControl = value == this ? nullptr : value;
  if (FSelected >= 0) ShowLinkedPage(TabIndex());
}

}  // namespace kv
