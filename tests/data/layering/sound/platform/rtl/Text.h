// fixture: the lowest folder
#pragma once
#include <string>
