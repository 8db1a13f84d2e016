// The property objects of the tree list's in-place editors: what kind of editor a cell gets and
// how it behaves (buttons, check box values, spin limits). A column asks for the properties of a
// row; the tree list draws the cell by them and makes the editor they name when the user edits.
// One properties object may serve many columns (a repository item holds a shared one).
//
// The kinds of editor a program may choose from are listed in one registry with a description
// each ("Name|What it is"), as a designer's list of editors would show them.
#pragma once

#include "platform/classes/Collection.h"
#include "platform/classes/EnumInfo.h"
#include "platform/classes/Events.h"
#include "platform/graphics/Types.h"
#include "platform/stdctrls/StdTypes.h"

#include <memory>
#include <variant>
#include <vector>

namespace kv {

class TComponent;
class TcxCustomEdit;

// The value an editor shows and posts: nothing, a Boolean, a number or a text.
using TcxEditValue = std::variant<std::monostate, bool, double, String>;
// The value as text (a Boolean as "True"/"False", a number in the shortest form).
String EditValueToText(const TcxEditValue& value);

KV_ENUM(TcxEditButtonKind, bkEllipsis, bkDown, bkGlyph, bkText)
KV_ENUM(TcxEditVertAlignment, taTopJustify, taBottomJustify, taVCenter)
KV_ENUM(TcxCheckBoxNullValueShowingStyle, nssUnchecked, nssInactive, nssGrayedChecked)
KV_ENUM(TcxSpinEditValueType, vtInt, vtFloat)

// One button in the frame of a button edit.
class TcxEditButton : public TCollectionItem {
  KV_CLASS(TcxEditButton, TCollectionItem)
 public:
  explicit TcxEditButton(TCollection* collection) : TCollectionItem(collection) {}
  void Assign(const TPersistent* source) override;

  TcxEditButtonKind Kind = bkDown;
  bool Visible = true;
  // The button the click key presses.
  bool Default = false;
  String Caption;
  // 0: as wide as the edit is high, less the frame.
  int Width = 0;
};

// The buttons of a button edit.
class TcxEditButtons : public TOwnedCollection {
  KV_CLASS(TcxEditButtons, TOwnedCollection)
 public:
  explicit TcxEditButtons(TPersistent* owner) : TOwnedCollection(owner, CollectionItemClassOf<TcxEditButton>()) {}
  TcxEditButton* Button(int index) const { return ItemAs<TcxEditButton>(index); }
  TcxEditButton* AddButton() { return static_cast<TcxEditButton*>(Add()); }
};

// What every editor kind has: read-only, alignment, and the editor it makes.
class TcxCustomEditProperties : public TPersistent {
  KV_CLASS(TcxCustomEditProperties, TPersistent)
 public:
  TcxCustomEditProperties() = default;

  bool ReadOnly = false;
  TAlignment Alignment = TAlignment::taLeftJustify;
  TcxEditVertAlignment VertAlignment = taVCenter;

  // Changes made between BeginUpdate and EndUpdate notify once (OnPropertiesChanged).
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  void Changed();
  TNotifyEvent OnPropertiesChanged;

  void Assign(const TPersistent* source) override;
  // A new in-place editor of this kind, owned by owner, with a copy of these properties.
  virtual TcxCustomEdit* CreateEditor(TComponent* owner) const;

 private:
  int FUpdateCount = 0;
  bool FChanged = false;
};

// Properties of the editor that edits a cell as plain text (the tree list's default editor).
class TcxTextEditProperties : public TcxCustomEditProperties {
  KV_CLASS(TcxTextEditProperties, TcxCustomEditProperties)
 public:
  using TcxCustomEditProperties::TcxCustomEditProperties;
};

using TcxEditButtonClickEvent = std::function<void(TObject* sender, int buttonIndex)>;

// A text edit with buttons in its frame; one ellipsis button by default.
class TcxCustomButtonEditProperties : public TcxCustomEditProperties {
  KV_CLASS(TcxCustomButtonEditProperties, TcxCustomEditProperties)
 public:
  TcxCustomButtonEditProperties();

  TcxEditButtons* Buttons() const { return FButtons.get(); }
  // The key (shortcut: Ctrl is 16384) that clicks the default button; Ctrl+Enter.
  int ClickKey = 16397;
  int MaxLength = 0;
  String EditMask;
  TcxEditButtonClickEvent OnButtonClick;

  void Assign(const TPersistent* source) override;
  TcxCustomEdit* CreateEditor(TComponent* owner) const override;

 private:
  std::unique_ptr<TcxEditButtons> FButtons;
};

// A check box in the cell: the value is checked, unchecked or (when allowed) grayed.
class TcxCustomCheckBoxProperties : public TcxCustomEditProperties {
  KV_CLASS(TcxCustomCheckBoxProperties, TcxCustomEditProperties)
 public:
  TcxCustomCheckBoxProperties() { Alignment = TAlignment::taCenter; }

  bool AllowGrayed = false;
  TcxCheckBoxNullValueShowingStyle NullStyle = nssGrayedChecked;
  int GlyphCount = 6;
  String ValueChecked = u"True";
  String ValueUnchecked = u"False";
  String ValueGrayed;

  // The state a value shows: a Boolean or the texts above; anything else is grayed when allowed,
  // else unchecked.
  TCheckBoxState StateOf(const TcxEditValue& value) const;
  // The value after a click on a cell showing value: checked and unchecked alternate, passing
  // through grayed only when it is allowed.
  TcxEditValue Toggled(const TcxEditValue& value) const;

  void Assign(const TPersistent* source) override;
  // Check boxes are toggled in the cell; they make no editor window.
  TcxCustomEdit* CreateEditor(TComponent*) const override { return nullptr; }
};

// A number edited with Up and Down (and Page Up, Page Down for the large step) inside limits.
class TcxCustomSpinEditProperties : public TcxCustomEditProperties {
  KV_CLASS(TcxCustomSpinEditProperties, TcxCustomEditProperties)
 public:
  TcxCustomSpinEditProperties() { Alignment = TAlignment::taRightJustify; }

  double Increment = 1;
  double LargeIncrement = 10;
  // No limit while MaxValue is not above MinValue.
  double MinValue = 0;
  double MaxValue = 0;
  TcxSpinEditValueType ValueType = vtInt;
  String DisplayFormat;
  String EditFormat;
  bool ValidateOnEnter = true;

  bool HasLimits() const { return MaxValue > MinValue; }
  // The value brought inside the limits and, for integers, rounded.
  double Adjust(double value) const;
  // The value as text by the value type (integers without decimals).
  String ValueText(double value) const;

  void Assign(const TPersistent* source) override;
  TcxCustomEdit* CreateEditor(TComponent* owner) const override;
};

// The list of editor kinds a program may choose from: a properties class and its description
// ("Name|What it is"). Registering a class again replaces its description.
struct TcxEditKind {
  const TMetaClass* PropertiesClass;
  String Description;
};
void RegisterEditProperties(const TMetaClass& propertiesClass, const String& description);
void UnregisterEditProperties(const TMetaClass& propertiesClass);
const std::vector<TcxEditKind>& GetRegisteredEditProperties();
// The description of a registered kind; empty when it is not registered.
String EditPropertiesDescription(const TMetaClass& propertiesClass);

}  // namespace kv
