// The lookups and the controls that show them: the lookups themselves (lookups/LookUps.h), the
// lookup list (embedded or popped up), the lookup combo box and the lookup list box.
#pragma once

#include "lookups/LookUps.h"
#include "lookups/controls/CustomLookUpList.h"
#include "lookups/controls/LookUpComboBox.h"
#include "lookups/controls/LookUpList.h"
#include "lookups/controls/LookUpListBox.h"
#include "lookups/controls/LookUpListTypes.h"
#include "lookups/controls/LookUpPopups.h"
