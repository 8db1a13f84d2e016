// Tree-list columns that show and edit the framework's fields: the column, the button edit, the
// editor properties, the repository items with the shared editors, and the record-bound tree list.
#pragma once

#include "controls/KVDBcxButtonEdit.h"
#include "controls/KVDBcxTreeList.h"
#include "controls/KVcxEditProperties.h"
#include "controls/KVcxRepository.h"
#include "controls/KVcxTreeListColumn.h"
