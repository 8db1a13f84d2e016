/*
 * Defines KeepViewFormatClasses over the classes listed below; calling it keeps each of them,
 * value formats and links included, in the program.
 */
#include "data/ViewFormat.h"

namespace kv {

KV_UNIT_CLASSES(KeepViewFormatClasses, TCustomItemViewFormat, TCustomItemViewVisibilityFormat,
                TCustomObjectViewVisibilityFormat, TDBRecordViewFormat, TCustomKVFieldViewVisibilityFormat,
                TKVFieldViewVisibilityFormat, TCustomObjectValueViewFormat, TCustomKVFieldValueViewFormat,
                TCustomKVFieldObjectValueViewFormat, TKVFieldObjectValueViewFormat, TViewFormatObjectLink)

}  // namespace kv
