// A page of the wizard (TF_WizardItem): a borderless form that the host (shell/FWizard.h) creates
// when the page is shown and destroys when another replaces it. The page decides which of the
// host's buttons are enabled or shown and which page numbers forward and back lead to; the host
// turns those flags into button states whenever one of them is set.
#pragma once

#include "platform/classes/Events.h"
#include "platform/controls/Form.h"

#include <cstdint>

namespace kv {

// The base of every wizard page; the page's look comes from the resource F_WizardItem (413 by
// 369, no border, Tahoma 8 point), its controls from a resource named after its class without the
// "T" (TF_PersonPage reads F_PersonPage), when the program has one.
class TF_WizardItem : public TForm {
  KV_CLASS(TF_WizardItem, TForm)
 public:
  explicit TF_WizardItem(TComponent* owner = nullptr);

  // The button flags: setting one stores it and fires OnChangeButtEnebled with the page.
  bool BackEnabled() const { return FBackEnabled; }
  void SetBackEnabled(bool value);
  bool NextEnabled() const { return FNextEnabled; }
  void SetNextEnabled(bool value);
  bool FinishVisible() const { return FFinishVisible; }
  void SetFinishVisible(bool value);
  bool CancelVisible() const { return FCancelVisible; }
  void SetCancelVisible(bool value);
  // Forward becomes the host's default button (Enter) while it is enabled.
  bool NextIsDefault() const { return FNextIsDefault; }
  void SetNextIsDefault(bool value);

  // The page number forward goes to, and back (-1: back does nothing).
  int32_t NextPageIndex = -1;
  int32_t BackPageIndex = -1;

  // Fired whenever a button flag is set; the host hooks it to recompute its buttons.
  TNotifyEvent OnChangeButtEnebled;

  // Reads the page's resources (see the class comment); the host calls it once, right after
  // making the page.
  virtual void LoadPage();
  // Sets the flags and indexes to a new page's: back enabled, forward disabled, finish hidden,
  // cancel shown, forward not default, both indexes -1. Pages extend it to set themselves up.
  virtual void InitPage();
  // The page's own judgement whether its input is complete (true here); pages set NextEnabled
  // from it whenever their input changes.
  virtual bool CanGoNext();
  // Runs before the host moves forward; pages store their input here.
  virtual void BeforeNext();

 private:
  void SetFlag(bool& flag, bool value);
  bool FBackEnabled = true;
  bool FNextEnabled = false;
  bool FFinishVisible = false;
  bool FCancelVisible = true;
  bool FNextIsDefault = false;
};

}  // namespace kv
