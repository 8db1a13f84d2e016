// TKVDBControl<TBase>: the binding every data-aware control shares, written once as a mixin over
// the control class it extends (an edit, a memo, a combo box, a check box, a group ...).
//
// The control names its field in KVField (a field, or a field container standing for one); the
// field it really works with is GetBoundField. Binding puts the control in that field's list of
// linked controls, so the field asks it to refresh (UpdateControlValue, UpdateControlProperties or
// UpdateControl) whenever something about the field changes, and to write pending input back
// (UpdateFieldFromControl). Either side going unbinds: a field freed first unbinds every control
// (each hides at run time), a control freed first leaves the field's list.
//
// A concrete control supplies what it shows and writes (the refresh operations and WriteToField);
// the mixin keeps the frame around them: the Writing guard, the hint reference, the visibility rule,
// the focus events.
#pragma once

#include "data/BoundControl.h"
#include "data/CustomField.h"
#include "data/FieldContainer.h"
#include "data/FieldsUnit.h"
#include "text/boxes/MessageBoxes.h"
#include "dbcontrols/DBBinding.h"
#include "platform/classes/Component.h"
#include "platform/controls/WinControl.h"

#include <type_traits>

namespace kv {

template <class TBase>
class TKVDBControl : public TBase, public TKVBoundControl {
 public:
  explicit TKVDBControl(TComponent* owner) : TBase(owner) {}

  // ---- Binding ---------------------------------------------------------------------------------
  // The object as it was assigned; reading answers exactly that object.
  TKVField0* KVField() const { return FKVField.Get(); }
  // Binds, rebinds or unbinds; assigning the current object again does nothing. A control that
  // accepts only some field classes refuses any other with its message in the error box and keeps
  // its binding.
  void SetKVField(TKVField0* value) override;
  // The field the control works with: KVField itself when it is a field this control accepts, the
  // field of a container (when accepted), else none. A field being destroyed counts as none.
  TCustomKVField* GetBoundField() const { return BoundFieldOf(FKVField.Get(), [this](const TCustomKVField& f) { return AcceptsField(f); }); }
  // Set while the control writes into its field: refresh requests are ignored meanwhile.
  bool Writing() const { return FWriting; }

  // ---- When input is written back ---------------------------------------------------------------
  bool SetFieldDataOnExit() const { return FSetFieldDataOnExit; }
  void SetSetFieldDataOnExit(bool value) { FSetFieldDataOnExit = value; }
  bool SetFieldDataOnChange() const { return FSetFieldDataOnChange; }
  void SetSetFieldDataOnChange(bool value) { FSetFieldDataOnChange = value; }
  bool SetFieldDataOnSelChange() const { return FSetFieldDataOnSelChange; }
  void SetSetFieldDataOnSelChange(bool value) { FSetFieldDataOnSelChange = value; }
  bool SetFieldDataOnClick() const { return FSetFieldDataOnClick; }
  void SetSetFieldDataOnClick(bool value) { FSetFieldDataOnClick = value; }
  bool SetFieldDataAfterClick() const { return FSetFieldDataAfterClick; }
  void SetSetFieldDataAfterClick(bool value) { FSetFieldDataAfterClick = value; }

  // ---- What is taken from the field --------------------------------------------------------------
  bool FieldCaption() const { return FFieldCaption; }
  void SetFieldCaption(bool value) {
    FFieldCaption = value;
    RefreshProperties();
  }
  // Off: the binding leaves Visible alone. Switched on while bound, the field's visibility at once.
  bool VisibleAsField() const { return FVisibleAsField; }
  void SetVisibleAsField(bool value) {
    if (FVisibleAsField == value) return;
    FVisibleAsField = value;
    if (value)
      if (TCustomKVField* field = GetBoundField(); field && !this->IsDesigning()) this->SetVisible(field->GetVisible());
  }
  bool FieldAlignment() const { return FFieldAlignment; }
  void SetFieldAlignment(bool value) {
    FFieldAlignment = value;
    RefreshProperties();
  }
  bool FieldDisplayStyle() const { return FFieldDisplayStyle; }
  void SetFieldDisplayStyle(bool value) {
    FFieldDisplayStyle = value;
    RefreshProperties();
  }

  // ---- What the field asks (TKVBoundControl) ------------------------------------------------------
  TBoundControlKind BoundKind() const override { return TBoundControlKind::Data; }
  // The refresh operations of a control with a value; the concrete control gives them meaning.
  void UpdateControlValue() override {}
  void UpdateControlProperties() override {}
  // The single refresh of a control without a value; a data control answers it with its value.
  void UpdateControl() override { UpdateControlValue(); }
  // The common frame of every write: nothing without a field, while writing, or while the control
  // shows the field's default unchanged; Writing is set around WriteToField (and cleared when the
  // field throws); a field left at its default is shown as such again.
  void UpdateFieldFromControl() override;

  bool IsWindowed() const override { return std::is_base_of_v<TWinControl, TBase>; }
  bool HandleAllocated() const override {
    if constexpr (std::is_base_of_v<TWinControl, TBase>) return TBase::HandleAllocated();
    return false;
  }
  void RecreateWindow() override {
    if constexpr (std::is_base_of_v<TWinControl, TBase>) TBase::RecreateWnd();
  }
  bool CanFocus() const override {
    if constexpr (std::is_base_of_v<TWinControl, TBase>) return TBase::CanFocus();
    return false;
  }
  void SetFocus() override {
    if constexpr (std::is_base_of_v<TWinControl, TBase>) TBase::SetFocus();
  }
  String Hint() const override { return TBase::Hint(); }
  std::function<void()> SuspendHelpContext() override { return SuspendParentHelpContext(*this); }

  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;

 protected:
  void BeforeDestruction() override;

  // Whether a field of this class may be bound (the type-restricted controls narrow it).
  virtual bool AcceptsField(const TCustomKVField&) const { return true; }
  // The message a refused field class shows.
  virtual String WrongFieldTypeMessage() const { return u"Wrong field type"; }
  // Binding step 5 after the hint: the edit and the memo keep the hint (and a colour) as their
  // normal state. field is none after unbinding.
  virtual void BindingChanged(TCustomKVField*) {}
  // The refresh that follows a change of binding.
  virtual void RefreshAfterBinding() { UpdateControlValue(); }
  // Hands the control's value to the field (the write-back's step 2).
  virtual void WriteToField(TCustomKVField&) {}
  // The control still shows the field's default value untouched: the frame writes nothing.
  virtual bool ShowsDefaultUnchanged() const { return false; }
  // After a write during which the field asked for a refresh: the control shows what the field
  // made of the value (it may have changed it again in its OnChange). A control that writes while
  // the user types suppresses its value refresh around that write, so the typing is not reset.
  virtual void RefreshAfterOwnWrite() { UpdateControlValue(); }
  // Design mode without a field: the control's text, help context and limits are cleared.
  virtual void ClearForDesign() { this->SetHelpContext(0); }

  // The refresh operations start with this: while writing they only note that one was asked.
  bool RefreshBlocked() {
    if (!FWriting) return false;
    FRefreshMissed = true;
    return true;
  }
  // The refresh of properties when they may have changed (only while bound).
  void RefreshProperties() {
    if (GetBoundField() && !this->IsLoading()) UpdateControlProperties();
  }
  // The visibility rule (nothing when VisibleAsField is off or in design mode).
  void ApplyFieldVisibility(TCustomKVField& field) {
    if (FVisibleAsField && !this->IsDesigning()) this->SetVisible(VisibleByField(field));
  }
  void ApplyFieldEnabled(TCustomKVField& field, bool extra = true) {
    if (!this->IsDesigning()) this->SetEnabled(field.Enabled() && extra);
  }
  // Without a field: hidden at run time, cleared in design mode.
  void ApplyUnbound() {
    if (this->IsDesigning())
      ClearForDesign();
    else
      this->SetVisible(false);
  }
  // The field's display colours: the control's colour and its font colour.
  void ApplyDisplayColors(TCustomKVField& field) {
    this->SetColor(field.GetDisplayBackgroundColor());
    this->Font().SetColor(field.GetDisplayFontColor());
  }
  // Fire the field's OnControlEnter / OnControlExit with this control.
  void NotifyFieldEnter() {
    if (TCustomKVField* field = GetBoundField()) field->DoControlEnter(this);
  }
  void NotifyFieldExit() {
    if (TCustomKVField* field = GetBoundField()) field->DoControlExit(this);
  }

 private:
  // Leaves the field's list and forgets it.
  void Unlink() {
    if (TCustomKVField* linked = FLinked.Get()) linked->RemoveLinkedControl(this);
    FLinked.Set(nullptr);
  }
  // The hint after a change of binding, then the class's own step and the refresh.
  void AfterBindingChanged(TCustomKVField* field) {
    TBase::SetHint(field ? FieldHintReference(*field) : String());
    BindingChanged(field);
    if (!this->IsLoading() && !this->IsDestroying()) RefreshAfterBinding();
  }

  TComponentRef<TKVField0> FKVField{this};
  // The field whose list holds this control (KVField or its container's field).
  TComponentRef<TCustomKVField> FLinked{this};
  bool FWriting = false;
  bool FRefreshMissed = false;  // a refresh was asked while writing
  bool FSetFieldDataOnExit = true;
  bool FSetFieldDataOnChange = false;
  bool FSetFieldDataOnSelChange = true;
  bool FSetFieldDataOnClick = true;
  bool FSetFieldDataAfterClick = true;
  bool FFieldCaption = false;
  bool FVisibleAsField = true;
  bool FFieldAlignment = true;
  bool FFieldDisplayStyle = true;
};

template <class TBase>
void TKVDBControl<TBase>::SetKVField(TKVField0* value) {
  if (value == FKVField.Get()) return;
  if (value && !value->Is<TKVFieldContainer>()) {
    auto* field = dynamic_cast<TCustomKVField*>(value);
    if (!field || !AcceptsField(*field)) {
      ::kv::ShowError(WrongFieldTypeMessage());
      return;
    }
  }
  Unlink();
  FKVField.Set(value);
  TCustomKVField* field = GetBoundField();
  if (field) {
    field->AddLinkedControl(this);
    FLinked.Set(field);
  }
  AfterBindingChanged(field);
}

template <class TBase>
void TKVDBControl<TBase>::UpdateFieldFromControl() {
  TCustomKVField* field = GetBoundField();
  if (!field || FWriting || ShowsDefaultUnchanged()) return;
  FWriting = true;
  FRefreshMissed = false;
  try {
    WriteToField(*field);
  } catch (...) {
    FWriting = false;
    // The field may have gone during the write: ask again rather than trust the pointer.
    if (TCustomKVField* now = GetBoundField(); now && now->IsDefaultValue()) UpdateControlValue();
    throw;
  }
  FWriting = false;
  TCustomKVField* now = GetBoundField();
  if (!now) return;
  if (now->IsDefaultValue())
    UpdateControlValue();
  else if (FRefreshMissed)
    RefreshAfterOwnWrite();
  FRefreshMissed = false;
}

template <class TBase>
void TKVDBControl<TBase>::Loaded() {
  TBase::Loaded();
  // The hint read from the resource does not replace the reference, and the refresh skipped while
  // loading runs now.
  if (TCustomKVField* field = GetBoundField()) AfterBindingChanged(field);
}

template <class TBase>
void TKVDBControl<TBase>::Notification(TComponent* component, TOperation operation) {
  TBase::Notification(component, operation);
  if (operation != opRemove || !component) return;
  if (component == FKVField.Get()) {
    SetKVField(nullptr);
  } else if (component == FLinked.Get()) {
    // The field behind a container goes; the container stays named.
    Unlink();
    AfterBindingChanged(nullptr);
  }
}

template <class TBase>
void TKVDBControl<TBase>::BeforeDestruction() {
  Unlink();
  TBase::BeforeDestruction();
}

}  // namespace kv
