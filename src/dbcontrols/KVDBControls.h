// The data-aware controls: each shows one field of a record and writes the user's input back.
#pragma once

#include "dbcontrols/DBBinding.h"
#include "dbcontrols/DBCheckBox.h"
#include "dbcontrols/DBCheckBoxGroup.h"
#include "dbcontrols/DBComboBox.h"
#include "dbcontrols/DBControl.h"
#include "dbcontrols/DBEdit.h"
#include "dbcontrols/DBListBox.h"
#include "dbcontrols/DBLookUpBoxes.h"
#include "dbcontrols/DBMemo.h"
#include "dbcontrols/DBRadioButton.h"
#include "dbcontrols/DBRadioGroup.h"
#include "dbcontrols/DBTrackBar.h"
