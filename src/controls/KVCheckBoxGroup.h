// The framework's check box group: one extended check box per item, laid out in columns, whose
// checked members form a 64-bit set (bit i for item i; items from the 65th on have no bit).
#pragma once

#include "controls/KVCheckBox.h"
#include "controls/KVGroupBox.h"
#include "platform/classes/Strings.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TCustomKVCheckBoxGroup;

// A member of a check box group: owned and parented by it, its clicks and keys reported to it.
class TGroupCheckBox : public TKVExtCheckBox {
  KV_CLASS(TGroupCheckBox, TKVExtCheckBox)
 public:
  explicit TGroupCheckBox(TComponent* owner);
  void Click() override;

 protected:
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void KeyUp(uint16_t& key, TShiftState shift) override;
  void KeyPress(char16_t& key) override;

 private:
  TCustomKVCheckBoxGroup* Group() const;
};

class TCustomKVCheckBoxGroup : public TCustomKVGroupBox {
  KV_CLASS(TCustomKVCheckBoxGroup, TCustomKVGroupBox)
 public:
  explicit TCustomKVCheckBoxGroup(TComponent* owner);
  ~TCustomKVCheckBoxGroup() override;

  // One line per member: "caption|hint", "%-" before the caption for a disabled member.
  TStrings* Items() const { return FItems.get(); }
  void SetItems(const TStrings* value) { FItems->Assign(value); }
  int Columns() const { return FColumns; }
  // Kept within 1..16; the members are laid out again.
  void SetColumns(int value);
  // The member clicked last; -1 before the first click.
  int ItemIndex() const { return FItemIndex; }
  // The checked set: bit i for member i.
  uint64_t Value() const { return FValue; }
  // A different set checks the members again.
  void SetValue(uint64_t value);
  // Whether the user may change the members (their Space and Backspace keys are swallowed when
  // not); always true here, data-aware descendants answer from their field.
  virtual bool CanModify() const { return true; }
  int MemberCount() const { return int(FMembers.size()); }
  TGroupCheckBox* Members(int index) const { return FMembers.at(size_t(index)); }

  void Loaded() override;

 protected:
  void Resize() override;
  void FontChanged() override;
  void EnabledChanged() override;
  // Member i was clicked: its bit follows its state, then the group's Click (OnClick).
  virtual void MemberClicked(int index);
  // Creates and frees members to match the items, sets their texts and states, lays them out.
  void Rebuild();
  void ArrangeMembers();

 private:
  friend class TGroupCheckBox;
  friend struct KvDeclare_TKVCheckBoxGroup;
  void ReportMemberClick(int index);
  std::vector<TGroupCheckBox*> FMembers;  // owned as components
  std::unique_ptr<TStringList> FItems;
  int FColumns = 1;
  uint64_t FValue = 0;
  int FItemIndex = -1;
  bool FInMemberClick = false;  // a member's click is being reported: members leave only later
};

// The check box group as forms declare it.
class TKVCheckBoxGroup : public TCustomKVCheckBoxGroup {
  KV_CLASS(TKVCheckBoxGroup, TCustomKVCheckBoxGroup)
 public:
  using TCustomKVCheckBoxGroup::TCustomKVCheckBoxGroup;
};

// The checked set held by a 32-bit value: its low 32 bits, without the sign spreading into the
// high ones (-1 checks members 0..31, not all 64).
constexpr uint64_t CheckedSetFromInt32(int32_t value) { return uint64_t(uint32_t(value)); }

}  // namespace kv
