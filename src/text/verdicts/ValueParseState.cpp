// Process-wide switches of the value readers, defined apart from the readers so that the
// message box service can see them without pulling the readers in.
#include "text/verdicts/ValueParse.h"

namespace kv {

bool MessagesEnabled = true;
String LocaleDecimalText = u".";

}  // namespace kv
