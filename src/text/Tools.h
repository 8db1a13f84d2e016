// Chief header of the text subsystem: check results, value readers and number texts, the
// expression calculator, the number cache, markup to plain text, two-part texts, the hint-text
// hook, message boxes and the message log, settings, files, templates and text helpers.
#pragma once

#include "text/CalcExpress.h"
#include "text/CheckResult.h"
#include "text/Download.h"
#include "text/FileTools.h"
#include "text/MarkupPlain.h"
#include "text/MessageBoxes.h"
#include "text/MessageLog.h"
#include "text/NumberCache.h"
#include "text/Settings.h"
#include "text/SymbolFont.h"
#include "text/Templates.h"
#include "text/TextParts.h"
#include "text/TextTools.h"
#include "text/ToolsUnit.h"
#include "text/TranslateText.h"
#include "text/ValueParse.h"
