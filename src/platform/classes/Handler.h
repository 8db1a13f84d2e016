// An event handler held without its type: a std::function of some event signature together with
// the identity of that signature. Roots register handlers under names; the property registry
// binds them to event properties of the same type, and refuses a handler of another type.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace kv {

class THandler {
 public:
  THandler() = default;
  template <class Sig>
  THandler(std::function<Sig> fn)  // implicit: an event's std::function converts
      : FType(typeid(std::function<Sig>)),
        FFunction(fn ? std::make_shared<const std::function<Sig>>(std::move(fn)) : nullptr) {}

  explicit operator bool() const { return FFunction != nullptr; }
  std::type_index Type() const { return FType; }
  // The function when the handler holds exactly this type, else nullptr.
  template <class F>
  const F* As() const {
    return FFunction && FType == std::type_index(typeid(F)) ? static_cast<const F*>(FFunction.get()) : nullptr;
  }

 private:
  std::type_index FType = typeid(void);
  std::shared_ptr<const void> FFunction;
};

}  // namespace kv
