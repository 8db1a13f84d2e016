// The lookups: items that tie Ids, IdStrs, captions, hints and glyphs together, the lookups that
// hold them (stored, from actions, subsets of another lookup), their groups, and the hook through
// which the lookup list control opens pop-up lists.
#pragma once

#include "lookups/ActionsLookUp.h"
#include "lookups/CustomLookUp.h"
#include "lookups/LookUp.h"
#include "lookups/LookUpGroup.h"
#include "lookups/LookUpItem.h"
#include "lookups/LookUpItems.h"
#include "lookups/LookUpListHook.h"
#include "lookups/LookUpTypes.h"
#include "lookups/SharedGlyph.h"
#include "lookups/SubLookUp.h"
