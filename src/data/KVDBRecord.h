// Records: non-visual components that group fields. A record owns its fields (TKVDBRecord0 keeps
// the list), finds them by name, gives them common colours, visibility and read-only state, and
// may be linked to an object of the application, the one the form currently shows.
#pragma once

#include "data/FieldTypes.h"
#include "platform/classes/Component.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace kv {

class TKVField0;
class TCustomKVField;
class TKVBoundControl;

class TCustomKVDBRecord;
using TKVDBRecordNotifyEvent = std::function<void(TCustomKVDBRecord* sender)>;

// The base of records: colours, visibility, read-only state, the link object and the name index.
// The item list itself is TKVDBRecord0's.
class TCustomKVDBRecord : public TComponent {
  KV_CLASS(TCustomKVDBRecord, TComponent)
 public:
  explicit TCustomKVDBRecord(TComponent* owner);
  ~TCustomKVDBRecord() override;

  // The field at index (a container's field; at design time a container without one itself).
  virtual TCustomKVField* GetField(int index) const = 0;
  virtual int GetFieldCount() const = 0;
  // The raw item at index.
  virtual TKVField0* GetRawItem(int index) const = 0;

  // Told before and after the field list changes.
  virtual void BeforeFieldsChange() {}
  virtual void AfterFieldsChange() {}

  // The first field whose name equals name without case (linear); nullptr when none.
  TCustomKVField* FindField(StringView name) const;
  // The same through the name index, built on first use.
  TCustomKVField* FieldByName(StringView name);
  // Forgets the name index (a field was added, removed or renamed); it is built again on demand.
  void InvalidateNameIndex() { FNameIndex.reset(); }
  bool ContainsField(const TKVField0* field) const;

  // Refreshes the bound controls of every field (index < 0) or of one; nothing while fields update.
  void UpdateFields(int index);

  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool value);
  // When True every field of the record is read-only.
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value);
  // clDefault: the fields keep their own colours.
  TColor BackGroundColor() const { return FBackGroundColor; }
  void SetBackGroundColor(TColor value);
  TColor FontColor() const { return FFontColor; }
  void SetFontColor(TColor value);
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& value) { FCaption = value; }
  // The stored hint, or the caption when it is empty.
  String GetHint() const { return FHint.empty() ? FCaption : FHint; }
  void SetHint(const String& value);
  const String& StoredHint() const { return FHint; }

  // The linked application object (not owned); nullptr when none.
  TPersistent* GetLinkObject() const { return FLinkObject; }
  // Links without events or refresh (the full linking protocol comes with the records work).
  virtual void SetLinkObjectSilent(TPersistent* object);

  void AddLinkedControl(TKVBoundControl* control);
  void RemoveLinkedControl(TKVBoundControl* control);

  TKVDBRecordNotifyEvent OnLinkObject;
  TKVDBRecordNotifyEvent OnFLinkObject;

 protected:
  String FCaption, FHint;

 private:
  bool FVisible = true;
  bool FReadOnly = false;
  TColor FBackGroundColor = clDefault;
  TColor FFontColor = clDefault;
  TPersistent* FLinkObject = nullptr;
  std::vector<TKVBoundControl*> FLinkedControls;
  std::unique_ptr<std::unordered_map<String, TCustomKVField*>> FNameIndex;  // upper-cased names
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
  const std::vector<TKVField0*>& Items() const { return FItems; }

  // Attaches a field (refused with string 1663 when the name is taken); ends with AfterFieldsChange.
  void AddField(TKVField0* field);
  // Detaches a field (it is not freed); BeforeFieldsChange and AfterFieldsChange around it.
  void RemoveField(TKVField0* field);
  // Moves an item inside the list.
  void MoveItem(int from, int to);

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
