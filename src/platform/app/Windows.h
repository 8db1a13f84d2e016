// The table of logical windows. A windowed control registers itself when it makes its handle and
// leaves when the handle goes; messages addressed by handle reach it only while it is registered.
// Handles are never reused, so a message posted to a window that is gone finds nothing and is
// dropped instead of reaching whatever took its place.
#pragma once

#include "platform/app/Focus.h"
#include "platform/app/Messages.h"

#include <vector>

namespace kv {

class TComponent;

// What receives the messages of a window: a windowed control, usually.
class TMessageHandler {
 public:
  // Handles one message as the window's procedure; exceptions are caught by whoever delivered it.
  virtual void MainWndProc(TMessage& message) = 0;
  // The component behind the handler (for hooks and tests), nullptr when none.
  virtual TComponent* HandlerComponent() { return nullptr; }

 protected:
  ~TMessageHandler() = default;
};

// A new handle for handler; the handler must call UnregisterWindow before it goes.
TWindowHandle RegisterWindow(TMessageHandler* handler);
void UnregisterWindow(TWindowHandle window);
// The handler of a live window, nullptr for 0 or a handle whose window is gone.
TMessageHandler* FindWindowHandler(TWindowHandle window);
bool IsWindow(TWindowHandle window);
// Every live window, in handle order (the order they were made).
std::vector<TWindowHandle> AllWindows();

}  // namespace kv
