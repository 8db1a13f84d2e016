// fixture
#pragma once
#include "platform/rtl/Text.h"
#include "Generated.h"  // not in the tree: no arrow
