// TComponent: a named persistent object that may own other components. An owner frees what it owns;
// references to components somebody else owns are TComponentRef members, which clear themselves
// (plain pointers work too, cleared by the holder's Notification). Components are what text
// resources declare: the loader creates them by registered class name, the writer asks each for its
// children.
//
// Ownership. Owned components are created with new and belong to their owner from then on; a root
// (no owner) belongs to whoever created it, a std::unique_ptr usually. An owner frees its
// components, last first, after its own destructor body has run (as C++ orders destructors), so a
// derived destructor still finds them in place.
//
// Destruction in two steps. Freeing a component with delete (a std::unique_ptr's deleter, an
// owner freeing what it owns) first runs BeforeDestruction while the component is still its full
// class: it is marked csDestroying with everything it owns, its free-notification links and its
// owner hear Notification(this, opRemove), and it leaves its owner. Only then do the C++
// destructors run. A component that lives on the stack or inside another object is not freed by
// delete; its destructor does the same steps, by which time its derived parts are gone.
//
// Who hears what (Notification):
//  - opInsert reaches the new owner only, not the owner's other components (announcing every
//    arrival to every sibling made loading n components cost n squared). The component inserted is
//    not built yet: the TComponent constructor inserts it before any derived constructor has run,
//    so an owner must not look beyond its address there. Look at it after Loaded.
//  - opRemove reaches the owner a component leaves, and every component linked to it by
//    FreeNotification, in both directions. It is not passed on to the owner's other components:
//    a component that keeps a pointer to another one, sibling or not, links itself to it with
//    FreeNotification and clears the pointer in its Notification override.
// Finding a name, inserting and renaming cost the same however many components an owner holds (a
// name index per owner), and so do linking and unlinking (a hashed list once the links are many).
// Removing the last component is as cheap (an owner frees its components last first); removing
// another one moves those after it down by one place.
#pragma once

#include "platform/classes/ComponentLists.h"
#include "platform/classes/EnumInfo.h"
#include "platform/classes/EnumSet.h"
#include "platform/classes/Handler.h"
#include "platform/classes/Persistent.h"

#include <functional>
#include <map>
#include <memory>
#include <new>
#include <vector>

namespace kv {

class TReader;
class TComponent;

// A reference from an object to a component somebody else owns, held as a member of the object
// (a component or a collection item, say). It clears itself when the component is destroyed,
// after the component's free-notification links have heard of it. When the holder is a component,
// the pair is also linked by free notification, so the holder still hears of the removal in
// Notification and can compare the removed component with the reference there.
class TComponentRefBase {
 public:
  TComponentRefBase(const TComponentRefBase&) = delete;
  TComponentRefBase& operator=(const TComponentRefBase&) = delete;

 protected:
  explicit TComponentRefBase(TComponent* holder) : FHolder(holder) {}
  ~TComponentRefBase() { SetTarget(nullptr); }
  void SetTarget(TComponent* target);
  TComponent* FTarget = nullptr;

 private:
  friend class TComponent;
  TComponent* FHolder;
  // Where this reference sits in its target's list, so that leaving it takes constant time.
  size_t FSlot = 0;
};

template <class T>
class TComponentRef : public TComponentRefBase {
 public:
  using TTarget = T;
  // holder: the component that holds the reference, nullptr for other holders.
  explicit TComponentRef(TComponent* holder = nullptr) : TComponentRefBase(holder) {}
  T* Get() const { return static_cast<T*>(FTarget); }
  void Set(T* target) { SetTarget(target); }
  TComponentRef& operator=(T* target) {
    SetTarget(target);
    return *this;
  }
  operator T*() const { return Get(); }
  T* operator->() const { return Get(); }
};

KV_DECLARE_EXCEPTION(EComponentError, Exception);  // invalid or duplicate component name

enum TComponentStateFlag {
  csLoading,     // created by a loader; cleared by Loaded
  csReading,     // the loader is setting this component's properties
  csWriting,     // a writer is writing this component
  csDestroying,  // the component or its owner is being destroyed (from BeforeDestruction on)
  csDesigning,   // edited by a designer rather than running
  csAncestor,    // declared by an ancestor resource (never set: resources do not inherit)
  csFreeNotification,  // linked to other components by FreeNotification
  csInline,      // a nested root (never set: nested roots are not supported)
};
using TComponentState = TEnumSet<TComponentStateFlag>;

enum TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
  KV_CLASS(TComponent, TPersistent)
 public:
  // What the metaclass hands a new instance: components are made with their owner.
  using TOwnerClass = TComponent;
  // The owner (may be null) takes ownership: it frees this component when it is freed itself.
  explicit TComponent(TComponent* owner);
  // Runs the steps of BeforeDestruction that have not run (a component not freed by delete), then
  // frees the owned components, last first.
  ~TComponent() override;
  // delete of any component: BeforeDestruction while the object is still its full class, then
  // the destructors, then the memory of the whole object (found with dynamic_cast<void*>). It frees
  // with the plain deallocation function: component classes are not over-aligned. Components come
  // from the global operator new; a constructor that throws gives the memory back through the
  // plain global delete, never through this one.
  void operator delete(TComponent* component, std::destroying_delete_t);

  const String& Name() const { return FName; }
  // An empty name or an identifier (letter or "_", then letters, digits, "_") unique among the
  // owner's components, compared without case. Raises EComponentError otherwise.
  virtual void SetName(const String& newName);
  TComponent* Owner() const { return FOwner; }
  TPersistent* GetOwner() const override { return FOwner; }

  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int index) const;
  // Position in the owner's list, -1 without owner.
  int ComponentIndex() const;
  // The owned component with this name (without case), or nullptr.
  TComponent* FindComponent(StringView name) const;
  // Takes over a component from its current owner (if any); the name must be unique here. A
  // designed owner's components are designed too (a designer loading a form).
  void InsertComponent(TComponent* component);
  // Releases an owned component without freeing it; it has no owner afterwards.
  void RemoveComponent(TComponent* component);
  // Frees every owned component, last first, all marked csDestroying first; this component hears
  // each of them leave (opRemove) while it is still whole.
  void DestroyComponents();
  // Marks this component and everything it owns as being destroyed.
  void Destroying();

  TComponentState ComponentState() const { return FComponentState; }
  bool IsLoading() const { return FComponentState.Contains(csLoading); }
  bool IsDesigning() const { return FComponentState.Contains(csDesigning); }
  bool IsDestroying() const { return FComponentState.Contains(csDestroying); }
  void SetDesigning(bool value, bool setChildren = true);
  // Registered as a root that other resources may name (RegisterGlobalRoot).
  bool IsGlobalRoot() const { return FGlobalRoot; }

  // Links this component and another so that each hears of the other's destruction
  // (Notification with opRemove); every reference to another component is linked this way.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);
  // Hears of a component inserted into this one (opInsert: not built yet), of an owned component
  // leaving, and of a linked component being destroyed (opRemove: still its full class). The
  // base unlinks a removed component. Overrides clear their references and call the base.
  virtual void Notification(TComponent* component, TOperation operation);

  // Runs once after a loader has set every property and resolved every reference; the base
  // clears csLoading. Overrides call the base first.
  virtual void Loaded();
  // Called by the loader for each component it creates; the base tells the component its parent
  // (SetParentComponent with the enclosing component) and reads its properties and children.
  virtual void ReadState(TReader& reader);
  // Hands the components to write inside this one. As the root, the base hands every owned
  // component that has no parent component; otherwise nothing.
  // Hands the components to write inside this one: as the root, every owned component that has no
  // parent component; and, for any component, its child components that the root owns.
  virtual void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root);

  // Nesting in resources. A component declared inside another becomes its child when the enclosing
  // component accepts it (AcceptsChild); the writer writes children inside their parent again. A
  // child leaves its parent when either is destroyed or SetParentComponent(nullptr) is called.
  virtual TComponent* GetParentComponent() const { return FParentComponent; }
  virtual bool HasParent() const { return GetParentComponent() != nullptr; }
  // The base attaches to parent when it accepts this component and ignores it otherwise; nullptr
  // detaches.
  virtual void SetParentComponent(TComponent* parent);
  // Whether child may nest in this component; the base accepts none.
  virtual bool AcceptsChild(const TComponent* child) const;
  // The attached children, in the order they were attached.
  const std::vector<TComponent*>& ChildComponents() const;

  // Event handlers this component offers, as a root, to the event properties of its resource.
  template <class Sig>
  void RegisterHandler(const String& name, std::function<Sig> handler) {
    RegisterHandler(name, THandler(std::move(handler)));
  }
  void RegisterHandler(const String& name, THandler handler);
  const THandler* FindHandler(StringView name) const;

  // Free integer for the application, published as "Tag".
  int32_t Tag = 0;

 protected:
  // The first step of freeing a component by delete, run while it is still its full class: marks
  // it csDestroying with everything it owns, tells its linked components and its owner
  // (Notification with opRemove), leaves its owner and the registered roots. Overrides do their
  // own work (fire an event, say) and call the base; they must not throw.
  virtual void BeforeDestruction();

 private:
  friend class TResourceReader;
  friend class TResourceWriter;
  friend class TComponentNames;
  friend class TComponentRefBase;
  friend void RegisterGlobalRoot(TComponent* root);
  friend void UnregisterGlobalRoot(TComponent* root);

  void ValidateRename(TComponent* component, StringView currentName, StringView newName) const;
  void Insert(TComponent* component);
  void Remove(TComponent* component);
  void RemoveFreeNotifications();
  void ClearReferences();
  void DetachFromParent();
  // The steps of BeforeDestruction that belong to TComponent; each does nothing the second time.
  void Detach();
  // Changes the name without checks, keeping the owner's name index (the loader's rollback).
  void ChangeName(const String& newName);

  String FName;
  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FComponents;
  TComponentNames FNames;  // the named owned components
  TComponentLinks FFreeNotifies;
  std::unique_ptr<std::map<String, THandler, std::less<>>> FHandlers;  // keys upper-cased
  // The TComponentRefs aiming here, and how many of them each holder has.
  struct TReferences;
  std::unique_ptr<TReferences> FReferences;
  TComponent* FParentComponent = nullptr;
  std::unique_ptr<std::vector<TComponent*>> FChildComponents;
  TComponentState FComponentState;
  bool FGlobalRoot = false;
};

bool IsValidIdent(StringView name);

// Roots (data modules, forms) that references in other resources may name as "Module.Name".
// A loaded root is registered automatically and leaves the list when it is freed.
void RegisterGlobalRoot(TComponent* root);
void UnregisterGlobalRoot(TComponent* root);
// The first registered root with this name (without case), or nullptr.
TComponent* FindGlobalComponent(StringView name);

// The registered class with this name (without case) when it is a component class that can make
// instances; nullptr otherwise.
const TMetaClass* FindComponentClass(StringView className);
// A new component of that class owned by owner (may be null).
TComponent* CreateComponent(const TMetaClass& cls, TComponent* owner);

}  // namespace kv
