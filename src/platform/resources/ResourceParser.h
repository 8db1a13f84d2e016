// Parses a text resource into a TResObject tree:
//
//   object Name: TClass          (the name may be left out: "object TClass")
//     Prop = value               (Prop may be a dotted path: Font.Style)
//     object Child: TClass ... end
//   end
//
// Values: integers (123, -5, $FF), floats (1.5, -2e10), strings ('it''s'#13#10'x' + 'y'),
// identifiers (True, nil, taCenter, Module.Field, HandlerName), sets [a, b], lists ( v v ... ) with
// optional commas, collections < item Prop = v end ... >, binary { 0A1B... }.
// Keywords (object, end, item) ignore case. "inherited" and "inline" objects are refused.
// A bad text raises EResourceError with the position and what was expected there.
#pragma once

#include "platform/resources/ResourceTree.h"

#include <vector>

namespace kv {

// Objects, lists and collections nest at most this deep.
constexpr int MaxResourceDepth = 64;

TResObject ParseResource(StringView text, const String& fileName);
// A text holding one root object after another (forms and the modules they show, side by side for
// a tool that previews them); at least one.
std::vector<TResObject> ParseResources(StringView text, const String& fileName);

}  // namespace kv
