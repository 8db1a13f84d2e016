// fixture
#include "text/verdicts/Check.h"
#include "text/boxes/Box.h"
