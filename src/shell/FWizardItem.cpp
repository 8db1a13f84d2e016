/*
 * Implements the wizard page's button flags, its resource loading and its defaults. Each flag
 * setter stores its value and fires OnChangeButtEnebled. LoadPage layers a class-named resource
 * over the common page resource, and InitPage resets everything through those setters.
 */
#include "shell/FWizardItem.h"

#include "platform/classes/PropertyRegistry.h"
#include "platform/resources/ResourceRegistry.h"

#include <string_view>

namespace kv {

// Publishes OnChangeButtEnebled under its name so that a resource can bind a handler to it.
KV_REGISTER(TF_WizardItem) { P.Event(u"OnChangeButtEnebled", &TF_WizardItem::OnChangeButtEnebled); }

TF_WizardItem::TF_WizardItem(TComponent* owner) : TForm(owner) {}

void TF_WizardItem::SetFlag(bool& flag, bool value) {
  flag = value;
  // Fired even when the value did not change: the host recomputes from the whole page anyway.
  FireEvent(OnChangeButtEnebled, this);
}

void TF_WizardItem::SetBackEnabled(bool value) { SetFlag(FBackEnabled, value); }
void TF_WizardItem::SetNextEnabled(bool value) { SetFlag(FNextEnabled, value); }
void TF_WizardItem::SetFinishVisible(bool value) { SetFlag(FFinishVisible, value); }
void TF_WizardItem::SetCancelVisible(bool value) { SetFlag(FCancelVisible, value); }
void TF_WizardItem::SetNextIsDefault(bool value) { SetFlag(FNextIsDefault, value); }

// Loads the common F_WizardItem look first, then the page's own resource on top. For example,
// TF_PersonPage reads F_WizardItem and then F_PersonPage.
void TF_WizardItem::LoadPage() {
  LoadFromResource(u"F_WizardItem");
  const String& cls = ClassName();
  // The base class itself, names shorter than two characters and names without a leading 'T' stop
  // after the common resource.
  if (cls == u"TF_WizardItem" || cls.size() < 2 || cls[0] != u'T') return;
  const String own = cls.substr(1);
  std::string_view bytes;
  // Without a resource of its own, a page keeps only the common look, and no error is raised.
  if (FindResource(own, bytes)) LoadFromResource(own);
}

// Each flag goes through its setter, so this fires OnChangeButtEnebled five times; the two indexes
// are plain fields and fire nothing.
void TF_WizardItem::InitPage() {
  SetBackEnabled(true);
  SetNextEnabled(false);
  SetFinishVisible(false);
  SetCancelVisible(true);
  SetNextIsDefault(false);
  NextPageIndex = -1;
  BackPageIndex = -1;
}

bool TF_WizardItem::CanGoNext() { return true; }

void TF_WizardItem::BeforeNext() {}

}  // namespace kv
