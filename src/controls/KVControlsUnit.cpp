/*
 * Calls every unit file's keep function so the controls' classes stay registered for resources and
 * streams, loads the check box strip, and sets the hint and list-selection defaults.
 */
#include "controls/KVControlsUnit.h"

#include "controls/CheckBoxStrip.h"
#include "controls/ControlOptions.h"

namespace kv {

// Each file of the unit keeps its own classes.
void KeepKVPanelClasses();
void KeepKVGroupBoxClasses();
void KeepKVLabelClasses();
void KeepKVListBoxClasses();
void KeepKVComboBoxClasses();
void KeepKVSpeedButtonClasses();
void KeepKVCheckBoxClasses();
void KeepKVCheckBoxGroupClasses();
void KeepKVRadioGroupClasses();
void KeepKVShapeClasses();
void KeepTabsClasses();
void KeepKVTabSetClasses();
void KeepKVTabSetExtClasses();
void KeepKVNotebookClasses();

void InitializeKVControlsUnit() {
  KeepKVPanelClasses();
  KeepKVGroupBoxClasses();
  KeepKVLabelClasses();
  KeepKVListBoxClasses();
  KeepKVComboBoxClasses();
  KeepKVSpeedButtonClasses();
  KeepKVCheckBoxClasses();
  KeepKVCheckBoxGroupClasses();
  KeepKVRadioGroupClasses();
  KeepKVShapeClasses();
  LoadCheckBoxStrip();
  KeepTabsClasses();
  KeepKVTabSetClasses();
  KeepKVTabSetExtClasses();
  KeepKVNotebookClasses();
  SetShowControlHints(true);
  SetListSelectionTextDefault(true);
}

// Only the strip is undone; the switches and kept classes stay as they are.
void FinalizeKVControlsUnit() { UnloadCheckBoxStrip(); }

}  // namespace kv
