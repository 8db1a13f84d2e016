// The framework's tab sets and notebook: tab objects and the tab list, the tab strip (selection by
// tab Id, styles, scrolling, hover hints, customising by drag) and the notebook that follows it.
#pragma once

#include "controls/KVNotebook.h"
#include "controls/KVTabSet.h"
#include "controls/KVTabSetExt.h"
#include "controls/TabObject.h"
#include "controls/Tabs.h"
