// Appending to a file that others may read meanwhile (logs): the file is opened for appending,
// created when missing, given the bytes in one write and closed again, so what it held before
// is never touched.
#pragma once

#include "platform/rtl/KVString.h"

#include <string_view>

namespace kv {

// Appends the bytes to the file, creating it when missing. Throws EInOutError with the file name
// and the system's error number when the file cannot be opened or written.
void AppendToFile(const String& fileName, std::string_view bytes);

}  // namespace kv
