// Chief header of view formats: the formats that say on which device a field or record appears,
// the object links that tie a record's format to its fields' formats, the value formats that carry
// field values through the object stream, and the per-device field tables of records.
#pragma once

#include "data/ItemViewFormat.h"
#include "data/ValueViewFormat.h"
#include "data/ViewFormatLink.h"
#include "data/ViewFormatTypes.h"
#include "data/VisibleItems.h"

namespace kv {
// Keeps the view-format classes in the program (the fields unit's start-up calls it).
void KeepViewFormatClasses();
}  // namespace kv
