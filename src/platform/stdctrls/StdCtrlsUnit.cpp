/*
 * Start-up calls one keep function per file of the standard controls, so each file's classes stay
 * in the program and a resource can name any of them. Shutdown has nothing to do.
 */
#include "platform/stdctrls/StdCtrlsUnit.h"

namespace kv {

// Each file of the unit keeps its own classes.
void KeepPanelClasses();
void KeepLabelClasses();
void KeepEditClasses();
void KeepMemoClasses();
void KeepButtonClasses();
void KeepListBoxClasses();
void KeepComboBoxClasses();
void KeepTrackBarClasses();
void KeepExtCtrlsClasses();
void KeepPageClasses();
void KeepMenuClasses();
void KeepBitBtnClasses();
void KeepRichEditClasses();
void KeepTreeListUnitClasses();  // platform/treelist

void InitializeStdCtrlsUnit() {
  KeepPanelClasses();
  KeepLabelClasses();
  KeepEditClasses();
  KeepMemoClasses();
  KeepButtonClasses();
  KeepListBoxClasses();
  KeepComboBoxClasses();
  KeepTrackBarClasses();
  KeepExtCtrlsClasses();
  KeepPageClasses();
  KeepMenuClasses();
  KeepBitBtnClasses();
  KeepRichEditClasses();
  // The tree list's classes sit outside this directory but are kept by the same start-up call.
  KeepTreeListUnitClasses();
}

void FinalizeStdCtrlsUnit() {}

}  // namespace kv
