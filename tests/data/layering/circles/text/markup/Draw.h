// fixture
#pragma once
#include "text/verdicts/Check.h"
