// Chief header of the text subsystem: check results, value readers, the expression calculator,
// the number cache and message boxes.
#pragma once

#include "text/CalcExpress.h"
#include "text/CheckResult.h"
#include "text/MessageBoxes.h"
#include "text/NumberCache.h"
#include "text/ToolsUnit.h"
#include "text/ValueParse.h"
