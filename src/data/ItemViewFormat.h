// TCustomItemViewFormat: a tree item attached to a component (field, record, control) that says on
// which output device the component appears and how it behaves in a format editor. Formats form a
// tree through object links (a record's format links to its fields' formats); the device is
// usually set on the root only and the children take it from their parent.
#pragma once

#include "data/ViewFormatTypes.h"
#include "objects/TreeItems.h"
#include "platform/rtl/NoValue.h"

#include <functional>

namespace kv {

class TComponent;
class TCustomKVDBRecord;
class TCustomKVField;
class TViewFormatObjectLink;

// Answers GetColumnsRecord for a format (Sender is the format).
using TGetColumnsRecordEvent = std::function<void(TObject* sender, TCustomKVDBRecord*& record)>;

class TCustomItemViewFormat : public TCustomTreeItem {
  KV_STREAMABLE(TCustomItemViewFormat, TCustomTreeItem)

 public:
  // CreateFor: the described component (not owned), the string-table ids (UNDEFINED_INT: none)
  // and the Id.
  explicit TCustomItemViewFormat(TComponent* owner = nullptr, int32_t captionId = UNDEFINED_INT,
                                 int32_t hintId = UNDEFINED_INT, int32_t id = 0);

  // The component the format describes; nullptr when none (or when it went away).
  TComponent* Owner() const { return FOwner; }
  void SetOwner(TComponent* owner) { FOwner = owner; }

  TVisibilityInFormatControl VisibilityInFormatControl() const { return FVisibilityInFormatControl; }
  // Normalised as the Visibility set is; no announcement follows.
  void SetVisibilityInFormatControl(TVisibilityInFormatControl value);
  // The stored device; iv_No: the parent's.
  TDisplayDevice Device() const { return FDevice; }
  // Stores device and passes this format's device to the formats its child links stand for.
  virtual void SetDevice(TDisplayDevice device);
  // Hook after a visibility change; nothing here.
  virtual void VisibilityChanged() {}
  // Level of the format's own items in IterateItems (0).
  virtual int32_t GetLevelBase() { return 0; }
  // Shows or hides the component on the current device (visibility formats).
  virtual void SetShownOnCurrentDevice(bool) {}
  // Owner's owner's name and ".", the owner's name, then Id in decimal (nothing for no value).
  virtual String GetPath();
  // Walks the formats the children stand for (no effect of its own in the classes here).
  virtual void VisitFormats();
  // Mirrors the visible part of the tree under target (see the source); answers the format met.
  virtual TCustomItemViewFormat* BuildFormatTree(TCustomTreeItem* target, bool onlyShown, bool forFormatControl);
  // Whether the component is shown on device; the base answers GetVisible.
  virtual bool IsShownOnDevice(TDisplayDevice device);
  // GetVisible and the device test on the device part of VisibilityInFormatControl.
  virtual bool IsShownInFormatControl(TDisplayDevice device);

  // The tree parent as a format (nullptr at the root).
  TCustomItemViewFormat* GetParentFormat() const;
  // The stored device, else the parent's, else iv_Screen.
  TDisplayDevice GetCurrentDevice() const;
  // A new object link to format, child of this one and owned by it.
  TViewFormatObjectLink* AddFormatLink(TCustomItemViewFormat* format);

  TGetColumnsRecordEvent OnGetColumnsRecord;

  // A format is its own linked object.
  TObject* GetLinkedObject() override { return this; }
  bool GetVisible() override { return true; }
  TCustomKVDBRecord* GetColumnsRecord() override;
  String GetName() override { return GetCaption(); }
  // Asks every child to clear; the children stay.
  void Clear() override;
  // Only while shown in a format editor on the current device; honours iv_DontAddSelf and
  // iv_DontAddChildren; children's formats iterate one level deeper.
  void IterateItems(int32_t level, int32_t param, void* data, TIterateItemsProc visitor, bool skipSelf) override;

 protected:
  // The tree part (a nil destination becomes a format of this class), then device,
  // VisibilityInFormatControl and owner.
  void CopyDataTo(TStreamableObject& dest) override;
  // The format behind a child: the linked format of a link, else the child's linked object.
  static TCustomItemViewFormat* ChildFormat(TObject* child);

 private:
  TComponent* FOwner = nullptr;
  TVisibilityInFormatControl FVisibilityInFormatControl = AllDevices;
  TDisplayDevice FDevice = iv_No;
};

// A format with the set of devices it shows its component on, and the convenience Booleans over
// that set (published; never stored, Visibility carries them).
class TCustomItemViewVisibilityFormat : public TCustomItemViewFormat {
  KV_STREAMABLE(TCustomItemViewVisibilityFormat, TCustomItemViewFormat)

 public:
  using TCustomItemViewFormat::TCustomItemViewFormat;

  TVisibility Visibility() const { return FVisibility; }
  // Normalised; after a change the format and then every child format announce it.
  void SetVisibility(TVisibility value);

  bool IVAll() const { return FVisibility.Contains(iv_All); }
  bool IVNo() const { return FVisibility.Contains(iv_No); }
  bool IVScreen() const { return IVAll() || FVisibility.Contains(iv_Screen); }
  bool IVPrinter() const { return IVAll() || FVisibility.Contains(iv_Printer); }
  bool IVFile() const { return IVAll() || FVisibility.Contains(iv_File); }
  bool IVExcel() const { return IVAll() || FVisibility.Contains(iv_Excel); }
  // The setters do nothing while iv_ReadOnly is in VisibilityInFormatControl.
  void SetIVAll(bool value);
  void SetIVNo(bool value);
  void SetIVScreen(bool value) { SetIVDevice(iv_Screen, value); }
  void SetIVPrinter(bool value) { SetIVDevice(iv_Printer, value); }
  void SetIVFile(bool value) { SetIVDevice(iv_File, value); }
  void SetIVExcel(bool value) { SetIVDevice(iv_Excel, value); }

  // Adds the current device to Visibility, or removes it with iv_All.
  void SetShownOnCurrentDevice(bool value) override;
  // GetVisible and the device test on Visibility.
  bool IsShownOnDevice(TDisplayDevice device) override;

 protected:
  void CopyDataTo(TStreamableObject& dest) override;

 private:
  void SetIVDevice(TDisplayDevice device, bool value);
  // VisibilityChanged when shown on the current device, then the same for every child format.
  void AnnounceVisibility();
  TVisibility FVisibility = AllDevices;
};

// A visibility format whose captions and hints come from the component it describes.
class TCustomObjectViewVisibilityFormat : public TCustomItemViewVisibilityFormat {
  KV_STREAMABLE(TCustomObjectViewVisibilityFormat, TCustomItemViewVisibilityFormat)

 public:
  using TCustomItemViewVisibilityFormat::TCustomItemViewVisibilityFormat;
  // A field's caption or composed hint, a record's caption or hint, else the tree item's.
  String GetCaption() override;
  String GetHint() override;
};

// The format of a record (registration code 168): hidden with its record.
class TDBRecordViewFormat : public TCustomObjectViewVisibilityFormat {
  KV_STREAMABLE(TDBRecordViewFormat, TCustomObjectViewVisibilityFormat)

 public:
  using TCustomObjectViewVisibilityFormat::TCustomObjectViewVisibilityFormat;
  TCustomKVDBRecord* Record() const;
  // False when the record is not Visible.
  bool GetVisible() override;
};

// The format of a field: may follow another field's visibility (VisiblityParentKVField).
class TCustomKVFieldViewVisibilityFormat : public TCustomObjectViewVisibilityFormat {
  KV_STREAMABLE(TCustomKVFieldViewVisibilityFormat, TCustomObjectViewVisibilityFormat)

 public:
  using TCustomObjectViewVisibilityFormat::TCustomObjectViewVisibilityFormat;
  TCustomKVField* Field() const;

  // Not owned; the owning field clears it when that field goes.
  TCustomKVField* VisiblityParentKVField() const { return FVisiblityParentKVField; }
  void SetVisiblityParentKVField(TCustomKVField* value);

  // With a parent field: that field's IsShown; else the visibility format's answer.
  bool IsShownOnDevice(TDisplayDevice device) override;
  // The parent field's and the own field's GetVisible (True without fields).
  bool GetVisible() override;
  String GetName() override;
  // The field's tab caption, with " - " and the plain hint when they differ, in markup.
  String GetPlainCaption() override;
  // A copy does not take the parent field: only the owning field hears of that field's going.

 private:
  TCustomKVField* FVisiblityParentKVField = nullptr;
};

// The format fields create (registration code 167).
class TKVFieldViewVisibilityFormat : public TCustomKVFieldViewVisibilityFormat {
  KV_STREAMABLE(TKVFieldViewVisibilityFormat, TCustomKVFieldViewVisibilityFormat)

 public:
  using TCustomKVFieldViewVisibilityFormat::TCustomKVFieldViewVisibilityFormat;
};

}  // namespace kv
