// Published properties by name: dotted paths ("Font.Style"), values as text, references by name,
// and the copy by name that lets one component take the published properties of another.
#pragma once

#include "platform/classes/PropertyRegistry.h"

namespace kv {

class TComponent;

// The object that holds the last part of a dotted path, and that part's property; Info is nullptr
// when a part names nothing or a middle part is not an owned object.
struct TPropTarget {
  TPersistent* Instance = nullptr;
  const TPropInfo* Info = nullptr;
};
TPropTarget FindPropPath(const TPersistent& instance, StringView path);
bool IsPublishedProp(const TPersistent& instance, StringView path);

// Values as text: integers in decimal (or their identifier), 64-bit integers, floats with "." in
// the shortest form that reads back the same, strings as they are, Booleans "True"/"False",
// enumerations by name, sets "[a,b]", references by name ("Module.Name" outside the lookup root),
// events by handler name. Owned objects have no text; asking raises EPropertyError, as does an
// unknown path or a text the property cannot take.
String GetPropText(const TPersistent& instance, StringView path);
// lookupRoot names the components and handlers the text may name; nullptr: LookupRootOf(instance).
void SetPropText(TPersistent& instance, StringView path, StringView text, TComponent* lookupRoot = nullptr);
String PropValueToText(const TPropInfo& info, const TPersistent& instance, const TComponent* lookupRoot);
void PropValueFromText(const TPropInfo& info, TPersistent& instance, StringView text, TComponent* lookupRoot);

// Copies one property that both objects publish under this name: same kinds directly (owned
// objects through Assign, events with their handler name), other kinds through the text form.
// Answers false when either object lacks the property; raises what the destination's setter raises.
bool CopyPropertyByName(const TPersistent& source, TPersistent& dest, StringView name);
// Copies every published property of source that dest publishes under the same name and can set.
void CopyPublishedProperties(const TPersistent& source, TPersistent& dest);

// The component whose names a reference from this object is resolved against: for a component its
// owner (or itself when it is a root), for other objects that of the component they belong to.
TComponent* LookupRootOf(const TPersistent& instance);

// Reference names: "Name" (in the lookup root, the root itself, or a registered root) or
// "Module.Name" (in the lookup root when it is called Module, else in the registered root Module).
enum class TReferenceLookup { Found, Missing, ModuleMissing };
TReferenceLookup FindReference(TComponent* lookupRoot, StringView path, TComponent*& found);
// The name under which target is referred to from lookupRoot; empty when it cannot be named.
String ReferenceText(const TComponent& target, const TComponent* lookupRoot);

// Floats as resources and property texts carry them: "." and the shortest text that reads back the
// same value; the reader takes an optional "-", digits, an optional fraction and exponent.
String FloatToText(double value);
bool TextToDouble(StringView text, double& value);

}  // namespace kv
