// fixture
#include "platform/rtl/Text.h"
#include "text/boxes/Box.h"
