// fixture: the root may include anything
#include "text/verdicts/Check.h"
#include "objects/Item.h"
