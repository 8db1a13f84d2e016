/*
 * Forks, runs the body in the child, and blocks the parent until that child ends, then turns the
 * wait status into one int.
 */
#include "support/ChildProcess.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <sys/wait.h>
#include <unistd.h>

namespace kv::test {

int RunInChildProcess(const std::function<int()>& body) {
  // Flushes every stdio stream first, so that buffered output is not written twice, once by each
  // process.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    int code = 100;
    try {
      code = body();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "child: %s\n", e.what());
    } catch (...) {
    }
    std::exit(code);
  }
  int status = 0;
  // Repeats waitpid until it reports the child.
  while (::waitpid(pid, &status, 0) < 0) {
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace kv::test
