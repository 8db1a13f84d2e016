// The framework's radio group: one radio button per item, laid out in columns, ItemIndex naming
// the checked one; items take hints and a disabled marker as in the check box group.
#pragma once

#include "controls/KVGroupBox.h"
#include "platform/classes/Strings.h"
#include "platform/stdctrls/Buttons.h"

#include <memory>
#include <vector>

namespace kv {

class TCustomKVRadioGroup;

// A member of a radio group: owned and parented by it, shows its own hint (not the group's).
class TGroupButton : public TRadioButton {
  KV_CLASS(TGroupButton, TRadioButton)
 public:
  explicit TGroupButton(TComponent* owner);
  void Click() override;

 protected:
  void Dispatch(TMessage& message) override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void KeyPress(char16_t& key) override;
  void HintShow(TMessage& message) override;

 private:
  TCustomKVRadioGroup* Group() const;
};

class TCustomKVRadioGroup : public TCustomKVGroupBox {
  KV_CLASS(TCustomKVRadioGroup, TCustomKVGroupBox)
 public:
  explicit TCustomKVRadioGroup(TComponent* owner);
  ~TCustomKVRadioGroup() override;

  // One line per button: "caption|hint", "%-" before the caption for a disabled button. When the
  // items shrink below ItemIndex, the last item becomes the selected one.
  TStrings* Items() const { return FItems.get(); }
  void SetItems(const TStrings* value) { FItems->Assign(value); }
  int ItemIndex() const { return FItemIndex; }
  // Kept within -1 .. item count - 1 (only stored while the group is read from a form); the
  // buttons follow without reporting a click.
  void SetItemIndex(int value);
  int Columns() const { return FColumns; }
  void SetColumns(int value);
  // Whether the user may change the selection: buttons ignore clicks, Space and Backspace while
  // not. Always true here; data-aware descendants answer from their field.
  virtual bool CanModify() const { return true; }
  int ButtonCount() const { return int(FButtons.size()); }
  TGroupButton* Buttons(int index) const { return FButtons.at(size_t(index)); }

  void Loaded() override;

 protected:
  void Resize() override;
  void FontChanged() override;
  void EnabledChanged() override;
  // The user picked another button (ItemIndex is already its index); runs before Click.
  virtual void Changed() {}
  void ButtonClicked(int index);
  void Rebuild();
  void ArrangeButtons();

 private:
  friend class TGroupButton;
  friend struct KvDeclare_TKVRadioGroup;
  // Checks the button of index (or none) without reporting clicks.
  void CheckButton(int index);
  std::vector<TGroupButton*> FButtons;  // owned as components
  std::unique_ptr<TStringList> FItems;
  int FItemIndex = -1;
  int FColumns = 1;
  bool FUpdating = false;  // buttons change under the group's hand: their clicks are not the user's
  bool FInClick = false;   // a button's click is being handled
};

// The radio group as forms declare it.
class TKVRadioGroup : public TCustomKVRadioGroup {
  KV_CLASS(TKVRadioGroup, TCustomKVRadioGroup)
 public:
  using TCustomKVRadioGroup::TCustomKVRadioGroup;
};

}  // namespace kv
