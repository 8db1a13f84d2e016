// The framework's combo box: items drawn in markup, a read-only state that also disables the box,
// three border styles, F1 help from the hint, and hints that obey the process-wide hint switch.
// Lookup and data-aware combo boxes derive from TKVCustomComboBox and draw their items by
// overriding DrawItem (on ItemCanvas()); they publish ReadOnly and BorderStyle themselves.
#pragma once

#include "platform/classes/PropertyRegistry.h"
#include "platform/stdctrls/ComboBox.h"

namespace kv {

// The frame of a framework combo box: none, the sunken edge, or a flat one-pixel line.
enum class TKVBorderStyle : uint8_t { bsNone, bsSingle, bsFlat };
// The names of TKVBorderStyle (found by the property registry through EnumInfoOf).
const TEnumInfo& KvEnumInfo(TKVBorderStyle);

class TKVCustomComboBox : public TCustomComboBox {
  KV_CLASS(TKVCustomComboBox, TCustomComboBox)
 public:
  explicit TKVCustomComboBox(TComponent* owner);

  // Setting ReadOnly also disables the box; clearing it leaves Enabled as it is. The window is
  // made anew either way.
  bool ReadOnly() const { return TCustomComboBox::ReadOnly(); }
  virtual void SetReadOnly(bool value);
  TKVBorderStyle BorderStyle() const { return FBorderStyle; }
  virtual void SetBorderStyle(TKVBorderStyle value);
  // Whether F1 shows the long part of the hint as help (on by default).
  bool F1Help() const { return FF1Help; }
  void SetF1Help(bool value) { FF1Help = value; }
  // Set by every change of the text (the user's or the program's); cleared only by the program.
  bool ChangedFlag() const { return FChanged; }
  void SetChangedFlag(bool value) { FChanged = value; }
  // A count of 0 or less read from a resource becomes 8 when loading ends.
  void SetDropDownCount(int value);

  // Draws one item on ItemCanvas(): OnDrawItem when assigned, else the rectangle filled in the
  // state's colours and the item's text in markup 2 pixels right of the left edge, at the top.
  void DrawItem(int index, const TRect& rect, TOwnerDrawState state) override;

  void Loaded() override;

 protected:
  // The canvas items are drawn on: the process-wide override when one is set, else the own one.
  TCanvas& ItemCanvas();
  void Change() override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void HintShow(TMessage& message) override;
  void NCPaint(TCanvas& canvas) override;

 private:
  bool FChanged = false;
  TKVBorderStyle FBorderStyle = TKVBorderStyle::bsSingle;
  bool FF1Help = true;
  bool FLoadedNoRows = false;  // a count of 0 or less was read while loading
};

// The combo box as forms declare it.
class TKVComboBox : public TKVCustomComboBox {
  KV_CLASS(TKVComboBox, TKVCustomComboBox)
 public:
  using TKVCustomComboBox::TKVCustomComboBox;
};

// Declares the platform combo box's published properties (those TComboBox publishes) for a
// descendant of TKVCustomComboBox, DropDownCount through the framework's setter.
template <class T>
void PublishComboBoxProperties(TPublisher<T>& P) {
  P.Enum(u"CharCase", &T::CharCase, &T::SetCharCase).Default(ecNormal);
  P.Integer(u"DropDownCount", &T::DropDownCount, &T::SetDropDownCount).Default(8);
  P.Integer(u"ItemHeight", &T::ItemHeight, &T::SetItemHeight).Default(16);
  P.Object(u"Items", &T::Items);
  P.Integer(u"ItemIndex", &T::ItemIndex, &T::SetItemIndex).Default(-1);
  P.Integer(u"MaxLength", &T::MaxLength, &T::SetMaxLength).Default(0);
  P.Boolean(u"Sorted", &T::Sorted, &T::SetSorted).Default(false);
  P.Enum(u"Style", &T::Style, &T::SetStyle).Default(csDropDown);
  // The text of a list-only box comes from its item; an editable one keeps its own.
  P.String(u"Text", &T::Text, &T::SetText).Default(u"").Stored([](const T& c) { return c.ItemIndex() < 0; });
  P.Event(u"OnChange", &T::OnChange);
  P.Event(u"OnCloseUp", &T::OnCloseUp);
  P.Event(u"OnDrawItem", &T::OnDrawItem);
  P.Event(u"OnDropDown", &T::OnDropDown);
  P.Event(u"OnMeasureItem", &T::OnMeasureItem);
  P.Event(u"OnSelect", &T::OnSelect);
}

}  // namespace kv
