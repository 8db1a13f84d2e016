// Records: non-visual components that group fields. A record owns its fields (TKVDBRecord0 keeps
// the list), finds them by name or name code, gives them common colours, visibility and read-only
// state, knows which of them each display device shows, and may be linked to an object of the
// application (the one the form currently shows); linking notifies the application, follows into
// the records linked to this one, and refreshes the bound controls.
//
// Sources: KVDBRecord.cpp (fields, lookups, properties, lifetime), KVDBRecordLink.cpp (link object
// and linked records), KVDBRecordLayout.cpp (view format, per-device tables, column fitting).
#pragma once

#include "data/FieldNameIndex.h"
#include "data/FieldTypes.h"
#include "data/ViewFormatTypes.h"
#include "platform/classes/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kv {

class TKVField0;
class TCustomKVField;
class TKVBoundControl;
class TDBRecordViewFormat;
class TVisibleItemsCollections;

class TCustomKVDBRecord;
using TKVDBRecordNotifyEvent = std::function<void(TCustomKVDBRecord* sender)>;
// Asks the application how many lines the record takes (count preset to 1).
using TGetLinesCountEvent = std::function<void(TObject* sender, int32_t& count)>;

// A control bound to a record as a whole (not to one field): the record clears the control's
// reference to it when the record goes.
class TKVRecordBinding {
 public:
  virtual ~TKVRecordBinding() = default;
  virtual void ClearKVDBRecord(TCustomKVDBRecord* record) = 0;
};

// The base of records: colours, visibility, read-only state, the link object, linked records and
// controls, the name index, the view format and the per-device field tables. The item list itself
// is TKVDBRecord0's.
class TCustomKVDBRecord : public TComponent {
  KV_CLASS(TCustomKVDBRecord, TComponent)
 public:
  explicit TCustomKVDBRecord(TComponent* owner);
  ~TCustomKVDBRecord() override;

  // ---- Fields ---------------------------------------------------------------------------------
  // The field at index (a container's field; at design time a container without one: nullptr).
  virtual TCustomKVField* GetField(int index) const = 0;
  virtual int GetFieldCount() const = 0;
  // Asks the item at index to assign itself from source.
  virtual void AssignField(int index, TPersistent* source) = 0;
  // The raw item at index.
  virtual TKVField0* GetRawItem(int index) const = 0;
  virtual void AssignFieldAt(int index, TPersistent* source) = 0;

  // Told before and after the field list changes (TKVDBRecord0 keeps the view-format links here).
  virtual void BeforeFieldsChange() {}
  virtual void AfterFieldsChange() {}

  // The first field whose name equals name without case (linear); nullptr when none.
  TCustomKVField* FindField(StringView name) const;
  // The same through the name index, built on first use.
  TCustomKVField* FieldByName(StringView name);
  // The first field whose name code (CRC-32 of its name) is code.
  TCustomKVField* FindFieldByNameCode(int32_t code) const;
  // The first field whose CRC-16 of its name is code.
  TCustomKVField* FindFieldByShortCode(uint16_t code) const;
  // The first field whose owner name code (owner's class name and name) is code.
  TCustomKVField* FindFieldByOwnerNameCode(int32_t code) const;
  // The first field that the owner's name, "\" and the field's name give, without case.
  TCustomKVField* FindFieldByPath(StringView path) const;
  // Focuses the first edit control of that field; false when there is no such field or control.
  bool FocusFieldByOwnerNameCode(int32_t code);
  bool ContainsField(const TKVField0* field) const;
  // Forgets the name index (a field was added, removed or renamed); it is built again on demand.
  void InvalidateNameIndex() { FNameIndex.reset(); }

  // Refreshes the bound controls of every field (index < 0) or of one; nothing while fields update.
  void UpdateFields(int index);
  // Every field's bound controls write their input into the field; refreshes wait until the end.
  void CommitAll();

  // ---- Properties -----------------------------------------------------------------------------
  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool value);
  // When True every field of the record is read-only.
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value);
  // clDefault: the fields keep their own colours.
  TColor BackGroundColor() const { return FBackGroundColor; }
  void SetBackGroundColor(TColor value);
  TColor FontColor() const { return FFontColor; }
  // Stores and refreshes, also when unchanged.
  void SetFontColor(TColor value);
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& value) { FCaption = value; }
  // The stored hint, or the caption when it is empty.
  String GetHint() const { return FHint.empty() ? FCaption : FHint; }
  // Stores empty for a value equal to the caption or beginning with "@".
  void SetHint(const String& value);
  const String& StoredHint() const { return FHint; }
  bool IsHintStored() const { return !FHint.empty() && FHint != FCaption; }

  // Lines the record takes: DoGetLinesCount when shown, else 0.
  virtual int32_t GetLinesCount();
  virtual int32_t DoGetLinesCount();
  // When shown: index 0 answers true with record := this, else index goes down by one; a hidden
  // record answers false and leaves index (finds the n-th shown record of a sequence).
  bool FindVisibleRecord(int32_t& index, TCustomKVDBRecord*& record);

  // ---- View format ----------------------------------------------------------------------------
  bool HasViewFormat() const { return FViewFormat != nullptr; }
  // True creates the record's format, False frees it; then AfterFieldsChange.
  void SetHasViewFormat(bool value);
  // The view format after the per-device tables are ensured; nullptr without one.
  TDBRecordViewFormat* GetViewFormat();
  TDBRecordViewFormat* ViewFormat() const { return FViewFormat.get(); }
  // Taken only while HasViewFormat and different: the old format is freed, the record owns the new.
  void SetViewFormat(std::unique_ptr<TDBRecordViewFormat> format);
  // True without a view format; else the format's own (application-level) visibility.
  bool IsShownByViewFormat() const;
  // Visible; with a view format also shown by it on its current device.
  bool IsShown() const;
  // iv_Screen without a view format; else the format's current device (iv_Screen .. iv_Excel).
  TDisplayDevice CurrentDevice() const;
  // Links a field's new view format under the record's, and removes that link before the field's
  // format goes (the field calls these when its HasViewFormat changes).
  void LinkFieldFormat(TCustomKVField* field);
  void UnlinkFieldFormat(TCustomKVField* field);

  // ---- Per-device tables and columns ----------------------------------------------------------
  // Builds the tables when they do not exist yet.
  void EnsureVisibleFields();
  // Fills the visible and column tables of every device (see KVDBRecordLayout.cpp).
  void BuildVisibleFields();
  // Frees both tables; the next query builds them again.
  void ClearVisibleFields();
  // Fields of device's table (iv_All and iv_No ask the screen's); all fields without tables.
  int VisibleFieldCount(TDisplayDevice device);
  TCustomKVField* VisibleField(TDisplayDevice device, int index);
  int ColumnFieldCount(TDisplayDevice device);
  TCustomKVField* ColumnField(TDisplayDevice device, int index);
  int CurrentVisibleFieldCount() { return VisibleFieldCount(CurrentDevice()); }
  TCustomKVField* CurrentVisibleField(int index) { return VisibleField(CurrentDevice(), index); }
  // Sums of the current visible fields' tab (column) display lengths plus one separator between
  // neighbours; 0 without fields.
  int32_t GetTabWidth();
  virtual int32_t GetColumnsWidth();
  // Stretches the current visible columns (or the shown ones of fields) to totalWidth: each in
  // proportion to its column length, the last one the rest, none narrower than 1.
  virtual void FitColumns(int32_t totalWidth, const std::vector<TCustomKVField*>& fields = {});

  // ---- Link object and linked records ---------------------------------------------------------
  // The linked application object (not owned); nullptr when none.
  TPersistent* GetLinkObject() const { return FLinkedObject; }
  bool Linking() const { return FLinking; }
  // Links with events (OnLinkObject, else OnFLinkObject), follows into the linked records and
  // refreshes the fields (not for nullptr); a re-entrant call changes nothing.
  virtual void LinkObject(TPersistent* object);
  // Links firing only OnFLinkObject; no refresh.
  virtual void FLinkObject(TPersistent* object);
  // Links without events (the guard is not consulted).
  virtual void SetLinkObjectSilent(TPersistent* object);
  // Links without events while not linking (value formats stream with it).
  void SetLinkObjectQuiet(TPersistent* object);
  // Saves the link object on a stack, here and in every linked record; PopLinkObject restores the
  // last one saved (nullptr when none). A chain of linked records that comes back to a record is
  // followed once.
  void PushLinkObject();
  void PopLinkObject();
  // Records that follow this record's link object (not owned; they leave when freed).
  void AddLinkedRecord(TCustomKVDBRecord* record);
  void RemoveLinkedRecord(TCustomKVDBRecord* record);
  const std::vector<TCustomKVDBRecord*>& LinkedRecords() const { return FLinkedRecords; }

  // Controls bound to the record as a whole.
  void AddLinkedControl(TKVBoundControl* control);
  void RemoveLinkedControl(TKVBoundControl* control);
  const std::vector<TKVBoundControl*>& LinkedControls() const { return FLinkedControls; }

  TKVDBRecordNotifyEvent OnLinkObject;
  TKVDBRecordNotifyEvent OnFLinkObject;
  TGetLinesCountEvent OnGetLinesCount;

  void Notification(TComponent* component, TOperation operation) override;

 protected:
  void BeforeDestruction() override;
  String FCaption, FHint;

 private:
  // The table of device (clamped to the device slots), nullptr when none.
  TVisibleItemsCollections* Tables(bool columns) const;
  void ReleaseRecordBindings();

  bool FVisible = true;
  bool FReadOnly = false;
  bool FLinking = false;
  bool FPushing = false;  // guards PushLinkObject / PopLinkObject against cycles of linked records
  TColor FBackGroundColor = clDefault;
  TColor FFontColor = clDefault;
  TPersistent* FLinkedObject = nullptr;  // the link object
  std::vector<TKVBoundControl*> FLinkedControls;
  std::vector<TCustomKVDBRecord*> FLinkedRecords;
  std::unique_ptr<std::vector<TPersistent*>> FSavedLinkObjects;
  std::unique_ptr<TVisibleItemsCollections> FVisibleFields;
  std::unique_ptr<TVisibleItemsCollections> FColumnFields;
  std::unique_ptr<TDBRecordViewFormat> FViewFormat;
  std::unique_ptr<TFieldNameIndex> FNameIndex;
};

// A record that holds its items: fields and field containers, owned and freed with it.
class TKVDBRecord0 : public TCustomKVDBRecord {
  KV_CLASS(TKVDBRecord0, TCustomKVDBRecord)
 public:
  explicit TKVDBRecord0(TComponent* owner);
  // Frees the items, last first.
  ~TKVDBRecord0() override;

  TCustomKVField* GetField(int index) const override;
  int GetFieldCount() const override { return static_cast<int>(FItems.size()); }
  TKVField0* GetRawItem(int index) const override;
  // Assign of the item from source (what it takes is the item class's business).
  void AssignField(int index, TPersistent* source) override;
  void AssignFieldAt(int index, TPersistent* source) override { AssignField(index, source); }
  const std::vector<TKVField0*>& Items() const { return FItems; }

  // Attaches a field (refused with string 1663 when the name is taken); ends with AfterFieldsChange.
  void AddField(TKVField0* field);
  // Detaches a field (it is not freed): its format link goes, it loses its record and leaves the
  // name index; BeforeFieldsChange and AfterFieldsChange around it.
  void RemoveField(TKVField0* field);
  // Moves an item inside the list.
  void MoveItem(int from, int to);

  // Frees the per-device tables and links every field format under the record's format again.
  void AfterFieldsChange() override;
  // Removes the record format's links to its own fields' formats.
  void BeforeFieldsChange() override;

  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;
  bool AcceptsChild(const TComponent* child) const override;
  void Notification(TComponent* component, TOperation operation) override;
  void Loaded() override;

 protected:
  void BeforeDestruction() override;

 private:
  friend class TCustomKVField;
  // The list operations of attaching and detaching, without the checks.
  void InsertItem(TKVField0* field);
  void RemoveItem(TKVField0* field);
  void FreeItems();
  std::vector<TKVField0*> FItems;
};

// The record forms use.
class TKVDBRecord : public TKVDBRecord0 {
  KV_CLASS(TKVDBRecord, TKVDBRecord0)
 public:
  using TKVDBRecord0::TKVDBRecord0;
};

}  // namespace kv
