// Chief header of the text subsystem: check results, value readers and number texts, the
// expression calculator, the number cache, markup to plain text, two-part texts, the hint-text
// hook, message boxes and the message log, settings, files, templates and text helpers.
#pragma once

#include "text/ToolsUnit.h"
#include "text/boxes/Download.h"
#include "text/boxes/FileTools.h"
#include "text/boxes/MessageBoxes.h"
#include "text/boxes/MessageLog.h"
#include "text/boxes/Settings.h"
#include "text/boxes/Templates.h"
#include "text/plain/MarkupPlain.h"
#include "text/plain/SymbolFont.h"
#include "text/plain/TextParts.h"
#include "text/plain/TranslateText.h"
#include "text/sets/NumberCache.h"
#include "text/verdicts/CalcExpress.h"
#include "text/verdicts/CheckResult.h"
#include "text/verdicts/TextTools.h"
#include "text/verdicts/ValueParse.h"
