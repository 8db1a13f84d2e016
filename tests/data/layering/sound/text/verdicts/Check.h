// fixture
#include "../boxes/Box.h"
#include "objects/Item.h"
