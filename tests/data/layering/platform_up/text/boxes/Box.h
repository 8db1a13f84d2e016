// fixture
#pragma once
#include "platform/rtl/Text.h"
