#include "controls/KVControlsUnit.h"

#include "controls/ControlOptions.h"

namespace kv {

// Each file of the unit keeps its own classes.
void KeepKVPanelClasses();
void KeepKVGroupBoxClasses();
void KeepKVLabelClasses();
void KeepKVListBoxClasses();
void KeepKVComboBoxClasses();
void KeepKVSpeedButtonClasses();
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
  KeepTabsClasses();
  KeepKVTabSetClasses();
  KeepKVTabSetExtClasses();
  KeepKVNotebookClasses();
  SetShowControlHints(true);
  SetListSelectionTextDefault(true);
}

void FinalizeKVControlsUnit() {}

}  // namespace kv
