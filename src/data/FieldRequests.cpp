// The field side of binding: refreshing and committing the bound controls, focus, and the
// pull-down and help requests of a control.
#include "data/BoundControl.h"
#include "data/CustomField.h"
#include "data/FieldsUnit.h"
#include "platform/classes/Events.h"
#include "text/boxes/MessageBoxes.h"
#include "text/plain/TranslateText.h"

#include <algorithm>

namespace kv {

namespace {
THook<TShowValueListProc>& ValueListHook() {
  static THook<TShowValueListProc> hook;
  return hook;
}
}  // namespace

TShowValueListProc ShowValueListProc() { return ValueListHook().Get(); }
TShowValueListProc SetShowValueListProc(TShowValueListProc proc) { return ValueListHook().Set(std::move(proc)); }

// Whether a control of a copy of the list taken when removals counted `removals` is still bound:
// looked up only when some control left since (a refresh walk stays linear in the controls).
bool TCustomKVField::StillLinked(TKVBoundControl* control, uint64_t removals) const {
  if (LinkedControlRemovals() == removals) return true;
  const auto& now = LinkedControls();
  return std::find(now.begin(), now.end(), control) != now.end();
}

void TCustomKVField::UpdateLinkedControls(bool propertiesOnly, bool recreateWindows, bool force) {
  if ((FieldsUpdating() && !force) || LinkedControls().empty()) return;
  auto refresh = [&](TKVBoundControl* control) {
    if (recreateWindows && control->IsWindowed() && control->HandleAllocated()) control->RecreateWindow();
    if (control->BoundKind() == TBoundControlKind::Data) {
      if (propertiesOnly)
        control->UpdateControlProperties();
      else
        control->UpdateControlValue();
    } else {
      control->UpdateControl();
    }
  };
  // One control (the usual case): nothing to walk.
  if (LinkedControls().size() == 1) return refresh(LinkedControls().front());
  // A control may unbind itself (or another) while it refreshes: walk a copy, skip the departed.
  const std::vector<TKVBoundControl*> controls = LinkedControls();
  const uint64_t removals = LinkedControlRemovals();
  for (TKVBoundControl* control : controls)
    if (StillLinked(control, removals)) refresh(control);
}

void TCustomKVField::CommitLinkedControls() {
  if (ReadOnly()) return;
  const std::vector<TKVBoundControl*> controls = LinkedControls();
  const uint64_t removals = LinkedControlRemovals();
  for (TKVBoundControl* control : controls) {
    if (!StillLinked(control, removals)) continue;
    const TBoundControlKind kind = control->BoundKind();
    if (kind != TBoundControlKind::Caption && kind != TBoundControlKind::Container) control->UpdateFieldFromControl();
  }
}

TKVBoundControl* TCustomKVField::FirstEditControl() const {
  for (TKVBoundControl* control : LinkedControls())
    // Only a control with a value takes input: a windowed button or notebook bound for its
    // visibility is no place to type the field's value.
    if (control->IsWindowed() && control->BoundKind() == TBoundControlKind::Data) return control;
  return nullptr;
}

bool TCustomKVField::FocusEditControl() {
  TKVBoundControl* control = FirstEditControl();
  if (!control) return false;
  try {
    if (control->CanFocus()) control->SetFocus();
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

std::vector<String> TCustomKVField::PullDownValues() { return {}; }

bool TCustomKVField::DoPullDown(TKVBoundControl* control, const String& text, int x, int y, int w, int h,
                                const TSetTextEvent& callback) {
  FireEvent(OnBeforePullDown, this, text);
  if (OnPullDown) {
    FireEvent(OnPullDown, control, callback, text, x, y, w, h);
    return true;
  }
  // The lookup's selection list, unless it is to be a tree list (those lists are not offered
  // here) or no list could be shown: then the requests below answer.
  if (TCustomLookUp* lookUp = LookUp(); lookUp && !ReadOnly()) {
    const bool treeList = PullDownDisplayStyle() == pdsTreeList ||
                          (PullDownDisplayStyle() == pdsTreeListIfManyItems && lookUp->GetCount() > 60);
    if (!treeList && lookUp->PullDown(x, y, w, h, LookUpReturnStr(), callback)) return true;
  }
  if (IsBooleanKind(GetFieldKind()) && !ReadOnly())
    if (const TShowValueListProc show = ShowValueListProc()) {
      show(control, PullDownValues(), text, callback);
      return true;
    }
  return DoHelp(control, text, callback);
}

bool TCustomKVField::DoHelp(TKVBoundControl* control, const String& text, const TSetTextEvent& callback) {
  const String t = IsBlank(text) ? GetDisplayText() : text;
  FireEvent(OnBeforeHelp, this, t);
  // The parent's help context is zeroed for the request only, and put back afterwards.
  const std::function<void()> restore = control ? control->SuspendHelpContext() : std::function<void()>();
  struct TRestore {
    const std::function<void()>& Fn;
    ~TRestore() {
      if (Fn) Fn();
    }
  } restoreAtEnd{restore};
  if (OnHelp) {
    FireEvent(OnHelp, control, callback, t);
    return true;
  }
  // The control does not name its form here: the list is shown without an owning form.
  if (TCustomLookUp* lookUp = LookUp())
    if (lookUp->ShowHelpList(nullptr, LookUpReturnStr(), callback)) return true;
  if (IsBooleanKind(GetFieldKind()))
    if (const TShowValueListProc show = ShowValueListProc()) {
      show(control, PullDownValues(), t, callback);
      return true;
    }
  if (!HasHintText()) return false;
  ShowHelpText(control ? TranslateText(control->Hint()) : GetHintOrCaption());
  return true;
}

bool TCustomKVField::PullDownEnabled() {
  if (OnPullDown || !ReadOnly()) return true;
  if (GetFieldKind() == fkString) return true;
  return HasHintText();
}

// The composed hint always ends with the value; what decides is whether there is any text of the
// field's own to show (a hint, or the caption the hint falls back to).
bool TCustomKVField::HasHintText() { return !IsBlank(GetRawHint()) || !IsBlank(GetCaption()); }

}  // namespace kv
