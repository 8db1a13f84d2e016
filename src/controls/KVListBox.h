// The framework's list box: items drawn in markup, the selection text option, F1 help from the
// hint, and hints that obey the process-wide hint switch. Lookup and data-aware list boxes derive
// from TKVCustomListBox and draw their items by overriding DrawItem (on ItemCanvas()).
#pragma once

#include "platform/classes/PropertyRegistry.h"
#include "platform/stdctrls/ListBox.h"

namespace kv {

// How a selected item colours its text: lstDefault follows ListSelectionTextDefault(), lstOff
// uses the highlight text colour, lstOn keeps the window text colour on the highlight.
KV_ENUM(TListSelectionText, lstDefault, lstOff, lstOn)

class TKVCustomListBox : public TCustomListBox {
  KV_CLASS(TKVCustomListBox, TCustomListBox)
 public:
  explicit TKVCustomListBox(TComponent* owner);

  TListSelectionText SelectionText() const { return FSelectionText; }
  void SetSelectionText(TListSelectionText value);
  // The option resolved: true when a selected item keeps the window text colour.
  bool SelectionKeepsTextColor() const;

  // Draws one item on ItemCanvas(), whose font and brush the caller has set for the item's state:
  // OnDrawItem when assigned, else the rectangle filled and the item's text in markup, single
  // line, vertically centred, 2 pixels in from the left. Descendants draw their own items here.
  void DrawItem(int index, const TRect& rect, TOwnerDrawState state) override;

 protected:
  // The canvas items are drawn on: the process-wide override when one is set, else the own one.
  TCanvas& ItemCanvas();
  // CN_DRAWITEM: sets font and brush for the item's state, fills an empty list's row, draws the
  // item (an error drawing one item is swallowed, so one bad item does not stop the paint), and
  // marks the focused item.
  void Dispatch(TMessage& message) override;
  // F1 shows the long part of the hint as help (HandleHelpKey) and uses up the key when it did.
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void HintShow(TMessage& message) override;

 private:
  void DrawItemMessage(TDrawItemStruct& item);
  TListSelectionText FSelectionText = lstDefault;
};

// The list box as forms declare it.
class TKVListBox : public TKVCustomListBox {
  KV_CLASS(TKVListBox, TKVCustomListBox)
 public:
  using TKVCustomListBox::TKVCustomListBox;
};

// Declares the platform list box's published properties (those TListBox publishes) for a
// descendant of TCustomListBox, so that a framework list box publishes the same set.
template <class T>
void PublishListBoxProperties(TPublisher<T>& P) {
  P.Enum(u"BorderStyle", &T::BorderStyle, &T::SetBorderStyle).Default(bsSingle);
  P.Integer(u"ItemHeight", &T::ItemHeight, &T::SetItemHeight).Default(16);
  P.Object(u"Items", &T::Items);
  // After Items, so that a stored index finds its item.
  P.Integer(u"ItemIndex", &T::ItemIndex, &T::SetItemIndex).Default(-1);
  P.Boolean(u"Sorted", &T::Sorted, &T::SetSorted).Default(false);
  P.Enum(u"Style", &T::Style, &T::SetStyle).Default(lbStandard);
  P.Event(u"OnDrawItem", &T::OnDrawItem);
  P.Event(u"OnMeasureItem", &T::OnMeasureItem);
}

}  // namespace kv
