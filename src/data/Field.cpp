/*
 * Publishes the field properties for TKVField in the property registry. Each entry pairs a stream
 * name with a getter, a setter, a default and sometimes a Stored predicate; a value equal to its
 * default or refused by its predicate is not written. Two helpers build enum infos that the
 * TabTextDisplayStyle and BtnStyle entries need.
 */
#include "data/Field.h"

#include "data/ItemViewFormat.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {

// Built once, on the first call, as a static local. It limits the values of the
// TTextExtDisplayStyle info to the range from texds_Text to texds_Hint_Text_Units, under the name
// TFieldTextExtDisplayStyle.
const TEnumInfo& FieldTextExtDisplayStyleInfo() {
  static const TEnumInfo info(u"TFieldTextExtDisplayStyle", EnumInfoOf<TTextExtDisplayStyle>(), texds_Text,
                              texds_Hint_Text_Units);
  return info;
}

// Like the info above, it is built once and covers the TBtnStyleAll values from btnsNo to
// BtnsArrowLeft.
const TEnumInfo& BtnStyleInfo() {
  static const TEnumInfo info(u"TBtnStyle", EnumInfoOf<TBtnStyleAll>(), btnsNo, BtnsArrowLeft);
  return info;
}

KV_REGISTER(TKVField) {
  using T = TKVField;
  P.Enum(u"LookUpReturnStr", &T::LookUpReturnStr, &T::SetLookUpReturnStr).Default(rsCaption);
  // The getter is StoredCaption, the raw text, and not GetCaption. This keeps "%U" unexpanded in
  // the stream and keeps the source field's caption out of it when io_Caption is inherited.
  P.String(u"Caption", &T::StoredCaption, &T::SetCaption).Default(u"").Stored(&T::IsCaptionStored);
  P.String(u"TabCaption", &T::StoredTabCaption, &T::SetTabCaption).Default(u"").Stored(&T::IsTabCaptionStored);
  P.Boolean(u"TabEditStretch", &T::TabEditStretch, &T::SetTabEditStretch).Default(false);
  P.String(u"Hint", &T::StoredHint, &T::SetHint).Default(u"").Stored(&T::IsHintStored);
  // IsUnitsStored is false while io_Units is inherited, so the units then come from SourceField
  // rather than the stream.
  P.String(u"Units", &T::StoredUnits, &T::SetUnits).Default(u"").Stored(&T::IsUnitsStored);
  P.Boolean(u"Enabled", &T::Enabled, &T::SetEnabled).Default(true);
  P.Boolean(u"HasViewFormat", &T::HasViewFormat, &T::SetHasViewFormat).Default(false);
  // There is no setter, so the object's own properties are streamed into the instance created on
  // demand. It is written only when HasViewFormat is true.
  P.Object(u"ViewFormat", &T::ViewFormat).Stored(&T::HasViewFormat).CreatedOnDemand();
  // The getter reads the field's own flag, while the setter goes through the virtual SetVisible.
  // SetVisible compares with the effective visibility and notifies only on a change.
  P.Boolean(u"Visible", &T::VisibleFlag, [](T& f, bool v) { f.SetVisible(v); }).Default(true);
  P.Boolean(u"ColumnVisible", &T::ColumnVisibleFlag, [](T& f, bool v) { f.SetColumnVisible(v); }).Default(true);
  P.Boolean(u"DontCheckIsEmpty", &T::DontCheckIsEmpty, &T::SetDontCheckIsEmpty).Default(false);
  // The default is true, so only a field that is not required writes this property.
  P.Boolean(u"Required", &T::Required, &T::SetRequired).Default(true);
  P.Enum(u"RequiredMsgLevel", &T::RequiredMsgLevel, &T::SetRequiredMsgLevel).Default(msglFatalError);
  P.Boolean(u"Calculated", &T::Calculated, &T::SetCalculated).Default(false);
  P.Enum(u"SetTextMode", &T::SetTextMode, &T::SetSetTextMode).Default(stmReplace);
  P.String(u"ErrorMsg", &T::ErrorMsg, &T::SetErrorMsg).Default(u"");
  P.String(u"SampleText", &T::SampleText, &T::SetSampleText).Default(u"");
  P.Integer(u"ErrorColor", &T::ErrorColor, &T::SetErrorColor).Default(clRed);
  // The getter is the stored colour, not GetBackGroundColor, so the record's colour is never
  // written into the field.
  P.Integer(u"BackGroundColor", &T::StoredBackGroundColor, &T::SetBackGroundColor).Default(clDefault);
  P.Integer(u"FontColor", &T::StoredFontColor, &T::SetFontColor).Default(clDefault);
  P.Enum(u"BtnStyle", BtnStyleInfo(), &T::BtnStyle, &T::SetBtnStyle).Default(btnsNo);
  P.Integer(u"HelpContext", &T::HelpContext, &T::SetHelpContext).Default(0);
  P.Enum(u"Alignment", &T::Alignment, &T::SetAlignment).Default(taLeftJustify);
  P.Integer(u"MaxLength", &T::MaxLength, &T::SetMaxLength).Default(0);
  P.Enum(u"CharCase", &T::CharCase, &T::SetCharCase).Default(ecNormal);
  P.Integer(u"DisplayLength", &T::DisplayLength, &T::SetDisplayLength).Default(0);
  P.Integer(u"TabDisplayLength", &T::TabDisplayLength, &T::SetTabDisplayLength).Default(0);
  P.Integer(u"TreeDisplayLength", &T::TreeDisplayLength, &T::SetTreeDisplayLength).Default(0);
  P.Integer(u"TabPictureWidth", &T::TabPictureWidth, &T::SetTabPictureWidth).Default(0);
  P.Enum(u"DisplayStyle", &T::DisplayStyle, &T::SetDisplayStyle).Default(dsCaption);
  P.Enum(u"PullDownDisplayStyle", &T::PullDownDisplayStyle, &T::SetPullDownDisplayStyle).Default(pdsStandard);
  P.Enum(u"HelpDisplayStyle", &T::HelpDisplayStyle, &T::SetHelpDisplayStyle).Default(hsStandard);
  P.Enum(u"TabTextDisplayStyle", FieldTextExtDisplayStyleInfo(), &T::TabTextDisplayStyle,
         &T::SetTabTextDisplayStyle)
      .Default(texds_Text);
  // Both storing switches go through the virtual getters and setters. Assigning True resets the
  // cached name code.
  P.Boolean(u"StoreEnabled", &T::GetStoreEnabled, [](T& f, bool v) { f.SetStoreEnabled(v); }).Default(true);
  P.Boolean(u"StoreForResEnabled", &T::GetStoreForResEnabled, [](T& f, bool v) { f.SetStoreForResEnabled(v); })
      .Default(true);
  P.Event(u"OnChange", &T::OnChange);
  P.Event(u"OnCheckText", &T::OnCheckText);
  P.Event(u"OnDraw", &T::OnDraw);
  P.Event(u"OnGetValueFromFormula", &T::OnGetValueFromFormula);
  P.Event(u"OnGetText", &T::OnGetText);
  P.Event(u"OnSetText", &T::OnSetText);
  P.Event(u"OnBeforePullDown", &T::OnBeforePullDown);
  P.Event(u"OnPullDown", &T::OnPullDown);
  P.Event(u"OnGetTabCellStyle", &T::OnGetTabCellStyle);
  // OnGetPicture has no entry here, so it stays unpublished.
  P.Event(u"OnGetGlyph", &T::OnGetGlyph);
  P.Event(u"OnHelp", &T::OnHelp);
  P.Event(u"OnBeforeHelp", &T::OnBeforeHelp);
  P.Event(u"OnGetHint", &T::OnGetHint);
  P.Event(u"OnGetValueHint", &T::OnGetValueHint);
  P.Set(u"ExportOptions", &T::ExportOptions, &T::SetExportOptions).Default(TExportOptions());
  P.Set(u"InherOptions", &T::InherOptions, &T::SetInherOptions).Default(TInherOptions());
  P.Set(u"InherEventOptions", &T::InherEventOptions, &T::SetInherEventOptions).Default(TInherEventOptions());
  // SetSourceField refuses a chain that would close a cycle. That refusal takes effect where such
  // a reference is read from the stream.
  P.Component(u"SourceField", &T::SourceField, &T::SetSourceField);
  P.Boolean(u"DontExitControlIfWrongData", &T::DontExitControlIfWrongData, &T::SetDontExitControlIfWrongData)
      .Default(false);
  P.Boolean(u"HideContrtolsIfEmpty", &T::HideContrtolsIfEmpty, &T::SetHideContrtolsIfEmpty).Default(false);
  P.Boolean(u"HideContrtolsIfDefaultValue", &T::HideContrtolsIfDefaultValue, &T::SetHideContrtolsIfDefaultValue)
      .Default(false);
  P.Component(u"LinkedKVField", &T::LinkedKVField, &T::SetLinkedKVField);
  P.Event(u"OnControlEnter", &T::OnControlEnter);
  P.Event(u"OnControlExit", &T::OnControlExit);
}

}  // namespace kv
