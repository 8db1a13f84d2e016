// TCustomKVField: identity, attaching to a record, loading, the property setters with their
// notifications, visibility and colours.
#include "data/CustomField.h"

#include "data/BoundControl.h"
#include "data/FieldsUnit.h"
#include "data/KVDBRecord.h"
#include "objects/TextCrc.h"
#include "platform/classes/PropertyRegistry.h"
#include "text/boxes/MessageBoxes.h"

namespace kv {

KV_REGISTER(TCustomKVField) {}

// New fields start enabled, required and storable in both store modes; the live-field id is kept
// so the destructor can unregister it.
TCustomKVField::TCustomKVField(TComponent* owner) : TKVField0(owner) {
  SetFlag(ffEnabled, true);
  SetFlag(ffRequired, true);
  SetFlag(ffStoreEnabled, true);
  SetFlag(ffStoreForResEnabled, true);
  FFieldId = RegisterLiveField(this);
}

TCustomKVField::~TCustomKVField() {
  UnregisterLiveField(FFieldId);
  // BeforeDestruction normally detaches first; this covers destruction without it.
  if (!FDetached) Detach();
  FreeViewFormat();
}

void TCustomKVField::BeforeDestruction() {
  // Leave the record while still whole: the record's bookkeeping may ask the field for its name.
  Detach();
  inherited::BeforeDestruction();
}

uint8_t TCustomKVField::GetFieldKind() const { return fkPlain; }

int32_t TCustomKVField::NameCode() {
  // 0 marks the code as not yet computed; SetName and the store setters reset it to 0.
  if (FNameCode == 0) FNameCode = TextCrc32(Name());
  return FNameCode;
}

int32_t TCustomKVField::OwnerNameCode() {
  // The owner's class name goes into the code, so the same field name under different owner
  // classes gives different codes.
  if (FOwnerNameCode == 0) FOwnerNameCode = TextCrc32((Owner() ? Owner()->ClassName() : String()) + Name());
  return FOwnerNameCode;
}

// Example: owner "Form1" and name "Age" give "Form1.Age"; with no owner the result is ".Age".
String TCustomKVField::QualifiedName() const { return (Owner() ? Owner()->Name() : String()) + u"." + Name(); }

void TCustomKVField::SetName(const String& newName) {
  if (newName == Name()) return;
  inherited::SetName(newName);
  FNameCode = 0;
  FOwnerNameCode = 0;
  // The record's name index is invalidated, so name lookups see the new name.
  if (ParentRecord()) ParentRecord()->InvalidateNameIndex();
}

// ---- Record ---------------------------------------------------------------------------------------

void TCustomKVField::SetParentRecord(TCustomKVDBRecord* record) {
  if (record == ParentRecord()) return;
  // The field leaves the old record first; a record that is not a TKVDBRecord0, or nullptr, leaves
  // the field unattached.
  if (ParentRecord()) Detach();
  if (auto* r0 = dynamic_cast<TKVDBRecord0*>(record)) AttachTo(r0);
}

void TCustomKVField::AttachTo(TKVDBRecord0* record) {
  FDetached = false;
  record->BeforeFieldsChange();
  // A field whose name is already in the record shows error 1663 and is not inserted;
  // AfterFieldsChange still closes the bracket opened above.
  if (!Name().empty() && record->FindField(Name())) {
    ShowErrorRes(1663, {QualifiedName()});
  } else {
    record->InsertItem(this);
  }
  record->AfterFieldsChange();
}

void TCustomKVField::Detach() {
  FDetached = true;
  if (auto* r0 = dynamic_cast<TKVDBRecord0*>(ParentRecord())) {
    r0->RemoveField(this);
    // The record no longer sends removal notices to this field.
    RemoveFreeNotification(r0);
  }
  // Cleared even when there was no record to leave.
  FParentRecord = nullptr;
}

TComponent* TCustomKVField::GetParentComponent() const {
  return ParentRecord() ? ParentRecord() : inherited::GetParentComponent();
}

bool TCustomKVField::HasParent() const { return ParentRecord() != nullptr || inherited::HasParent(); }

void TCustomKVField::SetParentComponent(TComponent* parent) {
  // A record attaches the field, nullptr detaches it, and any other parent goes to the base class.
  if (auto* record = dynamic_cast<TKVDBRecord0*>(parent))
    SetParentRecord(record);
  else if (!parent)
    SetParentRecord(nullptr);
  else
    inherited::SetParentComponent(parent);
}

void TCustomKVField::Loaded() {
  inherited::Loaded();
  // The colours are taken before inheritance is applied; later colour setters and display colours
  // fall back to them.
  FLoadedFontColor = GetFontColor();
  FLoadedBackGroundColor = GetBackGroundColor();
  ApplyInheritance();
  // At run time a leading "!B" is removed from the tab caption, e.g. "!BTotal" becomes "Total";
  // the designer keeps it.
  if (!IsDesigning() && StartsWith(FTabCaption, u"!B")) FTabCaption.erase(0, 2);
}

void TCustomKVField::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  // Removed components may be referenced by the view format, which is told about them.
  if (operation == opRemove) ViewFormatNotification(component);
}

// ---- Property setters -----------------------------------------------------------------------------

void TCustomKVField::SetTabTextDisplayStyle(TFieldTextExtDisplayStyle value) {
  // Styles outside texds_Text .. texds_Hint_Text_Units are ignored.
  if (value < texds_Text || value > texds_Hint_Text_Units || value == FTabTextDisplayStyle) return;
  FTabTextDisplayStyle = value;
  UpdateLinkedControls(false, false, false);
}

void TCustomKVField::SetAlignment(TAlignmentEx value) {
  if (value == FAlignment) return;
  FAlignment = value;
  UpdateLinkedControls(false, false, false);
}

void TCustomKVField::SetCharCase(TEditCharCase value) {
  if (value == FCharCase) return;
  FCharCase = value;
  // Setting the text again applies the new case to it; this is skipped while loading.
  if (!IsLoading()) SetText(GetText());
}

void TCustomKVField::SetMaxLength(int32_t value) {
  if (value < 0) value = 0;
  // Example: 2000 on a numeric field becomes 1024, and -5 becomes 0 on any field.
  if (IsNumericKind(GetFieldKind()) && value > 1024) value = 1024;
  if (value == FMaxLength) return;
  FMaxLength = value;
  UpdateLinkedControls(false, false, false);
}

void TCustomKVField::SetDisplayLength(int32_t value) {
  if (value < 0) value = 0;
  if (value == FDisplayLength) return;
  FDisplayLength = value;
  UpdateLinkedControls(false, false, false);
}

void TCustomKVField::SetTabDisplayLength(int32_t value) {
  if (value < 0) value = 0;
  if (value == FTabDisplayLength) return;
  FTabDisplayLength = value;
  // The column display length follows the tab display length.
  FColumnDisplayLength = value;
  UpdateLinkedControls(false, false, false);
}

void TCustomKVField::SetTabPictureWidth(int32_t value) {
  if (value < 0) value = 0;
  if (value == FTabPictureWidth) return;
  FTabPictureWidth = value;
  UpdateLinkedControls(false, false, false);
}

void TCustomKVField::SetDisplayStyle(TDisplayStyle value) {
  if (value == FDisplayStyle) return;
  FDisplayStyle = value;
  UpdateLinkedControls(false, false, false);
}

void TCustomKVField::SetErrorMsg(const String& value) {
  if (value == FErrorMsg) return;
  FErrorMsg = value;
  UpdateLinkedControls(true, false, false);
}

void TCustomKVField::SetErrorColor(TColor value) {
  if (value == FErrorColor) return;
  FErrorColor = value;
  UpdateLinkedControls(true, false, false);
}

TColor TCustomKVField::GetBackGroundColor() const {
  // Example: with no override, a record colour other than clDefault wins over the field's own
  // colour.
  if (FBackGroundOverride != clDefault) return FBackGroundOverride;
  if (ParentRecord() && ParentRecord()->BackGroundColor() != clDefault) return ParentRecord()->BackGroundColor();
  return FBackGroundColor;
}

void TCustomKVField::SetBackGroundColor(TColor value) {
  // A field given back "no colour" at run time returns to the colour it was loaded with.
  if (!IsDesigning() && value == clDefault && FLoadedBackGroundColor != clDefault) value = FLoadedBackGroundColor;
  if (value == FBackGroundColor) return;
  FBackGroundColor = value;
  UpdateLinkedControls(true, false, false);
}

TColor TCustomKVField::GetFontColor() const {
  // A record font colour other than clDefault wins over the field's own one.
  if (ParentRecord() && ParentRecord()->FontColor() != clDefault) return ParentRecord()->FontColor();
  return FFontColor;
}

void TCustomKVField::SetFontColor(TColor value) {
  if (value == FFontColor) return;
  FFontColor = value;
  UpdateLinkedControls(true, false, false);
}

void TCustomKVField::SetBtnStyle(TBtnStyle value) {
  // Values beyond BtnsArrowLeft are ignored.
  if (value > BtnsArrowLeft || value == FBtnStyle) return;
  FBtnStyle = value;
  UpdateLinkedControls(true, false, false);
}

void TCustomKVField::SetValueMode(TValueMode value) {
  // Lookup fields refuse vmDefault and keep their mode.
  if (value == vmDefault && GetFieldKind() == fkLookUp) return;
  FValueMode = value;
}

void TCustomKVField::SetInherOptions(TInherOptions value) {
  FInherOptions = value;
  // Each of the three option setters applies inheritance again right away.
  ApplyInheritance();
}

void TCustomKVField::SetNumInherOptions(TNumInherOptions value) {
  FNumInherOptions = value;
  ApplyInheritance();
}

void TCustomKVField::SetInherEventOptions(TInherEventOptions value) {
  FInherEventOptions = value;
  ApplyInheritance();
}

TCustomKVField* TCustomKVField::SourceField() const { return FSourceField.Get(); }

void TCustomKVField::SetSourceField(TCustomKVField* value) {
  // A link that would close a chain of sources into a cycle (A -> B -> A) is not made: the chain
  // stays open where it would have closed, so no live getter or write-through can run in circles.
  if (value && value != this) {
    int steps = 0;
    // The walk stops at the chain's end, at a field that is its own source, or after 100000 steps.
    // Example: this is A and value is B; B's source is A, so next equals this and no link is made.
    for (TCustomKVField* p = value; p && steps < 100000; ++steps) {
      TCustomKVField* next = p->FSourceField.Get();
      if (next == this) {
        value = nullptr;
        break;
      }
      if (next == p) break;
      p = next;
    }
  }
  if (value == FSourceField.Get()) return;
  FSourceField.Set(value);
  ApplyInheritance();
}

void TCustomKVField::SetLookUp(TCustomLookUp* value) {
  TCustomLookUp* old = FLookUp.Get();
  if (value == old) return;
  // The client registration moves along with the reference, so only the current lookup lists this
  // field.
  if (old) old->RemoveClient(this);
  FLookUp.Set(value);
  if (value) value->AddClient(this);
  UpdateLinkedControls(false, false, false);
}

void TCustomKVField::LookUpChanged(TCustomLookUp* lookUp) {
  // Changes of any lookup other than the current one are ignored.
  if (lookUp == FLookUp.Get()) UpdateLinkedControls(false, false, false);
}

void TCustomKVField::LookUpDestroying(TCustomLookUp* lookUp) {
  if (lookUp != FLookUp.Get()) return;
  // The reference is dropped before the controls refresh, so they no longer see the lookup.
  FLookUp.Set(nullptr);
  UpdateLinkedControls(false, false, false);
}

void TCustomKVField::SetEnabled(bool value) {
  if (value == Enabled()) return;
  SetFlag(ffEnabled, value);
  UpdateLinkedControls(true, false, false);
}

// Read-only when the field's own flag is set or when the record is read-only; SetReadOnly compares
// only the own flag.
bool TCustomKVField::ReadOnly() const { return Flag(ffReadOnly) || (ParentRecord() && ParentRecord()->ReadOnly()); }

void TCustomKVField::SetReadOnly(bool value) {
  if (value == ReadOnlyFlag()) return;
  SetFlag(ffReadOnly, value);
  UpdateLinkedControls(true, false, false);
}

void TCustomKVField::SetRequired(bool value) {
  if (value == Required()) return;
  SetFlag(ffRequired, value);
  UpdateLinkedControls(true, false, false);
}

void TCustomKVField::SetCalculated(bool value) {
  if (value == Calculated()) return;
  SetFlag(ffCalculated, value);
  UpdateLinkedControls(true, false, false);
}

void TCustomKVField::SetHideContrtolsIfEmpty(bool value) {
  if (value == HideContrtolsIfEmpty()) return;
  SetFlag(ffHideContrtolsIfEmpty, value);
  // Controls refresh only at run time, outside loading.
  if (!IsLoading() && !IsDesigning()) UpdateLinkedControls(true, false, false);
}

void TCustomKVField::SetHideContrtolsIfDefaultValue(bool value) {
  if (value == HideContrtolsIfDefaultValue()) return;
  SetFlag(ffHideContrtolsIfDefaultValue, value);
  if (!IsLoading() && !IsDesigning()) UpdateLinkedControls(true, false, false);
}

void TCustomKVField::SetStoreEnabled(bool value) {
  SetFlag(ffStoreEnabled, value);
  // Turning storing on resets the name code, so it is computed again when next asked.
  if (value) FNameCode = 0;
}

void TCustomKVField::SetStoreForResEnabled(bool value) {
  SetFlag(ffStoreForResEnabled, value);
  if (value) FNameCode = 0;
}

bool TCustomKVField::GetStoreEnabled() const { return Flag(ffStoreEnabled); }
bool TCustomKVField::GetStoreForResEnabled() const { return Flag(ffStoreForResEnabled); }

// ---- Visibility -----------------------------------------------------------------------------------

void TCustomKVField::SetVisible(bool value) {
  if (value == GetVisible()) return;
  SetFlag(ffVisible, value);
  UpdateLinkedControls(true, false, false);
}

void TCustomKVField::SetColumnVisible(bool value) {
  if (value == GetColumnVisible()) return;
  SetFlag(ffColumnVisible, value);
  UpdateLinkedControls(true, false, false);
}

void TCustomKVField::SetForceHidden(bool value) {
  if (value == ForceHidden()) return;
  // The base class sets the flag; this class then refreshes the controls.
  TKVField0::SetForceHidden(value);
  UpdateLinkedControls(true, false, false);
}

void TCustomKVField::SetForceShown(bool value) {
  if (value == ForceShown()) return;
  TKVField0::SetForceShown(value);
  UpdateLinkedControls(true, false, false);
}

// ---- Colours --------------------------------------------------------------------------------------

namespace {
// Turns system colours into RGB, then into the nearest colour the screen can show.
TColor ScreenColor(TColor color) { return GetNearestColor(ColorToRGB(color)); }
}  // namespace

// Order: the own or record colour, then the calculated colour, then for required fields the loaded
// colour or clWindow, else the optional colour.
TColor TCustomKVField::GetDisplayBackgroundColor() const {
  const TColor own = GetBackGroundColor();
  if (own != clDefault) return ScreenColor(own);
  if (Calculated()) return ScreenColor(CALCULATED_BACKGROUND);
  if (Required()) return FLoadedBackGroundColor == clDefault ? clWindow : ScreenColor(FLoadedBackGroundColor);
  return ScreenColor(OPTIONAL_BACKGROUND);
}

TColor TCustomKVField::GetDisplayFontColor() const {
  const TColor own = GetFontColor();
  if (own != clDefault) return ScreenColor(own);
  if (Calculated()) return clWindowText;
  // A field holding its default value gets its own font colour unless a colour is set or the field
  // is calculated.
  if (State(fsIsDefault)) return DEFAULT_VALUE_FONT;
  if (Required()) return FLoadedFontColor == clDefault ? clWindowText : ScreenColor(FLoadedFontColor);
  return clWindowText;
}

TColor TCustomKVField::GetEditBackgroundColor() const {
  // Edit colours depend only on the loaded colour, not on the record, override or field state.
  return FLoadedBackGroundColor == clDefault ? clWindow : ScreenColor(FLoadedBackGroundColor);
}

TColor TCustomKVField::GetEditFontColor() const {
  return FLoadedFontColor == clDefault ? clWindowText : ScreenColor(FLoadedFontColor);
}

}  // namespace kv
