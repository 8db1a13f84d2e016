// Process-wide options of the framework's controls. They are plain switches that an application
// sets at start-up (or a test for a scope); every framework control reads them when it needs them.
#pragma once

#include "platform/rtl/Hook.h"

namespace kv {

class TCanvas;
struct TMessage;

// The hint switch: while off, no framework control shows its hint, whatever its ShowHint says.
bool ShowControlHints();
bool SetShowControlHints(bool show);
using TShowControlHintsScope = THookScope<SetShowControlHints>;

// The default of a list box's selection text option (0 = follow this default): while on, the selected
// item keeps the window text colour on the highlight instead of the highlight text colour.
bool ListSelectionTextDefault();
bool SetListSelectionTextDefault(bool on);
using TListSelectionTextDefaultScope = THookScope<SetListSelectionTextDefault>;

// When set, list and combo box items are drawn on this canvas instead of the control's own (used to
// render a control's items somewhere else, e.g. into a bitmap). Not owned.
TCanvas* ControlDrawCanvasOverride();
TCanvas* SetControlDrawCanvasOverride(TCanvas* canvas);
using TControlDrawCanvasOverrideScope = THookScope<SetControlDrawCanvasOverride>;

// The hint request (CM_HINTSHOW) of every framework control: refuses the hint (non-zero Result)
// while the hint switch is off and answers true; answers false when the control should go on with its
// own handling.
bool RefuseHintWhileSwitchedOff(TMessage& message);

}  // namespace kv
