// The framework's repository items (one per editor kind, each holding the framework's
// properties), and the three shared ones the tree-list columns use for every cell: made at the
// unit's start-up, freed at its shutdown.
#pragma once

#include "controls/KVcxEditProperties.h"
#include "platform/treelist/EditRepository.h"

namespace kv {

class TKVDBcxEditRepositoryButtonItem : public TcxEditRepositoryButtonItem {
  KV_CLASS(TKVDBcxEditRepositoryButtonItem, TcxEditRepositoryButtonItem)
 public:
  explicit TKVDBcxEditRepositoryButtonItem(TComponent* owner);
  TKVDBcxEditProperties* Properties() const { return static_cast<TKVDBcxEditProperties*>(FProperties.get()); }
};

class TKVcxEditRepositoryCheckBoxItem : public TcxEditRepositoryCheckBoxItem {
  KV_CLASS(TKVcxEditRepositoryCheckBoxItem, TcxEditRepositoryCheckBoxItem)
 public:
  explicit TKVcxEditRepositoryCheckBoxItem(TComponent* owner);
  TKVDBcxCheckBoxProperties* Properties() const { return static_cast<TKVDBcxCheckBoxProperties*>(FProperties.get()); }
};

class TcxEditRepositorySpinItem : public TcxEditRepositoryItem {
  KV_CLASS(TcxEditRepositorySpinItem, TcxEditRepositoryItem)
 public:
  explicit TcxEditRepositorySpinItem(TComponent* owner);
  TKVDBcxSpinEditProperties* Properties() const { return static_cast<TKVDBcxSpinEditProperties*>(FProperties.get()); }
};

// The shared items (valid between the unit's start-up and shutdown).
TKVcxEditRepositoryCheckBoxItem* KVcxCheckBoxItem();
TKVDBcxEditRepositoryButtonItem* KVcxButtonItem();
TcxEditRepositorySpinItem* KVcxSpinItem();

// The unit's start-up: the shared items, the classes for resources and the editor kinds with
// their descriptions; its shutdown takes them away again.
void InitializeKVcxTreeListUnit();
void FinalizeKVcxTreeListUnit();

}  // namespace kv
