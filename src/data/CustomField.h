// TCustomKVField: everything a field does, nothing published (TKVField publishes). A field stands
// for one value of a record and carries what a form needs to show and edit it: caption, units,
// hint, colours, lengths, visibility, formats and events. Its value operations (typed access, edit
// and display text, checks, persistence) answer the base refusal here; the typed subclasses store
// values and override them.
//
// The operations are split over several sources by concern: CustomField.cpp (identity, record,
// properties, visibility, colours), FieldTexts.cpp (captions, units, hint, composed texts),
// FieldValues.cpp (typed access and text), FieldChecks.cpp (checks and error reports),
// FieldPersist.cpp (object stream, XML, settings), FieldInherit.cpp (ApplyInheritance),
// FieldRequests.cpp (bound controls, pull-down and help), FieldViewFormat.cpp (view formats).
#pragma once

#include "data/Field0.h"
#include "data/FieldVariant.h"
#include "lookups/CustomLookUp.h"
#include "text/verdicts/CheckResult.h"

#include <functional>
#include <vector>

#include <cstdint>
#include <memory>

namespace kv {

class TObjectStream;
class TXmlDocument;
class TKVFieldViewVisibilityFormat;
class TCustomLookUp;
struct TItemRef;
class TValidatingData;

class TCustomKVField : public TKVField0, public ILookUpClient {
  KV_CLASS(TCustomKVField, TKVField0)
 public:
  explicit TCustomKVField(TComponent* owner);
  // Leaves the record, frees the view format; the root then unbinds the controls.
  ~TCustomKVField() override;

  TCustomKVField* AsField() override { return this; }

  // ---- Identity -------------------------------------------------------------------------------
  // 0 plain, 1 string, 2 integer, 6 boolean, 7 float, 11 lookup, 12 three-state boolean.
  virtual uint8_t GetFieldKind() const;
  // CRC-32 of Name (Windows-1250 bytes), computed once and kept until Name changes.
  int32_t NameCode();
  // CRC-32 of the owner's class name followed by Name: the field's identifier in error lists.
  int32_t OwnerNameCode();
  // The field's id in the registry of live fields (control hint references name it).
  uint32_t FieldId() const { return FFieldId; }
  // The owner's name, ".", the field's name (as messages quote a field).
  String QualifiedName() const;
  void SetName(const String& newName) override;

  // ---- Record and loading ---------------------------------------------------------------------
  // Detaches from the current record, then attaches to record (nullptr: detach only). A record that
  // already holds a field of this name refuses it with string 1663; the field stays unattached.
  void SetParentRecord(TCustomKVDBRecord* record);
  TComponent* GetParentComponent() const override;
  bool HasParent() const override;
  // Attaches to a TKVDBRecord0 parent (while loading too: the enclosing object in a resource).
  void SetParentComponent(TComponent* parent) override;
  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;

  // ---- Published state ------------------------------------------------------------------------
  TFieldTextExtDisplayStyle TabTextDisplayStyle() const { return FTabTextDisplayStyle; }
  void SetTabTextDisplayStyle(TFieldTextExtDisplayStyle value);
  TAlignmentEx Alignment() const { return FAlignment; }
  void SetAlignment(TAlignmentEx value);
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase value);
  int32_t MaxLength() const { return FMaxLength; }
  // Negative becomes 0; numeric kinds take at most 1024.
  void SetMaxLength(int32_t value);
  TSetTextMode SetTextMode() const { return FSetTextMode; }
  void SetSetTextMode(TSetTextMode value) { FSetTextMode = value; }
  int32_t DisplayLength() const { return FDisplayLength; }
  void SetDisplayLength(int32_t value);
  int32_t TabDisplayLength() const { return FTabDisplayLength; }
  void SetTabDisplayLength(int32_t value);
  // Sets the tab display length without notification (column fitting).
  void SetTabDisplayLengthRaw(int32_t value) { FTabDisplayLength = value; }
  int32_t ColumnDisplayLength() const { return FColumnDisplayLength; }
  int32_t TreeDisplayLength() const { return FTreeDisplayLength; }
  void SetTreeDisplayLength(int32_t value) { FTreeDisplayLength = value < 0 ? 0 : value; }
  int32_t TabPictureWidth() const { return FTabPictureWidth; }
  void SetTabPictureWidth(int32_t value);
  TDisplayStyle DisplayStyle() const { return FDisplayStyle; }
  void SetDisplayStyle(TDisplayStyle value);
  TPullDownDisplayStyle PullDownDisplayStyle() const { return FPullDownDisplayStyle; }
  void SetPullDownDisplayStyle(TPullDownDisplayStyle value) { FPullDownDisplayStyle = value; }
  THelpDisplayStyle HelpDisplayStyle() const { return FHelpDisplayStyle; }
  void SetHelpDisplayStyle(THelpDisplayStyle value) { FHelpDisplayStyle = value; }

  // Caption: with io_Caption the source field's, else the stored one with "%U" replaced by the
  // units (outside design time). Setting writes through to the source field outside loading.
  void SetCaption(const String& value) override;
  String GetCaption() const override;
  bool IsCaptionStored() const override;
  const String& StoredCaption() const { return FCaption; }
  // The tab caption, or the caption when it is empty.
  String GetTabCaption() const;
  void SetTabCaption(const String& value);
  bool IsTabCaptionStored() const;
  const String& StoredTabCaption() const { return FTabCaption; }
  // Units, stored through the units table after losing "[" and "]".
  String GetUnits() const;
  void SetUnits(const String& value);
  bool IsUnitsStored() const { return !IsInherited(io_Units); }
  const String& StoredUnits() const { return FUnits; }
  // The composed hint (the Hint property's getter): raw hint, placeholders, range and value.
  String GetHint();
  void SetHint(const String& value);
  const String& StoredHint() const { return FHint; }
  bool IsHintStored() const;
  const String& ErrorMsg() const { return FErrorMsg; }
  void SetErrorMsg(const String& value);
  const String& SampleText() const { return FSampleText; }
  void SetSampleText(const String& value) { FSampleText = value; }
  virtual String GetDisplayFormat() const;
  virtual void SetDisplayFormat(const String& value);
  virtual String GetEditFormat() const;
  virtual void SetEditFormat(const String& value);
  const String& StoredEditFormat() const { return FEditFormat; }

  TColor ErrorColor() const { return FErrorColor; }
  void SetErrorColor(TColor value);
  // The record's colour when it has one, else the field's own.
  TColor GetBackGroundColor() const;
  void SetBackGroundColor(TColor value);
  TColor StoredBackGroundColor() const { return FBackGroundColor; }
  TColor GetFontColor() const;
  void SetFontColor(TColor value);
  TColor StoredFontColor() const { return FFontColor; }
  TColor LoadedFontColor() const { return FLoadedFontColor; }
  // Sets the stored font colour without notification (a Data field shows a default in green).
  void SetFontColorRaw(TColor value) { FFontColor = value; }
  TColor LoadedBackGroundColor() const { return FLoadedBackGroundColor; }
  TBtnStyle BtnStyle() const { return FBtnStyle; }
  void SetBtnStyle(TBtnStyle value);
  THelpContext HelpContext() const { return FHelpContext; }
  void SetHelpContext(THelpContext value) { FHelpContext = value; }
  TReturnStr LookUpReturnStr() const { return FLookUpReturnStr; }
  void SetLookUpReturnStr(TReturnStr value) { FLookUpReturnStr = value; }
  TValueMode ValueMode() const { return FValueMode; }
  void SetValueMode(TValueMode value);
  TInherOptions InherOptions() const { return FInherOptions; }
  void SetInherOptions(TInherOptions value);
  // Removes an option without running ApplyInheritance (column fitting).
  void ExcludeInherOption(TInherOption option) { FInherOptions.Exclude(option); }
  TExportOptions ExportOptions() const { return FExportOptions; }
  void SetExportOptions(TExportOptions value) { FExportOptions = value; }
  TNumInherOptions NumInherOptions() const { return FNumInherOptions; }
  void SetNumInherOptions(TNumInherOptions value);
  TInherEventOptions InherEventOptions() const { return FInherEventOptions; }
  void SetInherEventOptions(TInherEventOptions value);
  // The field properties and events are taken from; a chain that would close a cycle is refused
  // where it would close (the getter answers nullptr there).
  TCustomKVField* SourceField() const;
  void SetSourceField(TCustomKVField* value);
  TMsgLevel RequiredMsgLevel() const { return FRequiredMsgLevel; }
  void SetRequiredMsgLevel(TMsgLevel value) { FRequiredMsgLevel = value; }

  // The lookup whose items the value names or the pull-down offers (not owned; cleared when it
  // goes). Setting it makes the field a dependant of the lookup, so its Changed refreshes the
  // field's bound controls.
  TCustomLookUp* LookUp() const { return FLookUp.Get(); }
  virtual void SetLookUp(TCustomLookUp* value);
  // The lookup's items changed: the bound controls reload the value.
  void LookUpChanged(TCustomLookUp* lookUp) override;
  void LookUpDestroying(TCustomLookUp* lookUp) override;

  // Boolean properties (flags of TKVField0), each with its notification.
  bool Enabled() const { return Flag(ffEnabled); }
  void SetEnabled(bool value);
  // Effective: the field's own flag or its record's.
  bool ReadOnly() const;
  bool ReadOnlyFlag() const { return Flag(ffReadOnly); }
  void SetReadOnly(bool value);
  bool Required() const { return Flag(ffRequired); }
  void SetRequired(bool value);
  bool Calculated() const { return Flag(ffCalculated); }
  void SetCalculated(bool value);
  bool DontCheckIsEmpty() const { return Flag(ffDontCheckIsEmpty); }
  void SetDontCheckIsEmpty(bool value) { SetFlag(ffDontCheckIsEmpty, value); }
  bool TabEditStretch() const { return Flag(ffTabEditStretch); }
  void SetTabEditStretch(bool value) { SetFlag(ffTabEditStretch, value); }
  bool LenCompare() const { return Flag(ffLenCompare); }
  void SetLenCompare(bool value) { SetFlag(ffLenCompare, value); }
  bool BuildingItemNoCompare() const { return Flag(ffBuildingItemNoCompare); }
  void SetBuildingItemNoCompare(bool value) { SetFlag(ffBuildingItemNoCompare, value); }
  bool UseDisplayFormatWhenEditing() const { return Flag(ffUseDisplayFormatWhenEditing); }
  void SetUseDisplayFormatWhenEditing(bool value) { SetFlag(ffUseDisplayFormatWhenEditing, value); }
  bool SetDefaultValueAfterClear() const { return Flag(ffSetDefaultValueAfterClear); }
  void SetSetDefaultValueAfterClear(bool value) { SetFlag(ffSetDefaultValueAfterClear, value); }
  bool DontExitControlIfWrongData() const { return Flag(ffDontExitControlIfWrongData); }
  void SetDontExitControlIfWrongData(bool value) { SetFlag(ffDontExitControlIfWrongData, value); }
  bool HideContrtolsIfEmpty() const { return Flag(ffHideContrtolsIfEmpty); }
  void SetHideContrtolsIfEmpty(bool value);
  bool HideContrtolsIfDefaultValue() const { return Flag(ffHideContrtolsIfDefaultValue); }
  void SetHideContrtolsIfDefaultValue(bool value);
  bool StoreDefaultValue() const { return Flag(ffStoreDefaultValue); }
  void SetStoreDefaultValue(bool value) { SetFlag(ffStoreDefaultValue, value); }
  // Storing switches; assigning True resets the cached name code.
  virtual void SetStoreEnabled(bool value);
  virtual void SetStoreForResEnabled(bool value);
  virtual bool GetStoreEnabled() const;
  virtual bool GetStoreForResEnabled() const;

  // ---- Events ---------------------------------------------------------------------------------
  TKVFieldNotifyEvent OnChange;
  TKVFieldCehckTextEvent OnCheckText;
  TKVFieldDrawEvent OnDraw;
  TKVFieldGetValueFromFormulaEvent OnGetValueFromFormula;
  TKVFieldGetTextEvent OnGetText;
  TKVFieldSetTextEvent OnSetText;
  TKVFieldTextEvent OnBeforePullDown;
  TKVPullDownEvent OnPullDown;
  TKVFieldGettabCellStyleEvent OnGetTabCellStyle;
  TKVFieldGetGlyphEvent OnGetGlyph;
  TKVFieldGetGlyphEvent OnGetPicture;  // not published
  TKVHelpEvent OnHelp;
  TKVFieldTextEvent OnBeforeHelp;
  TKVFieldGetText2Event OnGetHint;
  TKVFieldGetText2Event OnGetValueHint;

  // ---- Visibility -----------------------------------------------------------------------------
  // Compares with the effective visibility and notifies only on a change.
  void SetVisible(bool value) override;
  void SetColumnVisible(bool value) override;
  void SetForceHidden(bool value) override;
  void SetForceShown(bool value) override;
  // View formats (their own files): whether the field has one, and what it allows.
  bool HasViewFormat() const;
  void SetHasViewFormat(bool value);
  TKVFieldViewVisibilityFormat* ViewFormat() const { return FViewFormat; }
  void SetViewFormat(TKVFieldViewVisibilityFormat* value);
  virtual TKVFieldViewVisibilityFormat* GetViewFormat() const { return FViewFormat; }
  bool IsShownByViewFormat() const;
  bool IsShown() const;
  bool IsColumnShown() const { return GetColumnVisible() && IsShown(); }

  // ---- Inheritance ----------------------------------------------------------------------------
  // SourceField is set, is not the field itself, and option is in InherOptions.
  bool IsInherited(TInherOption option) const;
  // Copies from SourceField what the options name (see FieldInherit.cpp for the order).
  void ApplyInheritance();

  // ---- Texts of captions and hints ------------------------------------------------------------
  // Every "%U", "%C", "%T" (any case) replaced by units, caption, display text, each with "!=".
  String ReplacePlaceholders(const String& text);
  String GetRawHint();
  // The composed hint without "&", or the caption when it is blank; placeholders replaced.
  String GetHintOrCaption();
  // Minimum text, " .. " when both limits have text, maximum text.
  String GetRangeText() const;
  // Caption followed by "!_" (reset of all formatting).
  String GetMessageCaption() const;
  // The value text with caption, units or hint by style (0: TabTextDisplayStyle).
  String ComposeExtText(bool forDisplay, int style, const String& separator);
  String GetTabTextEscaped() override;
  String GetTabText() override;
  String GetExportText() override;
  String GetExtText() override;
  int32_t GetTabDisplayLength() const;
  int32_t GetTreeDisplayLength() const;
  // The width a table column of this field takes.
  int32_t GetColumnDisplayLength() const { return FColumnDisplayLength > 0 ? FColumnDisplayLength : GetTabDisplayLength(); }

  // ---- Colours --------------------------------------------------------------------------------
  TColor GetDisplayBackgroundColor() const;
  TColor GetDisplayFontColor() const;
  TColor GetEditBackgroundColor() const;
  TColor GetEditFontColor() const;

  // ---- Values (Part of every field; the base refuses with string 1662) ------------------------
  virtual TFieldVariant GetAsVariant();
  virtual TFieldVariant GetAltAsVariant();
  virtual void SetAsBoolean(bool value);
  virtual void SetAsBooleanExt(uint8_t value);
  virtual void SetAsFloat(double value);
  virtual void SetAsInteger(int32_t value);
  virtual void SetAsWord(uint16_t value);
  virtual void SetAsByte(uint8_t value);
  virtual void SetAsString(const String& value);
  // GetValueFromFormula, then the change notification and a refresh; answers the first result.
  virtual bool CalculateFormula(const String& text);
  // Null clears; anything else goes to SetFromVariant; a conversion error shows string 1661.
  virtual void SetAsVariant(const TFieldVariant& value);
  virtual void SetFromVariant(const TFieldVariant& value);
  virtual bool IsEmpty();
  virtual bool IsEmptyOrDefault();
  virtual bool IsDefaultValue();
  virtual TBitmap* GetGlyph();
  virtual TBitmap* GetPicture();
  virtual int64_t GetGlyphId();
  virtual int64_t GetPictureId();
  virtual String GetMinValueText() const;
  virtual String GetMaxValueText() const;
  virtual double GetMinValue() const;
  virtual double GetMaxValue() const;
  virtual double GetIncrement() const;
  virtual bool GetDecimalsFlag() const;
  virtual bool GetAsBoolean();
  virtual uint8_t GetAsBooleanExt();
  virtual double GetAsFloat();
  virtual int32_t GetAsInteger();
  virtual uint16_t GetAsWord();
  virtual uint8_t GetAsByte();
  virtual String GetAsString();
  virtual bool GetAltAsBoolean();
  virtual uint8_t GetAltAsBooleanExt();
  virtual double GetAltAsFloat();
  virtual int32_t GetAltAsInteger();
  virtual uint16_t GetAltAsWord();
  virtual uint8_t GetAltAsByte();
  virtual String GetAltAsString();
  // Empties the value (not read-only, not empty or default) and refreshes the controls.
  virtual void Clear();
  // True, nothing else, here; lookups and numeric fields evaluate the text.
  virtual bool GetValueFromFormula(const String& text);

  // ---- Text -----------------------------------------------------------------------------------
  String GetText() override;
  String GetDisplayText() override;
  String GetTextByDisplayStyle(TDisplayStyle style);
  // The value as edit text (forDisplay false) or display text, formats and padding applied.
  virtual void FormatText(String& text, bool forDisplay);
  // The public text setter (read-only: nothing; OnSetText first; else SetTextInternal).
  void SetText(const String& text);
  // SetAsString of the text in CharCase, unless GetText is the leave-unchanged text.
  void SetTextInternal(const String& text);
  bool SetTextAndFormula(const String& text);
  // The text in CharCase.
  String ApplyCharCase(const String& text) const;
  // Sets the text a pull-down list or help window chose.
  virtual void SetTextFromHelper(TObject* sender, const String& newText, const String& textPrefix);

  // ---- Checks (result byte: 0 fine, a check-result code, +0x40 from OnCheckText) ---------------
  virtual uint8_t CheckText(const String& text, bool validateStric, bool showErrMsg);
  virtual uint8_t CheckTextEx(const String& text, bool validateStric, bool showErrMsg, int32_t& extra);
  virtual uint8_t DoCheckText(const String& text, bool validateStric, bool showErrMsg);
  virtual uint8_t ValidateText(const String& text, bool showErrMsg);
  virtual bool IsTextValid(bool showErrMsg);
  virtual bool IsValid();
  bool IsCurrentTextValid();
  // Checks the field and writes a failure into the calculation error list (see FieldChecks.cpp).
  virtual bool ReportCheckError(uint16_t kind, int32_t number, const String& location);
  virtual bool ReportCheckErrorAt(uint16_t kind, int32_t number, int32_t position);
  virtual bool ReportCheckErrorFor(uint16_t kind, int32_t number, const TItemRef& ref);
  virtual bool ReportCheckErrorForPair(uint16_t kind, int32_t number, const TItemRef& ref1, const TItemRef& ref2);
  // The validating data while a validation runs (nullptr otherwise).
  TValidatingData* ValidatingData() const { return FValidatingData; }

  // ---- Persistence ----------------------------------------------------------------------------
  // Reads a type byte and a value; errors of the stream pass to the caller (a truncated value is
  // not a success); a value the field refuses leaves it as it was.
  virtual void ReadValue(TObjectStream& stream);
  virtual void WriteValue(TObjectStream& stream);
  virtual void WriteDisplayText(TObjectStream& stream);
  // The value under the field's Name on the document's current element.
  virtual void ExportValue(TXmlDocument& doc);
  // The value back from an element ExportValue wrote; false when there is none.
  virtual bool ImportValue(TXmlDocument& doc);
  // Settings: key path + "\" + Name in the store of scope.
  virtual void LoadFromSettings(const String& path, uint8_t scope);
  virtual void SaveToSettings(const String& path, uint8_t scope);

  // ---- Bound controls and requests ------------------------------------------------------------
  // Refreshes every bound control (suppressed while fields update, unless force).
  void UpdateLinkedControls(bool propertiesOnly, bool recreateWindows, bool force);
  // Asks every input control to write its value into the field (not when read-only).
  void CommitLinkedControls();
  // The first windowed bound control that is not a container; nullptr if none.
  TKVBoundControl* FirstEditControl() const;
  bool FocusEditControl();
  // Fires OnChange unless change events are off, the field streams or loads, or none is bound.
  void Change();
  // The pull-down request of a control: OnBeforePullDown, OnPullDown, a lookup list, the boolean
  // two-item list, else the help request.
  virtual bool DoPullDown(TKVBoundControl* control, const String& text, int x, int y, int w, int h,
                          const TSetTextEvent& callback);
  // The help request of a control (F1, help button); restores the help context it suspends.
  virtual bool DoHelp(TKVBoundControl* control, const String& text, const TSetTextEvent& callback);
  // The texts a pull-down list offers for the value (Boolean fields: both display values, the
  // second first); empty for fields that have no such list.
  virtual std::vector<String> PullDownValues();
  // Whether a bound control's pull-down button is usable.
  bool PullDownEnabled();
  // Whether the field has text of its own for a hint (raw hint or caption).
  bool HasHintText();
  // The position of the lookup item that matches the value; -1 without lookup or item. Here the
  // item whose text (by LookUpReturnStr) is the value's text; lookup and Boolean fields override.
  virtual int GetLookUpItemIndex();
  // The lookup item at GetLookUpItemIndex; nullptr when none.
  TCustomLookUpItem* LookUpItemOfValue();
  // The item of the lookup whose text is text, searched by LookUpReturnStr (rsHint by hint, rsId
  // by Id read from the text, rsIdStr by IdStr, rsCaption and rsNo by caption); -1 when none.
  int IndexOfText(const String& text);

 protected:
  void BeforeDestruction() override;
  bool StillLinked(TKVBoundControl* control, uint64_t removals) const;
  // Whether GetText may answer the leave-unchanged text (SetTextInternal asks it then); a field
  // whose text is always a formatted value answers false unless OnGetText supplies the text.
  virtual bool TextMayBeLeaveUnchanged() const { return true; }
  // Units translated through the table and stripped of brackets (SetUnits' conversion).
  static String TranslateUnits(const String& value);
  // Pads a text to width by alignment (the padding rule of display texts).
  static String PadText(const String& text, int width, TAlignmentEx alignment);
  // Shows string 1662 for a form this class does not hold.
  void TypeError(const char16_t* typeName) const;
  // The format of display or edit text with the value as its only "%s" argument.
  static String ApplyFormat(const String& format, const String& value);
  // Whether the field's check may start validating (borrows the validating data).
  void BeginValidating();
  void EndValidating();
  bool CheckErrorCommon(const std::function<void()>& write);
  // The source field, followed only while the chain does not come back to this field.
  TCustomKVField* LiveSource(TInherOption option) const;

  String FCaption, FTabCaption, FDisplayFormat, FEditFormat, FHint, FUnits, FErrorMsg, FSampleText;

 private:
  void AttachTo(TKVDBRecord0* record);
  void Detach();
  // View formats (FieldViewFormat.cpp): freeing the owned one, and a removed component that the
  // view format refers to.
  void FreeViewFormat();
  void ViewFormatNotification(TComponent* component);

  TFieldTextExtDisplayStyle FTabTextDisplayStyle = texds_Text;
  TAlignmentEx FAlignment = taLeftJustify;
  TEditCharCase FCharCase = ecNormal;
  int32_t FMaxLength = 0;
  TSetTextMode FSetTextMode = stmReplace;
  int32_t FDisplayLength = 0;
  int32_t FColumnDisplayLength = 0;
  int32_t FTabDisplayLength = 0;
  int32_t FTreeDisplayLength = 0;
  int32_t FTabPictureWidth = 0;
  TDisplayStyle FDisplayStyle = dsCaption;
  TPullDownDisplayStyle FPullDownDisplayStyle = pdsStandard;
  THelpDisplayStyle FHelpDisplayStyle = hsStandard;
  TColor FErrorColor = clRed;
  TColor FBackGroundColor = clDefault;
  TColor FBackGroundOverride = clDefault;  // consulted first; nothing assigns it
  TColor FFontColor = clDefault;
  TColor FLoadedFontColor = clDefault;
  TColor FLoadedBackGroundColor = clDefault;
  TBtnStyle FBtnStyle = btnsNo;
  THelpContext FHelpContext = 0;
  TReturnStr FLookUpReturnStr = rsCaption;
  TValueMode FValueMode = vmDefault;
  TInherOptions FInherOptions;
  TExportOptions FExportOptions;
  TNumInherOptions FNumInherOptions;
  TInherEventOptions FInherEventOptions;
  TComponentRef<TCustomKVField> FSourceField{this};
  TMsgLevel FRequiredMsgLevel = msglFatalError;
  TValidatingData* FValidatingData = nullptr;
  std::unique_ptr<TValidatingData> FOwnValidatingData;  // when the shared one was in use
  int32_t FNameCode = 0;
  int32_t FOwnerNameCode = 0;
  TComponentRef<TCustomLookUp> FLookUp{this};
  TKVFieldViewVisibilityFormat* FViewFormat = nullptr;  // owned
  bool FHasViewFormat = false;
  uint32_t FFieldId = 0;
  bool FDetached = false;
};

}  // namespace kv
