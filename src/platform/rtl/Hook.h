// Seams: a part that a lower layer calls up into, or that tests replace (message boxes, busy cursor,
// hint text, focus return, bitmap paint devices, ...), is one hook in one style:
//
//   T  Xxx();               the hook in force
//   T  SetXxx(T hook);      installs a hook and answers the previous one
//   TXxxScope scope(hook);  installs a hook for a scope and puts the previous one back
//
// THook<T> keeps the slot behind such a pair; THookScope<SetXxx> is the scope guard of any setter
// of that shape. Nothing is resolved through the linker: whoever installs a hook does it at run
// time, usually during start-up.
#pragma once

#include <type_traits>
#include <utility>

namespace kv {

// The slot of one hook: a function pointer, a std::function, an interface pointer or a small
// struct of those. Meant as a function-local static behind a seam's getter and setter.
template <class T>
class THook {
 public:
  THook() = default;
  explicit THook(T initial) : FHook(std::move(initial)) {}

  const T& Get() const { return FHook; }
  // Installs hook and answers the one it replaces.
  T Set(T hook) {
    std::swap(FHook, hook);
    return hook;
  }

 private:
  T FHook{};
};

namespace detail {
template <class F>
struct THookSetterType;
template <class T>
struct THookSetterType<T (*)(T)> {
  using Type = T;
};
template <class T>
struct THookSetterType<T (*)(T) noexcept> {
  using Type = T;
};
}  // namespace detail

// Installs a hook through a seam's setter (T SetXxx(T)) for the lifetime of the scope and puts the
// previous hook back afterwards, also when an exception leaves the scope.
template <auto Setter>
class THookScope {
 public:
  using THookType = typename detail::THookSetterType<decltype(Setter)>::Type;

  explicit THookScope(THookType hook) : FPrevious(Setter(std::move(hook))) {}
  // An interface hook may be given as the object itself; it is not owned.
  template <class U = THookType>
    requires std::is_pointer_v<U>
  explicit THookScope(std::remove_pointer_t<U>& hook) : FPrevious(Setter(&hook)) {}
  ~THookScope() { Setter(std::move(FPrevious)); }
  THookScope(const THookScope&) = delete;
  THookScope& operator=(const THookScope&) = delete;

 private:
  THookType FPrevious;
};

}  // namespace kv
