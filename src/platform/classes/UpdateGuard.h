// Pairs BeginUpdate with EndUpdate on every way out of a scope (string lists, collections). While an
// exception unwinds, an exception from EndUpdate (a change handler) is dropped so the first stands.
#pragma once

#include <exception>

namespace kv {

template <class T>
class TUpdateGuard {
 public:
  explicit TUpdateGuard(T& target) : FTarget(target), FExceptions(std::uncaught_exceptions()) {
    target.BeginUpdate();
  }
  TUpdateGuard(const TUpdateGuard&) = delete;
  TUpdateGuard& operator=(const TUpdateGuard&) = delete;
  ~TUpdateGuard() noexcept(false) {
    if (std::uncaught_exceptions() == FExceptions) {
      FTarget.EndUpdate();
      return;
    }
    try {
      FTarget.EndUpdate();
    } catch (...) {
    }
  }

 private:
  T& FTarget;
  int FExceptions;
};

}  // namespace kv
