// The data-aware controls: each shows one field of a record and writes the user's input back.
#pragma once

#include "dbcontrols/DBBinding.h"
#include "dbcontrols/DBComboBox.h"
#include "dbcontrols/DBControl.h"
#include "dbcontrols/DBEdit.h"
#include "dbcontrols/DBListBox.h"
#include "dbcontrols/DBLookUpBoxes.h"
#include "dbcontrols/DBMemo.h"
#include "dbcontrols/DBBevel.h"
#include "dbcontrols/DBButtons.h"
#include "dbcontrols/DBContainers.h"
#include "dbcontrols/DBDisplayControl.h"
#include "dbcontrols/DBLabels.h"
#include "dbcontrols/DBPictures.h"
#include "dbcontrols/DBTabSet.h"
