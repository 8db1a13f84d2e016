// The enumerations, sets, event types and constants that fields, records and the controls bound to
// them share. The ordinals of the enumerations matter: resources store them by name, but code
// elsewhere compares them by number (texds_Text is 1, stmReplace 1, msglFatalError 3).
#pragma once

#include "lookups/LookUpTypes.h"  // TDisplayStyle, TReturnStr and TSetTextEvent, shared with the lookups
#include "platform/classes/EnumInfo.h"
#include "platform/classes/EnumSet.h"
#include "platform/graphics/Colors.h"
#include "platform/rtl/KVString.h"
#include "platform/rtl/NoValue.h"
#include "platform/stdctrls/StdTypes.h"  // TEditCharCase, shared with the edits

#include <cstdint>
#include <functional>

namespace kv {

class TObject;
class TComponent;
class TCanvas;
class TBitmap;
class TKVField0;
class TCustomKVField;
class TKVBoundControl;
struct TRect;

// How a composed text (table cells, export) puts caption, value, units and hint together.
KV_ENUM(TTextExtDisplayStyle, texds_AsFields, texds_Text, texds_Caption_Text, texds_Caption_Units,
        texds_Caption_Text_Units, texds_Caption_Text_Hint, texds_TabCaption_Text, texds_TabCaption_Units,
        texds_TabCaption_Text_Units, texds_TabCaption_Text_Hint, texds_Text_Units, texds_Hint_Text,
        texds_Hint_Text_Units)
// A field takes only texds_Text .. texds_Hint_Text_Units; its setter refuses texds_AsFields.
using TFieldTextExtDisplayStyle = TTextExtDisplayStyle;

KV_ENUM(TInherOption, io_Alignment, io_BackGroundColor, io_BtnStyle, io_Caption, io_CharCase, io_Cat,
        io_DisplayLength, io_DisplayStyle, io_Enabled, io_ErrorColor, io_ErrorMsg, io_FormulaProperty,
        io_FormulaEnabled, io_FontColor, io_HelpContext, io_Hint, io_MultyLine, io_LookUp, io_LookUpReturnStr,
        io_MaxLength, io_Required, io_SampleText, io_SetTextMode, io_StoreEnabled, io_TabCaption,
        io_TabDisplayLength, io_TabEditStretch, io_Units, io_Visible, io_ValueProperty, io_Calculated)
using TInherOptions = TEnumSet<TInherOption>;

KV_ENUM(TInherEventOption, io_OnChange, io_OnCheckText, io_OnGetGlyph, io_OnGetTabCellStyle, io_OnGetText,
        io_OnHelp, io_OnPullDown, io_OnSetText, io_OnGetValueFromFormula)
using TInherEventOptions = TEnumSet<TInherEventOption>;

// Options for numeric fields, consulted by ApplyInheritance (copies by property name).
KV_ENUM(TNumInherOption, nio_DisplayScale, nio_Increment, nio_MaxValue, nio_MinValue, nio_NumFp)
using TNumInherOptions = TEnumSet<TNumInherOption>;

KV_ENUM(TAlignmentEx, taLeftJustify, taRightJustify, taCenter, taNoJustify)
KV_ENUM(TPullDownDisplayStyle, pdsStandard, pdsTreeList, pdsTreeListIfManyItems)
KV_ENUM(THelpDisplayStyle, hsStandard, hsTreeList)
// Edit button styles; a field takes btnsNo .. BtnsArrowLeft (its setter refuses the spin halves).
KV_ENUM(TBtnStyleAll, btnsNo, btnsSpin, btnsDots, btnsArrowDown, btnsArrowUp, btnsArrowRight, BtnsArrowLeft,
        btnsSpinUp, btnsSpinDown)
using TBtnStyle = TBtnStyleAll;
KV_ENUM(TSetTextMode, stmInsert, stmReplace)
KV_ENUM(TMsgLevel, msglHelp, msglWarning, msglSeriousWarning, msglFatalError)
KV_ENUM(TExportOption, expo_ForAll, expo_ForRevit)
using TExportOptions = TEnumSet<TExportOption>;
KV_ENUM(TValueMode, vmDefault, vmItemIndex, vmItemId)

using THelpContext = int32_t;

// Field kinds (GetFieldKind): what controls and checks branch on.
constexpr uint8_t fkPlain = 0;
constexpr uint8_t fkString = 1;
constexpr uint8_t fkInteger = 2;  // TKVIntegerField0
constexpr uint8_t fkFloat = 7;    // TKVFloatField0
constexpr uint8_t fkBoolean = 6;
constexpr uint8_t fkLookUp = 11;
constexpr uint8_t fkBoolean3 = 12;  // three-state boolean: treated as 6 wherever booleans are tested
// Kinds 2 to 5, 7 and 10: the numeric kinds.
constexpr bool IsNumericKind(uint8_t kind) { return (kind >= 2 && kind <= 5) || kind == 7 || kind == 10; }
constexpr bool IsBooleanKind(uint8_t kind) { return kind == fkBoolean || kind == fkBoolean3; }

// The leave-unchanged text: two line feeds. Assigning it as a value stores nothing.
inline constexpr char16_t LEAVE_UNCHANGED_TEXT[] = u"\n\n";
inline bool IsLeaveUnchanged(StringView text) { return text == StringView(LEAVE_UNCHANGED_TEXT); }

// A check result byte with this bit came from the application's OnCheckText handler.
constexpr uint8_t CHECK_FROM_HANDLER = 0x40;
// 0 and exactly 0x40 count as a valid text.
constexpr bool IsValidCheck(uint8_t result) { return result == 0 || result == CHECK_FROM_HANDLER; }

// Colours a field paints with when nothing overrides them.
constexpr TColor CALCULATED_BACKGROUND = 16711634;  // 0xFEFFD2
constexpr TColor OPTIONAL_BACKGROUND = 15400938;    // 0xEAFFEA
constexpr TColor DEFAULT_VALUE_FONT = 0x008000;     // a substituted default value is shown green


// Field events; the sender is the field unless stated. A `var UseDefaultProc` is a bool& preset to
// false: a handler that leaves it false replaces the default processing.
using TKVFieldNotifyEvent = std::function<void(TCustomKVField* sender)>;
using TKVFieldCehckTextEvent = std::function<void(TCustomKVField* sender, bool showErrMsg, bool validateStric,
                                                  const String& text, uint8_t& result, bool& useDefaultProc)>;
using TKVFieldDrawEvent =
    std::function<void(TCustomKVField* sender, TCanvas* canvas, const TRect& rect, uint16_t style, bool& useDefaultProc)>;
using TKVFieldGetValueFromFormulaEvent = std::function<void(TCustomKVField* sender, const String& text, double& resValue,
                                                            bool& result, bool& useDefaultProc, bool& dontSetValue)>;
using TKVFieldGetTextEvent =
    std::function<void(TCustomKVField* sender, String& text, bool displayText, bool& useDefaultProc)>;
using TKVFieldGetText2Event = std::function<void(TCustomKVField* sender, String& text, bool& useDefaultProc)>;
using TKVFieldSetTextEvent = std::function<void(TCustomKVField* sender, const String& text, bool& useDefaultProc)>;
using TKVFieldTextEvent = std::function<void(TCustomKVField* sender, const String& text)>;
// The sender of a pull-down or help event is the control that asked.
using TKVPullDownEvent = std::function<void(TKVBoundControl* sender, const TSetTextEvent& onSetText,
                                            const String& text, int x, int y, int w, int h)>;
using TKVHelpEvent = std::function<void(TKVBoundControl* sender, const TSetTextEvent& onSetText, const String& text)>;
using TKVFieldGettabCellStyleEvent = std::function<void(TCustomKVField* sender, char16_t& style)>;
using TKVFieldGetGlyphEvent =
    std::function<void(TCustomKVField* sender, bool onlyID, TBitmap*& aGlyph, int64_t& id, bool& useDefaultProc)>;
using TKVFieldControlEvent = std::function<void(TKVField0* sender, TKVBoundControl* aControl)>;
using TKVFieldGetDefaultTextEvent = std::function<void(TCustomKVField* sender, String& text)>;

}  // namespace kv
