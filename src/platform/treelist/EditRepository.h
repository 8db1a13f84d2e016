// Repository items: named holders of one editor properties object, so that many columns share
// one editor kind and its settings (a column names the item in its RepositoryItem).
#pragma once

#include "platform/classes/Component.h"
#include "platform/treelist/EditProperties.h"

#include <memory>

namespace kv {

// The base: holds the properties object a subclass makes.
class TcxEditRepositoryItem : public TComponent {
  KV_CLASS(TcxEditRepositoryItem, TComponent)
 public:
  explicit TcxEditRepositoryItem(TComponent* owner);
  TcxCustomEditProperties* Properties() const { return FProperties.get(); }

 protected:
  TcxEditRepositoryItem(TComponent* owner, std::unique_ptr<TcxCustomEditProperties> properties);
  std::unique_ptr<TcxCustomEditProperties> FProperties;
};

class TcxEditRepositoryButtonItem : public TcxEditRepositoryItem {
  KV_CLASS(TcxEditRepositoryButtonItem, TcxEditRepositoryItem)
 public:
  explicit TcxEditRepositoryButtonItem(TComponent* owner);
  TcxCustomButtonEditProperties* Properties() const {
    return static_cast<TcxCustomButtonEditProperties*>(FProperties.get());
  }

 protected:
  using TcxEditRepositoryItem::TcxEditRepositoryItem;
};

class TcxEditRepositoryCheckBoxItem : public TcxEditRepositoryItem {
  KV_CLASS(TcxEditRepositoryCheckBoxItem, TcxEditRepositoryItem)
 public:
  explicit TcxEditRepositoryCheckBoxItem(TComponent* owner);
  TcxCustomCheckBoxProperties* Properties() const {
    return static_cast<TcxCustomCheckBoxProperties*>(FProperties.get());
  }

 protected:
  using TcxEditRepositoryItem::TcxEditRepositoryItem;
};

}  // namespace kv
