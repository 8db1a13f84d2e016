// fixture
#include "text/boxes/Box.h"
#include "../markup/Draw.h"
