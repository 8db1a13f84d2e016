// fixture
#pragma once
#include "objects/Item.h"
