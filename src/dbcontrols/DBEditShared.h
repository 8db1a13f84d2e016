// TKVDBTextControl<TBase>: what the data-aware edit and memo share on top of the binding: the text
// the program sets (which is not the user's change), ShowsDefault and the editing state, the field
// queries both answer alike, and the steps of the refreshes, of a user's change and of the
// placeholder painting they have in common. The edit and the memo add only what differs.
#pragma once

#include "dbcontrols/DBControl.h"
#include "text/markup/MarkupDraw.h"

#include <algorithm>

namespace kv {

template <class TBase>
class TKVDBTextControl : public TKVDBControl<TBase> {
  using TBinding = TKVDBControl<TBase>;

 public:
  using TBinding::TBinding;

  // Set by every properties refresh while the field holds its default; cleared by the first text
  // change. While set, exit and change write nothing.
  bool ShowsDefault() const { return FShowsDefault; }
  // Between enter and exit.
  bool Editing() const { return FEditing; }

  // The base's queries, answered from the bound field (the base's answer without one).
  String GetErrorMessage() override {
    TCustomKVField* field = this->GetBoundField();
    return field ? field->ErrorMsg() : TBinding::GetErrorMessage();
  }
  TColor GetErrorColor() override {
    TCustomKVField* field = this->GetBoundField();
    return field ? field->ErrorColor() : TBinding::GetErrorColor();
  }
  uint8_t GetValueKind() override {
    TCustomKVField* field = this->GetBoundField();
    return field ? field->GetFieldKind() : 0;
  }
  String GetFieldCaption() override {
    TCustomKVField* field = this->GetBoundField();
    return field ? field->GetCaption() : String();
  }
  bool GetRequired() override {
    TCustomKVField* field = this->GetBoundField();
    return field && field->Required();
  }
  // While not editing: the field's text in the control's display style.
  String GetDisplayText() override {
    TCustomKVField* field = this->GetBoundField();
    if (field && !FEditing) return field->GetTextByDisplayStyle(this->DisplayStyle());
    return TBinding::GetDisplayText();
  }
  // The field's help request first; the control's own help only when the field does not answer.
  void Help() override {
    TCustomKVField* field = this->GetBoundField();
    if (field && field->DoHelp(this, this->Text(), this->SetTextCallback())) return;
    TBinding::Help();
  }

 protected:
  bool ShowsDefaultUnchanged() const override { return FShowsDefault; }
  // The reference is the hint an error replaces for a while and gives back.
  void BindingChanged(TCustomKVField* field) override { this->SetNormalHint(field ? TBinding::Hint() : String()); }
  void ClearForDesign() override {
    TBinding::ClearForDesign();
    ShowText(String());
    this->SetMaxLength(0);
  }

  // Sets the text as the program (no ShowsDefault change, no write); nothing when it is the same.
  void ShowText(const String& text) {
    if (text == this->Text()) return;
    const bool was = FProgramText;
    FProgramText = true;
    try {
      this->SetText(text);
    } catch (...) {
      FProgramText = was;
      throw;
    }
    FProgramText = was;
  }

  // The end of a bound value refresh: the field's character case, not editing, the properties.
  void FinishValueRefresh(TCustomKVField& field) {
    this->SetCharCase(field.CharCase());
    FEditing = false;
    this->UpdateControlProperties();
  }

  // The properties refresh up to the colours: help context, limits, read-only state, visibility,
  // enabled state, ShowsDefault, the normal state, the display style and the normal colour.
  void ApplyTextProperties(TCustomKVField& field) {
    this->SetHelpContext(field.HelpContext());
    this->SetMaxLength(ControlMaxLength(field));
    if (this->ReadOnly() != field.ReadOnly()) this->SetReadOnly(field.ReadOnly());
    this->ApplyFieldVisibility(field);
    this->ApplyFieldEnabled(field);
    FShowsDefault = field.IsDefaultValue();
    this->RestoreNormalState();
    if (this->FieldDisplayStyle()) this->SetDisplayStyle(field.DisplayStyle());
    this->SetNormalColor(field.GetDisplayBackgroundColor());
  }

  // A change of the text: false when the program set it. The user's change repaints when the
  // placeholder comes or goes (around the first character) and ends ShowsDefault.
  bool NoteUserChange() {
    if (FProgramText) return false;
    TCustomKVField* field = this->GetBoundField();
    if (this->Focused() && Trim(this->Text()).size() <= 1 && field && !IsBlank(field->GetDisplayText()))
      this->Invalidate();
    FShowsDefault = false;
    return true;
  }

  // The field's display text drawn in the placeholder colour while the control is focused and
  // empty, inside the client area inset by the margins and cut at bottomLimit.
  void PaintPlaceholder(int sideInset, int bottomLimit, bool trimmed, uint32_t flags, TAlignment alignment) {
    if (!this->Focused() || !IsBlank(this->Text())) return;
    TCustomKVField* field = this->GetBoundField();
    if (!field) return;
    const String shown = field->GetDisplayText();
    if (IsBlank(shown)) return;
    TCanvas& c = this->Canvas();
    const TRect client = this->ClientRect();
    TRect r{client.Left + sideInset, client.Top + 1, client.Right - sideInset,
            std::min(client.Bottom - 1, bottomLimit)};
    c.SetFont(this->Font());
    c.Font().SetColor(PlaceholderColor);
    c.Brush().SetStyle(TBrushStyle::bsClear);
    DrawMarkupText(c, trimmed ? Trim(shown) : shown, r, 1, flags, alignment);
  }

  bool FEditing = false;
  bool FShowsDefault = false;

 private:
  bool FProgramText = false;  // the program sets the text: not the user's change
};

}  // namespace kv
