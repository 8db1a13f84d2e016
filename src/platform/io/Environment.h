// The process environment: environment variables and the command line. The command line is read
// from the system the first time it is asked for; the program's main (or a test) may set it instead.
#pragma once

#include "platform/rtl/KVString.h"

#include <vector>

namespace kv {

// The value of an environment variable; empty when it is not set.
String GetEnvironmentVariable(const String& name);
// Whether the variable is set, and its value.
bool FindEnvironmentVariable(const String& name, String& value);

// Number of parameters after the program name.
int ParamCount();
// Parameter index (0 is the program's file name); empty outside 0..ParamCount().
String ParamStr(int index);
// Replaces the command line; params[0] is the program's file name.
void SetCommandLine(std::vector<String> params);
void SetCommandLine(int argc, const char* const* argv);
// Forgets a command line that was set: the next call reads the system's again.
void ResetCommandLine();

}  // namespace kv
