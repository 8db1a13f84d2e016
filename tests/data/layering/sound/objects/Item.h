// fixture
#pragma once
#include "platform/io/File.h"
// #include "text/boxes/Box.h" is a comment, not an include
