/*
 * Implements component ownership, names, free-notification links, TComponentRef tracking, nesting
 * in parents, and the global root list. Freeing by delete runs BeforeDestruction, and so Detach,
 * while the object is still its full class; the destructor then calls Detach again, and each step
 * does nothing the second time. After that the destructor frees the owned components, last first.
 * Each owner's FNames index follows Insert, Remove and ChangeName. A target keeps the list of
 * references that aim at it and a count per holder, so a holder stays linked to the target by
 * FreeNotification while any of its references aim there.
 */
#include "platform/classes/Component.h"

#include "platform/classes/Filer.h"
#include "platform/classes/PropertyRegistry.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

namespace kv {

KV_REGISTER(TComponent) { P.Integer(u"Tag", &TComponent::Tag).Default(0); }

namespace {

// A function-local static is built on first use, so registration works whatever the order of
// static initialisation.
std::vector<TComponent*>& GlobalRoots() {
  static std::vector<TComponent*> roots;
  return roots;
}

// Only ASCII letters and '_' count; characters outside ASCII are rejected.
bool IsIdentStart(Char c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }

}  // namespace

bool IsValidIdent(StringView name) {
  if (name.empty() || !IsIdentStart(name[0])) return false;
  return std::all_of(name.begin() + 1, name.end(),
                     [](Char c) { return IsIdentStart(c) || (c >= u'0' && c <= u'9'); });
}

TComponent::TComponent(TComponent* owner) {
  if (owner) owner->InsertComponent(this);
}

void TComponent::operator delete(TComponent* component, std::destroying_delete_t) {
  if (!component) return;
  component->BeforeDestruction();
  // This is taken before the destructor runs, while the dynamic type still names the full object.
  void* memory = dynamic_cast<void*>(component);  // the start of the most derived object
  component->~TComponent();
  ::operator delete(memory);
}

void TComponent::BeforeDestruction() { Detach(); }

void TComponent::Detach() {
  // Each step checks its own state (the csDestroying flag, empty lists, null owner or parent, the
  // root flag), which is what lets the destructor repeat Detach.
  Destroying();
  RemoveFreeNotifications();
  ClearReferences();
  DetachFromParent();
  if (FOwner) FOwner->RemoveComponent(this);
  if (FGlobalRoot) UnregisterGlobalRoot(this);
}

TComponent::~TComponent() {
  Detach();
  // This component is no longer whole: its components leave without telling it, and the name
  // index goes as a whole.
  FNames.Clear();
  while (!FComponents.empty()) {
    TComponent* c = FComponents.back();
    // Remove rather than RemoveComponent, so this half-destroyed component gets no Notification; c
    // then sees a null owner in its own BeforeDestruction.
    Remove(c);
    delete c;
  }
}

void TComponent::SetName(const String& newName) {
  if (newName == FName) return;
  if (!newName.empty() && !IsValidIdent(newName))
    throw EComponentError(u"'" + newName + u"' is not a valid component name");
  // ValidateRename accepts a change of case only: it lets "Button1" become "BUTTON1" but rejects a
  // name another component already holds.
  if (FOwner) FOwner->ValidateRename(this, FName, newName);
  ChangeName(newName);
}

void TComponent::ChangeName(const String& newName) {
  // The entry is taken out and put back so the index is keyed by the new name.
  if (FOwner) FOwner->FNames.Remove(this);
  FName = newName;
  if (FOwner && !FName.empty()) FOwner->FNames.Add(this);
}

void TComponent::ValidateRename(TComponent* component, StringView currentName, StringView newName) const {
  // Empty names never collide, and renaming to the same name without case collides only with
  // itself.
  if (newName.empty() || SameText(currentName, newName)) return;
  TComponent* other = FindComponent(newName);
  if (other && other != component)
    throw EComponentError(u"A component named " + String(newName) + u" already exists");
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount())
    throw EListError(u"List index out of bounds (" + IntToStr(index) + u")");
  return FComponents[index];
}

int TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  const auto& list = FOwner->FComponents;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

TComponent* TComponent::FindComponent(StringView name) const {
  return name.empty() ? nullptr : FNames.Find(name);
}

void TComponent::InsertComponent(TComponent* component) {
  if (!component || component->FOwner == this) return;
  // The name is checked against this owner before the component leaves its old owner, so a
  // duplicate name leaves it where it was.
  ValidateRename(component, u"", component->FName);
  if (component->FOwner) component->FOwner->RemoveComponent(component);
  Insert(component);
  if (IsDesigning()) component->SetDesigning(true);
  Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  if (!component || component->FOwner != this) return;
  Remove(component);
  Notification(component, opRemove);
}

void TComponent::Insert(TComponent* component) {
  FComponents.push_back(component);
  component->FOwner = this;
  // Unnamed components are not indexed; FindComponent returns nullptr for an empty name before it
  // looks.
  if (!component->FName.empty()) FNames.Add(component);
}

void TComponent::Remove(TComponent* component) {
  // Components mostly leave last first (an owner freeing them, a failed load): search from the end.
  auto it = std::find(FComponents.rbegin(), FComponents.rend(), component);
  if (it != FComponents.rend()) FComponents.erase(std::next(it).base());
  FNames.Remove(component);
  component->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
  // All of them are marked before any is freed, so each sees its siblings as destroying while it
  // is torn down.
  for (TComponent* c : FComponents) c->Destroying();
  // Each one's BeforeDestruction takes it out of the list and tells this component.
  while (!FComponents.empty()) delete FComponents.back();
}

void TComponent::Destroying() {
  // The flag stops the recursion on a repeat call, and it spreads down the whole ownership tree.
  if (FComponentState.Contains(csDestroying)) return;
  FComponentState.Include(csDestroying);
  for (TComponent* c : FComponents) c->Destroying();
}

void TComponent::SetDesigning(bool value, bool setChildren) {
  if (value)
    FComponentState.Include(csDesigning);
  else
    FComponentState.Exclude(csDesigning);
  if (setChildren)
    for (TComponent* c : FComponents) c->SetDesigning(value, true);
}

void TComponent::FreeNotification(TComponent* component) {
  if (!component || component == this) return;
  // Add is true only for a new link; the call back then finds it present and stops, so each side
  // links once.
  if (FFreeNotifies.Add(component)) component->FreeNotification(this);
  FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (!component) return;
  // Unlinks both sides with the same stop-on-second-call rule as FreeNotification.
  if (FFreeNotifies.Remove(component)) component->RemoveFreeNotification(this);
}

void TComponent::RemoveFreeNotifications() {
  while (!FFreeNotifies.Empty()) {
    TComponent* c = FFreeNotifies.TakeLast();
    // Unlinked on both sides before it hears, so an override that skips the base leaves no trace.
    c->FFreeNotifies.Remove(this);
    c->Notification(this, opRemove);
  }
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  // The base only unlinks; overrides clear their own pointers first.
  if (operation == opRemove && component) RemoveFreeNotification(component);
}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::ReadState(TReader& reader) {
  if (reader.Parent()) SetParentComponent(reader.Parent());
  reader.ReadData(*this);
}

void TComponent::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
  if (root == this)
    for (TComponent* c : FComponents)
      if (!c->HasParent()) proc(c);
  // A child may free or detach others while it is written; walk a copy.
  if (FChildComponents)
    for (TComponent* c : std::vector<TComponent*>(*FChildComponents))
      if (c->Owner() == root) proc(c);
}

void TComponent::RegisterHandler(const String& name, THandler handler) {
  // The map is made on first use; keys are upper-cased so lookups ignore case, and registering a
  // name again replaces its handler.
  if (!FHandlers) FHandlers = std::make_unique<std::map<String, THandler, std::less<>>>();
  (*FHandlers)[UpperCase(name)] = std::move(handler);
}

const THandler* TComponent::FindHandler(StringView name) const {
  if (!FHandlers) return nullptr;
  auto it = FHandlers->find(UpperCase(name));
  return it == FHandlers->end() ? nullptr : &it->second;
}

void RegisterGlobalRoot(TComponent* root) {
  // The flag keeps a root from being listed twice.
  if (!root || root->FGlobalRoot) return;
  GlobalRoots().push_back(root);
  root->FGlobalRoot = true;
}

void UnregisterGlobalRoot(TComponent* root) {
  if (!root || !root->FGlobalRoot) return;
  auto& roots = GlobalRoots();
  // The flag ensures the root is in the list, so find does not return end.
  roots.erase(std::find(roots.begin(), roots.end(), root));
  root->FGlobalRoot = false;
}

TComponent* FindGlobalComponent(StringView name) {
  if (name.empty()) return nullptr;
  // Roots are searched in registration order, so the first one with the name wins.
  for (TComponent* c : GlobalRoots())
    if (SameText(c->Name(), name)) return c;
  return nullptr;
}

const TMetaClass* FindComponentClass(StringView className) {
  const TMetaClass* cls = FindClass(className);
  return cls && cls->CanCreate() && cls->InheritsFrom(TComponent::StaticClass()) ? cls : nullptr;
}

TComponent* CreateComponent(const TMetaClass& cls, TComponent* owner) {
  if (!cls.CanCreate() || !cls.InheritsFrom(TComponent::StaticClass()))
    throw EComponentError(u"Cannot create a component of class " + cls.ClassName());
  // The InheritsFrom check makes the static_cast valid.
  return static_cast<TComponent*>(cls.Create(owner));
}

// Each reference knows its slot in the target's list and each holder's count is kept beside it,
// so that freeing many components that one target's references name stays linear.
struct TComponent::TReferences {
  std::vector<TComponentRefBase*> Refs;
  std::unordered_map<TComponent*, int> Holders;
};

void TComponentRefBase::SetTarget(TComponent* target) {
  TComponent* old = FTarget;
  if (old == target) return;
  if (old) {
    // Swap-remove: the last reference takes over the leaving one's slot, so [A,B,C] without A
    // (slot 0) becomes [C,B] with C's FSlot set to 0.
    auto& refs = old->FReferences->Refs;
    TComponentRefBase* last = refs.back();
    refs[FSlot] = last;
    last->FSlot = FSlot;
    refs.pop_back();
    // The holder stays linked while another of its references still aims at the old target.
    if (FHolder) {
      auto& holders = old->FReferences->Holders;
      const auto it = holders.find(FHolder);
      if (it != holders.end() && --it->second == 0) {
        holders.erase(it);
        FHolder->RemoveFreeNotification(old);
      }
    }
  }
  FTarget = target;
  if (target) {
    if (!target->FReferences) target->FReferences = std::make_unique<TComponent::TReferences>();
    // The new reference goes at the end, and its slot is that index.
    FSlot = target->FReferences->Refs.size();
    target->FReferences->Refs.push_back(this);
    if (FHolder) {
      ++target->FReferences->Holders[FHolder];
      // FreeNotification links only once, however many references this holder has.
      target->FreeNotification(FHolder);
    }
  }
}

void TComponent::ClearReferences() {
  if (!FReferences) return;
  // Only the targets are cleared, not through SetTarget; the holders' links were already removed
  // by RemoveFreeNotifications earlier in Detach.
  for (TComponentRefBase* r : FReferences->Refs) r->FTarget = nullptr;
  FReferences.reset();
}

void TComponent::SetParentComponent(TComponent* parent) {
  if (parent == FParentComponent) return;
  // A refused parent leaves the current parent in place.
  if (parent && !parent->AcceptsChild(this)) return;
  DetachFromParent();
  if (!parent) return;
  if (!parent->FChildComponents) parent->FChildComponents = std::make_unique<std::vector<TComponent*>>();
  parent->FChildComponents->push_back(this);
  FParentComponent = parent;
}

bool TComponent::AcceptsChild(const TComponent*) const { return false; }

const std::vector<TComponent*>& TComponent::ChildComponents() const {
  // A shared empty vector stands in when no child list has been made.
  static const std::vector<TComponent*> none;
  return FChildComponents ? *FChildComponents : none;
}

void TComponent::DetachFromParent() {
  if (FParentComponent) {
    // Links are cut in both directions: this component leaves its parent, and its own children
    // lose their parent pointer.
    std::erase(*FParentComponent->FChildComponents, this);
    FParentComponent = nullptr;
  }
  if (FChildComponents) {
    for (TComponent* c : *FChildComponents) c->FParentComponent = nullptr;
    FChildComponents.reset();
  }
}

}  // namespace kv
