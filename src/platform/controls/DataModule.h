// TDataModule: the root of a data module, a non-visual container whose components (records,
// fields, lookups) are declared in a text resource. Other resources refer to its components as
// "ModuleName.ComponentName"; the module is a registered root from its construction on.
#pragma once

#include "platform/classes/Component.h"
#include "platform/classes/Events.h"

#include <memory>
#include <string_view>

namespace kv {

class TDataModule : public TComponent {
  KV_CLASS(TDataModule, TComponent)
 public:
  explicit TDataModule(TComponent* owner = nullptr);
  // A module on the stack or inside another object fires OnDestroy here, when BeforeDestruction
  // has not: its derived parts are gone by then.
  ~TDataModule() override;

  // Reads the module's components from a resource, then fires OnCreate. A failure leaves no
  // component of that resource behind and raises EResourceError (EReadError for a missing
  // embedded resource, the stream's error for a missing file).
  void LoadFromText(StringView text, const String& fileName = u"<text>");
  void LoadFromUtf8(std::string_view utf8, const String& fileName = u"<text>");
  void LoadFromFile(const String& path);
  void LoadFromResource(StringView name);

  // A new module of class T read from an embedded resource; nothing is left behind on failure.
  // T's constructor may register the handlers the resource's events name.
  template <class T = TDataModule>
  static std::unique_ptr<T> CreateFromResource(StringView name) {
    auto module = std::make_unique<T>(nullptr);
    module->LoadFromResource(name);
    return module;
  }
  // The same, owned by owner.
  template <class T = TDataModule>
  static T* CreateFromResource(StringView name, TComponent* owner) {
    std::unique_ptr<T> module = CreateFromResource<T>(name);
    owner->InsertComponent(module.get());
    return module.release();
  }

  TNotifyEvent OnCreate;
  // Fires when the module is freed, before anything else happens to it: the module is still its
  // full class, marked csDestroying, and every component is still there.
  TNotifyEvent OnDestroy;

 protected:
  void BeforeDestruction() override;

 private:
  void DoCreate();
  void DoDestroy();
  bool FDestroyFired = false;
};

}  // namespace kv
