// Checks text resources the way a compiler checks sources: every problem, each with its file, line
// and column, without loading them. No component the resources declare is created; the classes are
// asked through the registries (ResourceSchema.h).
//
// Reported:
//  - text that does not parse (the first error of that file: the parser stops there);
//  - unknown classes, and classes a loader cannot create by name;
//  - unknown properties: neither published by the class nor declared by its DefineProperties;
//  - values of the wrong kind: a string for an integer, an integer beyond 32 bits, an identifier
//    that is no member of the enumeration or set, no named value of the integer (colour names),
//    text for a binary defined property, ...;
//  - references ("Name", "Module.Name") that name no component among the resources checked
//    together, or a component of a class the property does not take;
//  - duplicate component names in a resource, duplicate module (root) names among the resources.
// Not checked: event handler names (a program may bind handlers after its modules are built), and
// the contents of list-valued defined properties (only the class's reader knows their shape).
#pragma once

#include "platform/resources/ResourceTree.h"

#include <vector>

namespace kv {

struct TResDiagnostic {
  String FileName;
  TResPos Pos;
  String Message;
  // "file:line:column: error: message", as compilers print them.
  String Text() const;
};

struct TResSource {
  String FileName;  // what diagnostics name as the place
  String Text;
};

// Resources checked together are one program's modules: each may refer to the components of the
// others as "Module.Name". Diagnostics come in the order of the sources, then by position.
std::vector<TResDiagnostic> CheckResources(const std::vector<TResSource>& sources);

// The resource in normal form, as the writer spells it: FormatResource's layout; properties in the
// order the class declares them (published, owned objects' properties in their object's place,
// then defined ones; names the class does not know last, as written); names, enumeration and set
// members, Booleans and named integers spelled as declared; set members in declaration order
// without repeats; integers given to float properties as floats. Values equal to a default are
// kept. The normal form of a normal form is itself. Raises EResourceError when the text does not
// parse.
String NormalResourceText(StringView text, const String& fileName);

}  // namespace kv
