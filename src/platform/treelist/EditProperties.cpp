/*
 * Registers the stored properties of the editor property classes and copies settings between
 * property objects. It decides how a check box shows and toggles a value, and how a spin value is
 * rounded and limited. It also keeps the registry of editor kinds. Each subclass Assign brackets
 * its copy in BeginUpdate and EndUpdate, so the base copy and its own copy end in one
 * OnPropertiesChanged. CreateEditor makes an editor that holds its own properties and copies this
 * object into it with Assign, whose change notice reaches the editor. The registry is a single
 * list, searched by the address of each class's meta class.
 */
#include "platform/treelist/EditProperties.h"

#include "platform/classes/PropertyRegistry.h"
#include "platform/rtl/FloatText.h"
#include "platform/treelist/Editors.h"

#include <algorithm>
#include <cmath>

namespace kv {

// Each Default given here equals the member's starting value set in the class or its constructor;
// keep the two in step when changing either.
KV_REGISTER(TcxEditButton) {
  P.Enum(u"Kind", &TcxEditButton::Kind).Default(bkDown);
  P.Boolean(u"Visible", &TcxEditButton::Visible).Default(true);
  P.Boolean(u"Default", &TcxEditButton::Default).Default(false);
  P.String(u"Caption", &TcxEditButton::Caption).Default(u"");
  P.Integer(u"Width", &TcxEditButton::Width).Default(0);
}

KV_REGISTER(TcxEditButtons) {}

KV_REGISTER(TcxCustomEditProperties) {
  P.Boolean(u"ReadOnly", &TcxCustomEditProperties::ReadOnly).Default(false);
  P.Enum(u"Alignment", AlignmentEnumInfo(), &TcxCustomEditProperties::Alignment)
      .Default(int64_t(TAlignment::taLeftJustify));
  P.Enum(u"VertAlignment", &TcxCustomEditProperties::VertAlignment).Default(taVCenter);
}

KV_REGISTER(TcxTextEditProperties) {}

KV_REGISTER(TcxCustomButtonEditProperties) {
  P.Object(u"Buttons", &TcxCustomButtonEditProperties::Buttons);
  P.Integer(u"ClickKey", &TcxCustomButtonEditProperties::ClickKey).Default(16397);
  P.Integer(u"MaxLength", &TcxCustomButtonEditProperties::MaxLength).Default(0);
  P.String(u"EditMask", &TcxCustomButtonEditProperties::EditMask).Default(u"");
  P.Event(u"OnButtonClick", &TcxCustomButtonEditProperties::OnButtonClick);
}

// Alignment is registered again with taCenter because this class's constructor replaces the base's
// left default; the spin edit does the same with taRightJustify.
KV_REGISTER(TcxCustomCheckBoxProperties) {
  P.Enum(u"Alignment", AlignmentEnumInfo(), &TcxCustomCheckBoxProperties::Alignment)
      .Default(int64_t(TAlignment::taCenter));
  P.Boolean(u"AllowGrayed", &TcxCustomCheckBoxProperties::AllowGrayed).Default(false);
  P.Enum(u"NullStyle", &TcxCustomCheckBoxProperties::NullStyle).Default(nssGrayedChecked);
  P.Integer(u"GlyphCount", &TcxCustomCheckBoxProperties::GlyphCount).Default(6);
  P.String(u"ValueChecked", &TcxCustomCheckBoxProperties::ValueChecked).Default(u"True");
  P.String(u"ValueUnchecked", &TcxCustomCheckBoxProperties::ValueUnchecked).Default(u"False");
  P.String(u"ValueGrayed", &TcxCustomCheckBoxProperties::ValueGrayed).Default(u"");
}

KV_REGISTER(TcxCustomSpinEditProperties) {
  P.Enum(u"Alignment", AlignmentEnumInfo(), &TcxCustomSpinEditProperties::Alignment)
      .Default(int64_t(TAlignment::taRightJustify));
  P.Float(u"Increment", &TcxCustomSpinEditProperties::Increment).Default(1.0);
  P.Float(u"LargeIncrement", &TcxCustomSpinEditProperties::LargeIncrement).Default(10.0);
  P.Float(u"MinValue", &TcxCustomSpinEditProperties::MinValue).Default(0.0);
  P.Float(u"MaxValue", &TcxCustomSpinEditProperties::MaxValue).Default(0.0);
  P.Enum(u"ValueType", &TcxCustomSpinEditProperties::ValueType).Default(vtInt);
  P.String(u"DisplayFormat", &TcxCustomSpinEditProperties::DisplayFormat).Default(u"");
  P.String(u"EditFormat", &TcxCustomSpinEditProperties::EditFormat).Default(u"");
  P.Boolean(u"ValidateOnEnter", &TcxCustomSpinEditProperties::ValidateOnEnter).Default(true);
}

KV_UNIT_CLASSES(KeepEditPropertiesClasses, TcxEditButton, TcxEditButtons, TcxCustomEditProperties,
                TcxTextEditProperties, TcxCustomButtonEditProperties, TcxCustomCheckBoxProperties,
                TcxCustomSpinEditProperties)

String EditValueToText(const TcxEditValue& value) {
  // A Boolean becomes "True" or "False", a number goes through FloatToStr, text is returned as it
  // is, and nothing (monostate) gives an empty string.
  if (const bool* b = std::get_if<bool>(&value)) return *b ? u"True" : u"False";
  if (const double* d = std::get_if<double>(&value)) return FloatToStr(*d);
  if (const String* s = std::get_if<String>(&value)) return *s;
  return String();
}

// ---- Buttons -------------------------------------------------------------------------------------

void TcxEditButton::Assign(const TPersistent* source) {
  // A source of another class is left to TCollectionItem::Assign; a button source has all five
  // stored fields copied before Changed is called.
  const auto* from = dynamic_cast<const TcxEditButton*>(source);
  if (!from) return TCollectionItem::Assign(source);
  Kind = from->Kind;
  Visible = from->Visible;
  Default = from->Default;
  Caption = from->Caption;
  Width = from->Width;
  Changed(false);
}

// ---- The base ------------------------------------------------------------------------------------

void TcxCustomEditProperties::EndUpdate() {
  // The FUpdateCount > 0 test makes an unmatched EndUpdate do nothing. The event fires only when
  // the outermost EndUpdate brings the count to zero and some Changed call came in between.
  // FChanged is cleared before firing, so a handler that changes the properties again starts from
  // a clean flag.
  if (FUpdateCount > 0 && --FUpdateCount == 0 && FChanged) {
    FChanged = false;
    FireEvent(OnPropertiesChanged, this);
  }
}

void TcxCustomEditProperties::Changed() {
  // Inside an update only the flag is set; outside one the event fires at once, with no check that
  // any value really differs.
  if (FUpdateCount > 0) {
    FChanged = true;
    return;
  }
  FireEvent(OnPropertiesChanged, this);
}

void TcxCustomEditProperties::Assign(const TPersistent* source) {
  // A source that is not edit properties goes to TPersistent::Assign; a different subclass of edit
  // properties has only these three common fields copied.
  const auto* from = dynamic_cast<const TcxCustomEditProperties*>(source);
  if (!from) return TPersistent::Assign(source);
  ReadOnly = from->ReadOnly;
  Alignment = from->Alignment;
  VertAlignment = from->VertAlignment;
  Changed();
}

TcxCustomEdit* TcxCustomEditProperties::CreateEditor(TComponent* owner) const {
  // The editor's constructor makes its own properties and hooks their OnPropertiesChanged, so this
  // Assign both copies the settings and makes the editor apply them.
  auto* editor = new TcxTextEdit(owner);
  editor->Properties()->Assign(this);
  return editor;
}

// ---- Button edit ---------------------------------------------------------------------------------

TcxCustomButtonEditProperties::TcxCustomButtonEditProperties()
    : FButtons(std::make_unique<TcxEditButtons>(this)) {
  // A new object starts with one ellipsis button marked Default, so the click key has a button to
  // press without further setup.
  TcxEditButton* b = FButtons->AddButton();
  b->Kind = bkEllipsis;
  b->Default = true;
}

void TcxCustomButtonEditProperties::Assign(const TPersistent* source) {
  const auto* from = dynamic_cast<const TcxCustomButtonEditProperties*>(source);
  if (!from) return TcxCustomEditProperties::Assign(source);
  // Without the bracket, the base Assign's Changed would fire before the buttons, MaxLength and
  // the rest were copied, and a listening button edit would apply half-copied settings. With it,
  // both Changed calls end in one event at EndUpdate.
  BeginUpdate();
  TcxCustomEditProperties::Assign(source);
  FButtons->Assign(from->FButtons.get());
  ClickKey = from->ClickKey;
  MaxLength = from->MaxLength;
  EditMask = from->EditMask;
  OnButtonClick = from->OnButtonClick;
  Changed();
  EndUpdate();
}

TcxCustomEdit* TcxCustomButtonEditProperties::CreateEditor(TComponent* owner) const {
  auto* editor = new TcxButtonEdit(owner);
  editor->Properties()->Assign(this);
  return editor;
}

// ---- Check box -----------------------------------------------------------------------------------

TCheckBoxState TcxCustomCheckBoxProperties::StateOf(const TcxEditValue& value) const {
  // A Boolean decides directly. Any other value except nothing is turned to text and compared by
  // SameText with ValueChecked and ValueUnchecked, so a number such as 1 matches neither default
  // text. Whatever matches nothing, and nothing itself, is grayed only when AllowGrayed is set and
  // NullStyle is not nssUnchecked.
  if (const bool* b = std::get_if<bool>(&value)) return *b ? cbChecked : cbUnchecked;
  const String text = EditValueToText(value);
  if (!std::holds_alternative<std::monostate>(value)) {
    if (SameText(text, ValueChecked)) return cbChecked;
    if (SameText(text, ValueUnchecked)) return cbUnchecked;
  }
  return AllowGrayed && NullStyle != nssUnchecked ? cbGrayed : cbUnchecked;
}

TcxEditValue TcxCustomCheckBoxProperties::Toggled(const TcxEditValue& value) const {
  // Traced with AllowGrayed: false or unchecked gives true; true gives nothing, which StateOf
  // shows as grayed (or as unchecked under nssUnchecked, whose next click gives true); grayed
  // gives false. Without AllowGrayed the value alternates between true and false.
  switch (StateOf(value)) {
    case cbUnchecked: return true;
    case cbChecked: return AllowGrayed ? TcxEditValue() : TcxEditValue(false);
    default: return false;
  }
}

void TcxCustomCheckBoxProperties::Assign(const TPersistent* source) {
  const auto* from = dynamic_cast<const TcxCustomCheckBoxProperties*>(source);
  if (!from) return TcxCustomEditProperties::Assign(source);
  BeginUpdate();
  TcxCustomEditProperties::Assign(source);
  AllowGrayed = from->AllowGrayed;
  NullStyle = from->NullStyle;
  GlyphCount = from->GlyphCount;
  ValueChecked = from->ValueChecked;
  ValueUnchecked = from->ValueUnchecked;
  ValueGrayed = from->ValueGrayed;
  Changed();
  EndUpdate();
}

// ---- Spin edit -----------------------------------------------------------------------------------

double TcxCustomSpinEditProperties::Adjust(double value) const {
  // Rounding comes before clamping. std::clamp needs MinValue not above MaxValue, which HasLimits
  // ensures. With vtInt and limits 0 to 10, 12.6 rounds to 13 and is clamped to 10. With both
  // limits at 0 there is no clamp, and -5 stays -5.
  if (ValueType == vtInt) value = std::round(value);
  if (HasLimits()) value = std::clamp(value, MinValue, MaxValue);
  return value;
}

String TcxCustomSpinEditProperties::ValueText(double value) const {
  // Integers are rounded again here so the text has no decimals even for a value that did not pass
  // through Adjust.
  if (ValueType == vtInt) return FloatToStr(std::round(value));
  return FloatToStr(value);
}

void TcxCustomSpinEditProperties::Assign(const TPersistent* source) {
  const auto* from = dynamic_cast<const TcxCustomSpinEditProperties*>(source);
  if (!from) return TcxCustomEditProperties::Assign(source);
  BeginUpdate();
  TcxCustomEditProperties::Assign(source);
  Increment = from->Increment;
  LargeIncrement = from->LargeIncrement;
  MinValue = from->MinValue;
  MaxValue = from->MaxValue;
  ValueType = from->ValueType;
  DisplayFormat = from->DisplayFormat;
  EditFormat = from->EditFormat;
  ValidateOnEnter = from->ValidateOnEnter;
  Changed();
  EndUpdate();
}

TcxCustomEdit* TcxCustomSpinEditProperties::CreateEditor(TComponent* owner) const {
  auto* editor = new TcxSpinEdit(owner);
  editor->Properties()->Assign(this);
  return editor;
}

// ---- The registry of editor kinds ------------------------------------------------------------------

namespace {
std::vector<TcxEditKind>& Kinds() {
  // A function-local static is built on first use, so registrations made from other units' static
  // initializers find it ready whatever the order of initialization.
  static std::vector<TcxEditKind> kinds;
  return kinds;
}
}  // namespace

void RegisterEditProperties(const TMetaClass& propertiesClass, const String& description) {
  // Classes are matched by meta class address. A class already present keeps its place and gets
  // the new description; a new one is appended, so the list keeps first-registration order.
  for (TcxEditKind& k : Kinds())
    if (k.PropertiesClass == &propertiesClass) {
      k.Description = description;
      return;
    }
  Kinds().push_back({&propertiesClass, description});
}

void UnregisterEditProperties(const TMetaClass& propertiesClass) {
  // Removes every entry for the class; Register keeps at most one entry per class.
  std::erase_if(Kinds(), [&](const TcxEditKind& k) { return k.PropertiesClass == &propertiesClass; });
}

// The reference stays valid, but iterators into the vector may be invalidated by a later Register
// or Unregister.
const std::vector<TcxEditKind>& GetRegisteredEditProperties() { return Kinds(); }

String EditPropertiesDescription(const TMetaClass& propertiesClass) {
  for (const TcxEditKind& k : Kinds())
    if (k.PropertiesClass == &propertiesClass) return k.Description;
  return String();
}

}  // namespace kv
