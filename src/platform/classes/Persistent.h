// TPersistent: the base of everything whose state can be copied (Assign) and streamed in a text
// resource. Its published properties are registered in the property registry (PropertyRegistry.h);
// state that is not a published property reaches the resource through DefineProperties.
#pragma once

#include "platform/rtl/Exception.h"
#include "platform/rtl/Object.h"

#include <memory>
#include <utility>
#include <vector>

namespace kv {

class TFiler;
class TPropInfo;

class TPersistent;

// Told of every persistent object while its destructor runs, so that code holding plain pointers
// to persistent objects outside free notification can drop them: the resource loader's references
// waiting to be set. A hook, because the loader sits above this folder; the loader installs it
// when it keeps a waiting reference. One per process, and no test seam: a test that replaced it
// would leave the loader's waiting references dangling.
using TPersistentGoneProc = void (*)(const TPersistent* instance) noexcept;
// Installs proc (nullptr: none) and answers the previous one.
TPersistentGoneProc SetPersistentGoneProc(TPersistentGoneProc proc);

class TPersistent : public TObject {
  KV_CLASS(TPersistent, TObject)
 public:
  TPersistent() = default;
  TPersistent(const TPersistent&) = delete;
  TPersistent& operator=(const TPersistent&) = delete;
  // Tells the gone hook (SetPersistentGoneProc).
  ~TPersistent() override;

  // Copies the state of source into this object. The base asks source->AssignTo(this); a class that
  // can take another class's state overrides Assign, one that can give its state overrides AssignTo.
  // Neither knowing how raises EConvertError "Cannot assign a <source> to a <dest>".
  virtual void Assign(const TPersistent* source);
  // Declares the unpublished data a resource carries for this object (list and binary values).
  // The base declares what the class's property block declares with P.List and P.Binary.
  virtual void DefineProperties(TFiler& filer);
  // The object this one belongs to (a component's owner, a collection item's collection, ...);
  // used to find the root that names components and handlers for this object.
  virtual TPersistent* GetOwner() const { return nullptr; }

 protected:
  virtual void AssignTo(TPersistent* dest) const;
  [[noreturn]] void AssignError(const TPersistent* source) const;

 private:
  friend class TPropInfo;
  // Names of the handlers bound to this object's event properties, so that a writer can name them.
  std::unique_ptr<std::vector<std::pair<const TPropInfo*, String>>> FHandlerNames;
};

}  // namespace kv
