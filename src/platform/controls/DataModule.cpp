/*
 * Implements the data module root. It is registered as a global root when constructed, and it
 * fires OnCreate after each successful load from a resource. OnDestroy fires once when the module
 * is freed, from BeforeDestruction or, when that did not run, from the destructor.
 */
#include "platform/controls/DataModule.h"

#include "platform/classes/Events.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/resources/ComponentResource.h"

namespace kv {


KV_REGISTER(TDataModule) {
  P.Event(u"OnCreate", &TDataModule::OnCreate);
  P.Event(u"OnDestroy", &TDataModule::OnDestroy);
}

TDataModule::TDataModule(TComponent* owner) : TComponent(owner) { RegisterGlobalRoot(this); }

TDataModule::~TDataModule() {
  // DoDestroy sets FDestroyFired, so a module freed through BeforeDestruction does not fire
  // OnDestroy a second time.
  if (FDestroyFired) return;
  // Not freed by delete, so no BeforeDestruction ran.
  Destroying();
  DoDestroy();
}

void TDataModule::BeforeDestruction() {
  Destroying();
  DoDestroy();
  TComponent::BeforeDestruction();
}

void TDataModule::DoCreate() { FireEvent(OnCreate, this); }

void TDataModule::DoDestroy() {
  FDestroyFired = true;
  FireEvent(OnDestroy, this);
}

void TDataModule::LoadFromText(StringView text, const String& fileName) {
  ReadComponentResource(*this, text, fileName);
  // OnCreate fires only after the read returns, so a read that throws never reaches it.
  DoCreate();
}

void TDataModule::LoadFromUtf8(std::string_view utf8, const String& fileName) {
  ReadComponentResourceUtf8(*this, utf8, fileName);
  DoCreate();
}

void TDataModule::LoadFromFile(const String& path) {
  ReadComponentResourceFile(*this, path);
  DoCreate();
}

void TDataModule::LoadFromResource(StringView name) {
  ReadComponentResourceNamed(*this, name);
  DoCreate();
}

}  // namespace kv
