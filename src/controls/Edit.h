// The framework's text-entry controls: the edit with its frame button and lookup display, the
// numeric edit and the memo, with their published forms for resources.
#pragma once

#include "controls/EditButton.h"
#include "controls/EditClasses.h"
#include "controls/KVEdit.h"
#include "controls/KVMemo.h"
#include "controls/NumEdit.h"
