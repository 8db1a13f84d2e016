// fixture
#include "objects/Item.h"
#include "text/sets/Set.h"
