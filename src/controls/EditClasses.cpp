/*
 * Registers the published properties, with their defaults, of the edits and memo that resources
 * declare, and implements the two edits' button-style setters. RegisterEditProperties registers
 * what both edits share; each KV_REGISTER body then adds the properties of its own class. The
 * values live in plain fields of the classes, which their overridden getters return to the base
 * edits.
 */
#include "controls/EditClasses.h"

#include "lookups/CustomLookUp.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/stdctrls/StdTypes.h"

namespace kv {

namespace {

// What every published edit shares: the platform edit's properties and the framework's.
template <class E, class R>
void RegisterEditProperties(R& P) {
  // E is the edit class and R the registry the KV_REGISTER body passes in as P.
  // DontExitIfWrongData, ErrorMessage and Required are given as fields with no setter.
  P.Enum(u"Alignment", AlignmentEnumInfo(), &E::Alignment, &E::SetAlignment).Default(TAlignment::taLeftJustify);
  P.Boolean(u"AutoSelect", &E::AutoSelect, &E::SetAutoSelect).Default(true);
  P.Enum(u"BorderStyle", &E::BorderStyle, &E::SetBorderStyle).Default(bsSingle);
  P.Boolean(u"CheckLookUpOnExit", &E::CheckLookUpOnExit, &E::SetCheckLookUpOnExit).Default(false);
  P.Enum(u"DisplayStyle", &E::DisplayStyle, &E::SetDisplayStyle).Default(dsCaption);
  P.Boolean(u"DontExitIfWrongData", &E::DontExitIfWrongData).Default(false);
  P.String(u"ErrorMessage", &E::ErrorMessage).Default(u"");
  P.Component(u"LinkedComponent", &E::LinkedComponent, &E::SetLinkedComponent);
  P.Component(u"LookUp", &E::LookUp, &E::SetLookUp);
  P.Integer(u"PictureWidth", &E::PictureWidth, &E::SetPictureWidth).Default(0);
  P.Boolean(u"ReadOnly", &E::ReadOnly, &E::SetReadOnly).Default(false);
  P.Boolean(u"Required", &E::Required).Default(false);
  P.Event(u"OnAfterExit", &E::OnAfterExit);
  P.Event(u"OnAfterUpDownClick", &E::OnAfterUpDownClick);
  P.Event(u"OnChange", &E::OnChange);
  P.Event(u"OnDownClick", &E::OnDownClick);
  P.Event(u"OnGetGlyph", &E::OnGetGlyph);
  P.Event(u"OnGetPicture", &E::OnGetPicture);
  P.Event(u"OnHelp", &E::OnHelp);
  P.Event(u"OnPullDown", &E::OnPullDown);
  P.Event(u"OnUpClick", &E::OnUpClick);
}

}  // namespace

KV_REGISTER(TKVEdit) {
  RegisterEditProperties<TKVEdit>(P);
  // Read straight from the field but written through SetButtonStyle, so a change from a resource
  // also repaints the edit.
  P.Enum(u"ButtonStyle", [](const TKVEdit& e) { return e.ButtonStyle; }, &TKVEdit::SetButtonStyle).Default(btnsNo);
  P.Integer(u"MaxLength", &TKVEdit::MaxLength, &TKVEdit::SetMaxLength).Default(0);
  P.Enum(u"CharCase", &TKVEdit::CharCase, &TKVEdit::SetCharCase).Default(ecNormal);
  // GetValueKind narrows this 32-bit field to uint8_t.
  P.Integer(u"ValueKind", &TKVEdit::ValueKind).Default(0);
  P.String(u"Text", &TKVEdit::Text, &TKVEdit::SetText).Default(u"");
}

KV_REGISTER(TKVNumEdit) {
  RegisterEditProperties<TKVNumEdit>(P);
  P.Enum(u"ButtonStyle", [](const TKVNumEdit& e) { return e.ButtonStyle; }, &TKVNumEdit::SetButtonStyle)
      .Default(btnsSpin);
  // The number edit's defaults here match its field initialisers: value kind 7 and a spin button.
  P.Integer(u"ValueKind", &TKVNumEdit::ValueKind).Default(7);
  P.Float(u"MinValue", &TKVNumEdit::MinValue).Default(NO_LOWER_LIMIT);
  P.Float(u"MaxValue", &TKVNumEdit::MaxValue).Default(NO_UPPER_LIMIT);
  P.Float(u"Increment", &TKVNumEdit::Increment).Default(1.0);
  P.Integer(u"Decimals", &TKVNumEdit::Decimals).Default(1);
  P.Integer(u"DisplayWidth", &TKVNumEdit::DisplayWidth).Default(0);
  // KeepEditText is registered before Value, among the properties the value's formatting relies
  // on.
  P.Boolean(u"KeepEditText", &TKVNumEdit::KeepEditText, &TKVNumEdit::SetKeepEditText).Default(true);
  // Last: the value is formatted with the properties above.
  P.Float(u"Value", [](const TKVNumEdit& e) { return const_cast<TKVNumEdit&>(e).GetValue(); },
          [](TKVNumEdit& e, double v) { e.SetValue(v); })
      .Default(UNDEFINED_FLOAT);
}

// The memo registers no button style, value kind, limits or lookup. Its error message and required
// flag are plain fields, like the edits'.
KV_REGISTER(TKVMemo) {
  P.Boolean(u"ReadOnly", &TKVMemo::ReadOnly, &TKVMemo::SetReadOnly).Default(false);
  P.Object(u"Lines", &TKVMemo::Lines);
  P.Integer(u"MaxLength", &TKVMemo::MaxLength, &TKVMemo::SetMaxLength).Default(0);
  P.Boolean(u"WantReturns", &TKVMemo::WantReturns, &TKVMemo::SetWantReturns).Default(true);
  P.Boolean(u"WantTabs", &TKVMemo::WantTabs, &TKVMemo::SetWantTabs).Default(false);
  P.Enum(u"DisplayStyle", &TKVMemo::DisplayStyle, &TKVMemo::SetDisplayStyle).Default(dsCaption);
  P.String(u"ErrorMessage", &TKVMemo::ErrorMessage).Default(u"");
  P.Boolean(u"Required", &TKVMemo::Required).Default(false);
  P.Event(u"OnChange", &TKVMemo::OnChange);
  P.Event(u"OnHelp", &TKVMemo::OnHelp);
  P.Event(u"OnPullDown", &TKVMemo::OnPullDown);
}

// Only the owner is passed on; every published field starts from its member initialiser.
TKVNumEdit::TKVNumEdit(TComponent* owner) : TKVCustomNumEdit(owner) {}

// Returns early on an equal value, so setting the same style does not repaint.
void TKVEdit::SetButtonStyle(TBtnStyleAll value) {
  if (ButtonStyle == value) return;
  ButtonStyle = value;
  // The button's room in the frame changes.
  Invalidate();
}

// Same rule as TKVEdit::SetButtonStyle: it repaints only on a real change.
void TKVNumEdit::SetButtonStyle(TBtnStyleAll value) {
  if (ButtonStyle == value) return;
  ButtonStyle = value;
  Invalidate();
}

}  // namespace kv
