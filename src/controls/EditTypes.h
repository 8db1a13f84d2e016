// Event types and the button state bits the framework's edits and memo share.
#pragma once

#include "data/FieldTypes.h"  // TBtnStyleAll, TSetTextMode (and the lookups' TDisplayStyle, TReturnStr)
#include "platform/rtl/KVString.h"

#include <cstdint>
#include <functional>

namespace kv {

class TObject;
class TBitmap;

// Replaces an edit's standard pull-down: the callback that takes the chosen text, the edit's text
// and the edit's screen position and size. (The fields' own TKVPullDownEvent names a bound
// control as sender; the plain edits are none.)
using TKVEditPullDownEvent = std::function<void(TObject* sender, const TSetTextEvent& onSetText, const String& text,
                                                int x, int y, int w, int h)>;
// Replaces an edit's standard help.
using TKVEditHelpEvent = std::function<void(TObject* sender, const TSetTextEvent& onSetText, const String& text)>;
// Supplies the glyph (or picture) shown beside an edit's text; clearing useDefaultProc makes
// aGlyph the answer.
using TGetGlyphEvent = std::function<void(TObject* sender, TBitmap*& aGlyph, bool& useDefaultProc)>;

// The edit button's state: which part is pressed and which is under the mouse.
constexpr uint8_t ebsPressed = 0x01;       // the whole button
constexpr uint8_t ebsUpPressed = 0x02;     // the upper spin half
constexpr uint8_t ebsDownPressed = 0x04;   // the lower spin half
constexpr uint8_t ebsHot = 0x08;
constexpr uint8_t ebsUpHot = 0x10;
constexpr uint8_t ebsDownHot = 0x20;
constexpr uint8_t ebsPressedMask = ebsPressed | ebsUpPressed | ebsDownPressed;
constexpr uint8_t ebsHotMask = ebsHot | ebsUpHot | ebsDownHot;

}  // namespace kv
