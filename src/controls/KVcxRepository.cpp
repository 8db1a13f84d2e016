/*
 * Builds the framework's repository items, each given its own properties object at construction.
 * One shared item per editor kind lives in a function-local static and is created on its first
 * request. InitializeKVcxTreeListUnit calls the class-keeping functions of the related units,
 * creates the three shared items and registers the property classes with descriptions loaded from
 * the string table. FinalizeKVcxTreeListUnit unregisters them in reverse order and frees the
 * items. A later accessor call would create new ones.
 */
#include "controls/KVcxRepository.h"

#include "platform/classes/PropertyRegistry.h"
#include "platform/rtl/StringTable.h"

#include <memory>

namespace kv {

// Each item publishes its Properties as an object, so a resource can read and write its settings.
KV_REGISTER(TKVDBcxEditRepositoryButtonItem) { P.Object(u"Properties", &TKVDBcxEditRepositoryButtonItem::Properties); }
KV_REGISTER(TKVcxEditRepositoryCheckBoxItem) { P.Object(u"Properties", &TKVcxEditRepositoryCheckBoxItem::Properties); }
KV_REGISTER(TcxEditRepositorySpinItem) { P.Object(u"Properties", &TcxEditRepositorySpinItem::Properties); }

KV_UNIT_CLASSES(KeepKVcxRepositoryClasses, TKVDBcxEditRepositoryButtonItem, TKVcxEditRepositoryCheckBoxItem,
                TcxEditRepositorySpinItem)

void KeepKVcxEditPropertiesClasses();
void KeepKVDBcxButtonEditClasses();
void KeepKVcxTreeListColumnClasses();
void KeepKVDBcxTreeListClasses();

TKVDBcxEditRepositoryButtonItem::TKVDBcxEditRepositoryButtonItem(TComponent* owner)
    : TcxEditRepositoryButtonItem(owner, std::make_unique<TKVDBcxEditProperties>()) {}

TKVcxEditRepositoryCheckBoxItem::TKVcxEditRepositoryCheckBoxItem(TComponent* owner)
    : TcxEditRepositoryCheckBoxItem(owner, std::make_unique<TKVDBcxCheckBoxProperties>()) {}

TcxEditRepositorySpinItem::TcxEditRepositorySpinItem(TComponent* owner)
    : TcxEditRepositoryItem(owner, std::make_unique<TKVDBcxSpinEditProperties>()) {}

namespace {

struct TSharedEditors {
  std::unique_ptr<TKVcxEditRepositoryCheckBoxItem> CheckBox;
  std::unique_ptr<TKVDBcxEditRepositoryButtonItem> Button;
  std::unique_ptr<TcxEditRepositorySpinItem> Spin;
};

TSharedEditors& Shared() {
  // The function-local static is constructed on the first call to Shared.
  static TSharedEditors shared;
  return shared;
}

// The descriptions of the editor kinds in the string table.
constexpr int DescriptionButtonEdit = 3660;
constexpr int DescriptionCheckBox = 3661;
constexpr int DescriptionSpinEdit = 3662;

// Made on first use as well, so that a column works in a program that skipped the start-up.
template <class T>
T* SharedItem(std::unique_ptr<T>& slot) {
  // The shared items are made with no owner component, so the unique_ptr slot alone keeps them
  // alive.
  if (!slot) slot = std::make_unique<T>(nullptr);
  return slot.get();
}

}  // namespace

TKVcxEditRepositoryCheckBoxItem* KVcxCheckBoxItem() { return SharedItem(Shared().CheckBox); }
TKVDBcxEditRepositoryButtonItem* KVcxButtonItem() { return SharedItem(Shared().Button); }
TcxEditRepositorySpinItem* KVcxSpinItem() { return SharedItem(Shared().Spin); }

void InitializeKVcxTreeListUnit() {
  KeepKVcxRepositoryClasses();
  KeepKVcxEditPropertiesClasses();
  KeepKVDBcxButtonEditClasses();
  KeepKVcxTreeListColumnClasses();
  KeepKVDBcxTreeListClasses();
  // These calls create the shared items now, instead of on first use by a column.
  KVcxCheckBoxItem();
  KVcxButtonItem();
  KVcxSpinItem();
  RegisterEditProperties(TKVDBcxEditProperties::StaticClass(), LoadStr(DescriptionButtonEdit));
  RegisterEditProperties(TKVDBcxCheckBoxProperties::StaticClass(), LoadStr(DescriptionCheckBox));
  RegisterEditProperties(TKVDBcxSpinEditProperties::StaticClass(), LoadStr(DescriptionSpinEdit));
}

void FinalizeKVcxTreeListUnit() {
  UnregisterEditProperties(TKVDBcxSpinEditProperties::StaticClass());
  UnregisterEditProperties(TKVDBcxCheckBoxProperties::StaticClass());
  UnregisterEditProperties(TKVDBcxEditProperties::StaticClass());
  // The items are freed in the reverse order of their creation.
  Shared().Spin.reset();
  Shared().Button.reset();
  Shared().CheckBox.reset();
}

}  // namespace kv
