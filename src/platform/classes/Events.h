// Event types shared across the tree, and the one way to fire an event.
//
// Events are std::function members named after what they report (OnChange), sender first. A
// handler may clear or rebind the very event it was called through, or its object may drop the
// handler while it runs; so an event is never called in place: FireEvent calls a copy, whose
// closure stays alive until the handler returns. Exceptions from the handler pass through.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace kv {

class TObject;

// The plain event: something happened to the sender.
using TNotifyEvent = std::function<void(TObject* sender)>;

// Calls the handler of event, when one is assigned, with args; answers whether one was.
template <class... P, class... A>
bool FireEvent(const std::function<void(P...)>& event, A&&... args) {
  if (!event) return false;
  const std::function<void(P...)> handler = event;
  handler(std::forward<A>(args)...);
  return true;
}

// For events whose handler answers a value: that answer, or fallback when no handler is assigned.
template <class R, class... P, class... A>
R FireEventOr(const std::function<R(P...)>& event, std::type_identity_t<R> fallback, A&&... args) {
  if (!event) return fallback;
  const std::function<R(P...)> handler = event;
  return handler(std::forward<A>(args)...);
}

}  // namespace kv
