/*
 * Keeps embedded resource bytes in one function-local map keyed by the upper-cased name, so
 * registering and finding ignore case and a second registration under a name replaces the first.
 */
#include "platform/resources/ResourceRegistry.h"

#include <map>

namespace kv {

namespace {
std::map<String, std::string_view>& Resources() {
  static std::map<String, std::string_view> resources;
  return resources;
}
}  // namespace

void RegisterResource(StringView name, const void* data, size_t size) {
  Resources()[UpperCase(name)] = std::string_view(static_cast<const char*>(data), size);
}

bool FindResource(StringView name, std::string_view& bytes) {
  auto it = Resources().find(UpperCase(name));
  if (it == Resources().end()) return false;
  bytes = it->second;
  return true;
}

}  // namespace kv
