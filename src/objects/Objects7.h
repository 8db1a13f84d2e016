// The object model: streamable objects, line items, collections, sorted collections, the object
// stream and its class registry, tree items, object links and histories.
#pragma once

#include "objects/Compare.h"
#include "objects/History.h"
#include "objects/LinesItem.h"
#include "objects/ObjectCollection.h"
#include "objects/ObjectErrors.h"
#include "objects/ObjectStream.h"
#include "objects/SortedCollection.h"
#include "objects/StreamRegistry.h"
#include "objects/StreamableObject.h"
#include "objects/TextCrc.h"
#include "objects/TextWriter.h"
#include "objects/TreeItems.h"
