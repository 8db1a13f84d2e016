// TKVField0: the root of every item a record holds, fields and field containers alike. It knows
// its record, its bound controls, the Boolean flags of the published properties, and the state
// bits of value reading. Most operations answer nothing here; TCustomKVField gives them meaning.
#pragma once

#include "data/FieldTypes.h"
#include "platform/classes/Component.h"

#include <cstdint>
#include <vector>

namespace kv {

class TCustomKVDBRecord;
class TKVDBRecord0;
class TCustomKVField;

// Boolean flags kept in one word; all but the two Force flags are published properties of
// TKVField or its subclasses.
enum TFieldFlag : uint32_t {
  ffVisible = 1u << 0,
  ffColumnVisible = 1u << 1,
  ffDontCheckIsEmpty = 1u << 2,
  ffTabEditStretch = 1u << 3,
  ffEnabled = 1u << 4,
  ffReadOnly = 1u << 5,
  ffRequired = 1u << 6,
  ffCalculated = 1u << 7,
  ffLenCompare = 1u << 8,
  ffStoreEnabled = 1u << 9,
  ffUseDisplayFormatWhenEditing = 1u << 10,
  ffStoreForResEnabled = 1u << 11,
  ffSetDefaultValueAfterClear = 1u << 12,
  ffDontExitControlIfWrongData = 1u << 13,
  ffHideContrtolsIfEmpty = 1u << 14,
  ffHideContrtolsIfDefaultValue = 1u << 15,
  ffBuildingItemNoCompare = 1u << 16,
  ffForceHidden = 1u << 17,
  ffForceShown = 1u << 18,
  ffStoreDefaultValue = 1u << 19,
};

// State bits of value reading.
enum TFieldStateBit : uint8_t {
  fsDefaultPending = 1u << 0,  // a default value is being computed (guards re-entry)
  fsIsDefault = 1u << 1,       // the value last read was a substituted default
  fsStreaming = 1u << 2,       // ReadValue is running
  fsInheriting = 1u << 3,      // ApplyInheritance is running
};

class TKVField0 : public TComponent {
  KV_CLASS(TKVField0, TComponent)
 public:
  explicit TKVField0(TComponent* owner);
  // Unbinds every control (each entry leaves the list before its control is told).
  ~TKVField0() override;

  TCustomKVDBRecord* ParentRecord() const { return FParentRecord; }
  // The item as a field: a field itself, a container the field it refers to (nullptr when none).
  virtual TCustomKVField* AsField();

  // Caption: nothing at this level.
  virtual void SetCaption(const String& value);
  virtual String GetCaption() const;
  virtual bool IsCaptionStored() const;
  // Position in the record's item list; -1 without a record or when absent.
  virtual int GetIndex() const;
  // Moves the item inside the record's list; nothing without a record.
  virtual void SetIndex(int newIndex);

  // Visibility: the stored flag, the effective answer (Force flags, the record's visibility).
  virtual void SetVisible(bool value);
  void SetVisibleFlag(bool value) { SetFlag(ffVisible, value); }
  virtual bool GetVisible() const;
  bool VisibleFlag() const { return Flag(ffVisible); }
  virtual void SetColumnVisible(bool value);
  // ColumnVisible and GetVisible.
  virtual bool GetColumnVisible() const;
  bool ColumnVisibleFlag() const { return Flag(ffColumnVisible); }
  virtual void SetForceHidden(bool value);
  virtual void SetForceShown(bool value);
  bool ForceHidden() const { return Flag(ffForceHidden); }
  bool ForceShown() const { return Flag(ffForceShown); }

  // The item behind this one (a container answers its field's base item); here the item itself.
  virtual TKVField0* GetBaseItem();
  // The object the record is linked to; nullptr without a record.
  virtual TPersistent* GetLinkObject() const;

  // Texts: empty at this level.
  virtual String GetText();
  virtual String GetDisplayText();
  virtual String GetTabTextEscaped();
  virtual String GetTabText();
  virtual String GetExportText();
  virtual String GetExtText();

  // Bound controls, in the order they bound.
  const std::vector<TKVBoundControl*>& LinkedControls() const { return FLinkedControls; }
  // Appends a control unless it is nullptr or already bound.
  void AddLinkedControl(TKVBoundControl* control);
  // Removes it if present.
  void RemoveLinkedControl(TKVBoundControl* control);
  // Counts removals from the list, so a walk over a copy of it needs to look a control up again
  // only when one left meanwhile.
  uint64_t LinkedControlRemovals() const { return FLinkedRemovals; }

  TCustomKVField* LinkedKVField() const;
  void SetLinkedKVField(TCustomKVField* value);
  TKVFieldControlEvent OnControlEnter;
  TKVFieldControlEvent OnControlExit;
  // Fire OnControlEnter / OnControlExit with the field and the control.
  void DoControlEnter(TKVBoundControl* control);
  void DoControlExit(TKVBoundControl* control);

  // Flags and state bits, for subclasses and the record.
  bool Flag(TFieldFlag flag) const { return (FFlags & flag) != 0; }
  void SetFlag(TFieldFlag flag, bool on) { FFlags = on ? (FFlags | flag) : (FFlags & ~uint32_t(flag)); }
  bool State(TFieldStateBit bit) const { return (FState & bit) != 0; }
  void SetState(TFieldStateBit bit, bool on) { FState = on ? uint8_t(FState | bit) : uint8_t(FState & ~bit); }

  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TKVDBRecord0;
  friend class TCustomKVField;
  TCustomKVDBRecord* FParentRecord = nullptr;
  uint8_t FState = 0;
  uint32_t FFlags = ffVisible | ffColumnVisible;
  std::vector<TKVBoundControl*> FLinkedControls;
  uint64_t FLinkedRemovals = 0;
  TComponentRef<TCustomKVField> FLinkedKVField{this};
};

}  // namespace kv
