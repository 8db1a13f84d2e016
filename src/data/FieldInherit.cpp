// ApplyInheritance: a field takes selected properties and event handlers from its SourceField.
#include "data/CustomField.h"

#include "platform/classes/PropertyAccess.h"

namespace kv {

// A field never inherits from itself, and an option counts only while a source is set.
bool TCustomKVField::IsInherited(TInherOption option) const {
  const TCustomKVField* source = FSourceField.Get();
  return source && source != this && FInherOptions.Contains(option);
}

TCustomKVField* TCustomKVField::LiveSource(TInherOption option) const {
  return IsInherited(option) ? FSourceField.Get() : nullptr;
}

namespace {
// Copies a property both fields publish under this name; a failure leaves the field's value.
void CopyByName(const TCustomKVField& source, TCustomKVField& dest, StringView name) {
  try {
    if (IsPublishedProp(source, name) && IsPublishedProp(dest, name)) CopyPropertyByName(source, dest, name);
  } catch (const std::exception&) {
  }
}
}  // namespace

void TCustomKVField::ApplyInheritance() {
  TCustomKVField* s = FSourceField.Get();
  // Nothing happens without a source or when the field is its own source.
  if (!s || s == this) return;
  // fsInheriting stays set while properties are copied; the guard below clears it even when a
  // setter throws.
  SetState(fsInheriting, true);
  struct TClear {
    TCustomKVField* Field;
    ~TClear() { Field->SetState(fsInheriting, false); }
  } clear{this};
  const TInherOptions o = FInherOptions;
  // Through the field's own setters, so the usual notifications happen, in this order.
  if (o.Contains(io_LookUpReturnStr)) FLookUpReturnStr = s->FLookUpReturnStr;
  if (o.Contains(io_Caption)) SetCaption(s->GetCaption());
  if (o.Contains(io_TabCaption)) SetTabCaption(s->GetTabCaption());
  if (o.Contains(io_TabEditStretch)) SetTabEditStretch(s->TabEditStretch());
  if (o.Contains(io_Hint)) FHint = s->FHint;
  if (o.Contains(io_Units)) SetUnits(s->GetUnits());
  if (o.Contains(io_Enabled)) SetEnabled(s->Enabled());
  // Copies the source's effective visibility, Force flags and its record's visibility included,
  // into this field's stored flag.
  if (o.Contains(io_Visible)) SetVisible(s->GetVisible());
  if (o.Contains(io_Required)) SetRequired(s->Required());
  if (o.Contains(io_Calculated)) SetCalculated(s->Calculated());
  if (o.Contains(io_SetTextMode)) FSetTextMode = s->FSetTextMode;
  if (o.Contains(io_ErrorMsg)) SetErrorMsg(s->ErrorMsg());
  if (o.Contains(io_SampleText)) FSampleText = s->FSampleText;
  if (o.Contains(io_ErrorColor)) SetErrorColor(s->ErrorColor());
  if (o.Contains(io_BackGroundColor)) SetBackGroundColor(s->GetBackGroundColor());
  if (o.Contains(io_FontColor)) SetFontColor(s->GetFontColor());
  if (o.Contains(io_BtnStyle)) SetBtnStyle(s->BtnStyle());
  if (o.Contains(io_HelpContext)) FHelpContext = s->FHelpContext;
  if (o.Contains(io_Alignment)) SetAlignment(s->Alignment());
  if (o.Contains(io_MaxLength)) SetMaxLength(s->MaxLength());
  if (o.Contains(io_CharCase)) SetCharCase(s->CharCase());
  if (o.Contains(io_DisplayLength)) SetDisplayLength(s->DisplayLength());
  if (o.Contains(io_TabDisplayLength)) SetTabDisplayLength(s->TabDisplayLength());
  if (o.Contains(io_DisplayStyle)) SetDisplayStyle(s->DisplayStyle());
  if (o.Contains(io_StoreEnabled)) SetStoreEnabled(s->GetStoreEnabled());
  if (o.Contains(io_LookUp)) SetLookUp(s->LookUp());

  const TInherEventOptions e = FInherEventOptions;
  // Handlers are copied only for options set in the separate event-option set.
  if (e.Contains(io_OnChange)) OnChange = s->OnChange;
  if (e.Contains(io_OnCheckText)) OnCheckText = s->OnCheckText;
  if (e.Contains(io_OnGetText)) OnGetText = s->OnGetText;
  if (e.Contains(io_OnSetText)) OnSetText = s->OnSetText;
  if (e.Contains(io_OnGetValueFromFormula)) OnGetValueFromFormula = s->OnGetValueFromFormula;
  if (e.Contains(io_OnPullDown)) OnPullDown = s->OnPullDown;
  if (e.Contains(io_OnGetTabCellStyle)) OnGetTabCellStyle = s->OnGetTabCellStyle;
  if (e.Contains(io_OnGetGlyph)) OnGetGlyph = s->OnGetGlyph;
  // OnHelp is copied whenever this field has none, whatever the options say.
  if (!OnHelp) OnHelp = s->OnHelp;

  // Properties of the typed and numeric classes, by name, when both fields publish them.
  if (o.Contains(io_ValueProperty)) {
    // Property names are used exactly as written; a name one of the two fields does not publish,
    // or a copy that throws, leaves this field's value unchanged.
    CopyByName(*s, *this, u"ValueProperty");
    CopyByName(*s, *this, u"DeafultValueProperty");
  }
  // Numeric properties follow their own option set; a field that does not publish a property is
  // skipped.
  const TNumInherOptions n = FNumInherOptions;
  if (n.Contains(nio_DisplayScale)) CopyByName(*s, *this, u"DisplayScale");
  if (o.Contains(io_FormulaProperty)) CopyByName(*s, *this, u"FormulaProperty");
  if (o.Contains(io_FormulaEnabled)) CopyByName(*s, *this, u"FormulaEnabled");
  if (o.Contains(io_MultyLine)) CopyByName(*s, *this, u"Multyline");
  if (n.Contains(nio_Increment)) CopyByName(*s, *this, u"Increment");
  if (n.Contains(nio_MaxValue)) CopyByName(*s, *this, u"MaxValue");
  if (n.Contains(nio_MinValue)) CopyByName(*s, *this, u"MinValue");
  if (n.Contains(nio_NumFp)) CopyByName(*s, *this, u"NumFp");
}

}  // namespace kv
