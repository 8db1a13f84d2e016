// Runs a piece of a test in a second process (fork), for what one process cannot show about
// itself: that data survives the process's exit, or that a resource limit makes a write fail.
#pragma once

#include <functional>

namespace kv::test {

// Runs body in a forked child that then ends through std::exit with body's answer, so that exit
// handlers run as at a normal end of a program. An exception in body gives 100. Answers the child's
// exit status, or 128 + the signal that ended it.
int RunInChildProcess(const std::function<int()>& body);

}  // namespace kv::test
