/*
 * Builds repository items that each own one properties object. The public constructors pick the
 * properties class and hand it to the protected base constructor, which keeps it for the item's
 * lifetime.
 */
#include "platform/treelist/EditRepository.h"

#include "platform/classes/PropertyRegistry.h"

namespace kv {

KV_REGISTER(TcxEditRepositoryItem) { P.Object(u"Properties", &TcxEditRepositoryItem::Properties); }
KV_REGISTER(TcxEditRepositoryButtonItem) { P.Object(u"Properties", &TcxEditRepositoryButtonItem::Properties); }
KV_REGISTER(TcxEditRepositoryCheckBoxItem) { P.Object(u"Properties", &TcxEditRepositoryCheckBoxItem::Properties); }

KV_UNIT_CLASSES(KeepEditRepositoryClasses, TcxEditRepositoryItem, TcxEditRepositoryButtonItem,
                TcxEditRepositoryCheckBoxItem)

TcxEditRepositoryItem::TcxEditRepositoryItem(TComponent* owner)
    : TcxEditRepositoryItem(owner, std::make_unique<TcxTextEditProperties>()) {}

TcxEditRepositoryItem::TcxEditRepositoryItem(TComponent* owner, std::unique_ptr<TcxCustomEditProperties> properties)
    : TComponent(owner), FProperties(std::move(properties)) {}

// The static_cast in this subclass's Properties relies on this constructor passing the matching
// properties class; the check box item below relies on the same.
TcxEditRepositoryButtonItem::TcxEditRepositoryButtonItem(TComponent* owner)
    : TcxEditRepositoryItem(owner, std::make_unique<TcxCustomButtonEditProperties>()) {}

TcxEditRepositoryCheckBoxItem::TcxEditRepositoryCheckBoxItem(TComponent* owner)
    : TcxEditRepositoryItem(owner, std::make_unique<TcxCustomCheckBoxProperties>()) {}

}  // namespace kv
