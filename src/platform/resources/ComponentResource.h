// Reading and writing a root component's text resource in one call. Resource texts are UTF-8 at
// the edges (files, embedded resources); fileName is what errors name as the place.
#pragma once

#include "platform/rtl/KVString.h"

#include <string_view>

namespace kv {

class TComponent;

// Parses the text and reads it into root (TResourceReader::ReadRootComponent); raises EResourceError.
void ReadComponentResource(TComponent& root, StringView text, const String& fileName);
void ReadComponentResourceUtf8(TComponent& root, std::string_view utf8, const String& fileName);
void ReadComponentResourceFile(TComponent& root, const String& path);
// An embedded resource (ResourceRegistry.h); EReadError when there is none by that name.
void ReadComponentResourceNamed(TComponent& root, StringView name);

// The resource text of root and the components it hands out (TResourceWriter).
String WriteComponentResource(TComponent& root);
std::string WriteComponentResourceUtf8(TComponent& root);
// Saves the resource text (UTF-8) atomically: a failure leaves the previous file as it was.
void WriteComponentResourceFile(TComponent& root, const String& path);

}  // namespace kv
