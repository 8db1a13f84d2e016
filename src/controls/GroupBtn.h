// Check box and radio groups: members laid out in columns, items with hints and disabled markers.
#pragma once

#include "controls/KVCheckBoxGroup.h"
#include "controls/KVRadioGroup.h"
