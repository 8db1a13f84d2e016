/*
 * Converts published property values to and from text and copies them between objects.
 * FindPropPath resolves dotted paths through object-kind properties. PropValueToText and
 * PropValueFromText then dispatch on the property kind, using LookupRootOf to pick the component
 * whose owned components name references and handlers. CopyProperty copies directly when kinds
 * match and otherwise makes a text round trip.
 */
#include "platform/classes/PropertyAccess.h"

#include "platform/classes/Component.h"

#include <charconv>
#include <cmath>

namespace kv {

namespace {

[[noreturn]] void BadText(const TPropInfo& info, StringView text) {
  throw EPropertyError(u"'" + String(text) + u"' is not a valid value for property " + info.Name());
}

String SetToText(const TEnumInfo& info, uint64_t mask) {
  String out = u"[";
  // Bits from 64 up cannot be held in the mask, so the walk stops there; for names a, b, c and
  // mask 5 the text is [a,c].
  for (int i = info.MinValue(); i <= info.MaxValue() && i < 64; ++i) {
    if (!(mask & (uint64_t(1) << i))) continue;
    if (out.size() > 1) out += u',';
    out += info.NameOf(i);
  }
  return out + u']';
}

bool TextToSet(const TEnumInfo& info, StringView text, uint64_t& mask) {
  String t = Trim(text);
  StringView body = t;
  // Brackets are optional but must pair: 'a,b' and '[a,b]' read alike, '[a,b' fails.
  if (!body.empty() && body.front() == u'[') {
    if (body.back() != u']') return false;
    body = body.substr(1, body.size() - 2);
  }
  mask = 0;
  if (IsBlank(body)) return true;
  for (const String& part : SplitString(body, u',')) {
    const int v = info.ValueOf(Trim(part));
    if (v < 0 || v >= 64) return false;
    mask |= uint64_t(1) << v;
  }
  return true;
}

}  // namespace

TPropTarget FindPropPath(const TPersistent& instance, StringView path) {
  TPersistent* object = const_cast<TPersistent*>(&instance);
  for (;;) {
    const size_t dot = path.find(u'.');
    // substr(0, npos) takes the whole rest when there is no dot, so the last segment is looked up
    // like the others.
    const TPropInfo* info = GetPropList(*object).Find(path.substr(0, dot));
    if (!info) return {};
    if (dot == StringView::npos) return {object, info};
    // Only an object-kind property can be stepped through: 'Font.Size' needs Font to be an object
    // with a Size property, and a nil object ends the search with an empty target.
    if (info->Kind() != TPropKind::Object) return {};
    object = info->GetObject(*object);
    if (!object) return {};
    path = path.substr(dot + 1);
  }
}

bool IsPublishedProp(const TPersistent& instance, StringView path) {
  return FindPropPath(instance, path).Info != nullptr;
}

static TPropTarget RequirePath(const TPersistent& instance, StringView path) {
  TPropTarget t = FindPropPath(instance, path);
  if (!t.Info)
    throw EPropertyError(u"Property " + String(path) + u" does not exist in " + instance.ClassName());
  return t;
}

String GetPropText(const TPersistent& instance, StringView path) {
  TPropTarget t = RequirePath(instance, path);
  return PropValueToText(*t.Info, *t.Instance, LookupRootOf(*t.Instance));
}

void SetPropText(TPersistent& instance, StringView path, StringView text, TComponent* lookupRoot) {
  TPropTarget t = RequirePath(instance, path);
  // A caller-given root wins; otherwise it comes from the object holding the final segment.
  PropValueFromText(*t.Info, *t.Instance, text, lookupRoot ? lookupRoot : LookupRootOf(*t.Instance));
}

String PropValueToText(const TPropInfo& info, const TPersistent& instance, const TComponent* lookupRoot) {
  switch (info.Kind()) {
    case TPropKind::Integer: {
      const int64_t v = info.GetOrd(instance);
      // An integer property with an ident table prints the name of a mapped value and falls back
      // to digits for the rest.
      if (info.Idents())
        if (const String* name = info.Idents()->IntToIdent(static_cast<int32_t>(v))) return *name;
      return IntToStr(v);
    }
    case TPropKind::Int64:
      return IntToStr(info.GetOrd(instance));
    case TPropKind::Boolean:
      return info.GetOrd(instance) ? u"True" : u"False";
    case TPropKind::Enumeration:
      return info.EnumType()->NameOf(info.GetOrd(instance));
    case TPropKind::Set:
      return SetToText(*info.EnumType(), static_cast<uint64_t>(info.GetOrd(instance)));
    case TPropKind::Float:
      return FloatToText(info.GetFloat(instance));
    case TPropKind::String:
      return info.GetStr(instance);
    case TPropKind::Component: {
      const TComponent* c = info.GetComponent(instance);
      return c ? ReferenceText(*c, lookupRoot) : String();
    }
    case TPropKind::Event:
      return info.GetEventName(instance);
    case TPropKind::Object:
      break;
  }
  // Object properties have no text form.
  throw EPropertyError(u"Property " + info.Name() + u" has no text form");
}

void PropValueFromText(const TPropInfo& info, TPersistent& instance, StringView text, TComponent* lookupRoot) {
  switch (info.Kind()) {
    case TPropKind::Integer: {
      int32_t v;
      // An ident name is tried first, then the trimmed number; the ident lookup gets the untrimmed
      // text.
      if (!(info.Idents() && info.Idents()->IdentToInt(text, v)) && !TryStrToInt(Trim(text), v)) BadText(info, text);
      info.SetOrd(instance, v);
      return;
    }
    case TPropKind::Int64: {
      int64_t v;
      if (!TryStrToInt64(Trim(text), v)) BadText(info, text);
      info.SetOrd(instance, v);
      return;
    }
    case TPropKind::Boolean: {
      const String t = Trim(text);
      // Only True and False, in any case, are accepted; 'yes' or '1' raise.
      if (!SameText(t, u"True") && !SameText(t, u"False")) BadText(info, text);
      info.SetOrd(instance, SameText(t, u"True") ? 1 : 0);
      return;
    }
    case TPropKind::Enumeration: {
      const int v = info.EnumType()->ValueOf(Trim(text));
      if (v < 0) BadText(info, text);
      info.SetOrd(instance, v);
      return;
    }
    case TPropKind::Set: {
      uint64_t mask;
      if (!TextToSet(*info.EnumType(), text, mask)) BadText(info, text);
      info.SetOrd(instance, static_cast<int64_t>(mask));
      return;
    }
    case TPropKind::Float: {
      double v;
      if (!TextToDouble(Trim(text), v)) BadText(info, text);
      info.SetFloat(instance, v);
      return;
    }
    case TPropKind::String:
      info.SetStr(instance, String(text));
      return;
    case TPropKind::Component: {
      const String name = Trim(text);
      TComponent* found = nullptr;
      // Empty text or nil clears the reference. Any other name must resolve to Found, so a missing
      // module and a missing component both raise.
      if (!name.empty() && !SameText(name, u"nil") &&
          FindReference(lookupRoot, name, found) != TReferenceLookup::Found)
        throw EPropertyError(u"Property " + info.Name() + u": no component named " + name);
      info.SetComponent(instance, found);
      return;
    }
    case TPropKind::Event: {
      const String name = Trim(text);
      if (name.empty() || SameText(name, u"nil")) {
        info.SetEvent(instance, THandler(), String());
        return;
      }
      // Handlers are looked up only through the root; without one, every named handler fails.
      const THandler* handler = lookupRoot ? lookupRoot->FindHandler(name) : nullptr;
      if (!handler) throw EPropertyError(u"Event " + info.Name() + u": no handler named " + name);
      info.SetEvent(instance, *handler, name);
      return;
    }
    case TPropKind::Object:
      break;
  }
  throw EPropertyError(u"Property " + info.Name() + u" has no text form");
}

static void CopyProperty(const TPropInfo& sp, const TPersistent& source, const TPropInfo& dp, TPersistent& dest) {
  const TPropKind kind = dp.Kind();
  // Object properties are never converted: both sides must be objects, and the contents are copied
  // by Assign unless either is nil or both are the same object.
  if (kind == TPropKind::Object || sp.Kind() == TPropKind::Object) {
    if (kind != sp.Kind()) throw EPropertyError(u"Property " + dp.Name() + u" cannot be copied");
    TPersistent* to = dp.GetObject(dest);
    const TPersistent* from = sp.GetObject(source);
    if (to && from && to != from) to->Assign(from);
    return;
  }
  if (kind == TPropKind::Event && sp.Kind() == TPropKind::Event) {
    dp.SetEvent(dest, sp.GetEvent(source), sp.GetEventName(source));
    return;
  }
  if (kind == sp.Kind()) {
    switch (kind) {
      case TPropKind::Component:
        dp.SetComponent(dest, sp.GetComponent(source));
        return;
      case TPropKind::Float:
        dp.SetFloat(dest, sp.GetFloat(source));
        return;
      case TPropKind::String:
        dp.SetStr(dest, sp.GetStr(source));
        return;
      case TPropKind::Enumeration:
      case TPropKind::Set:
        // Enumerations of different types are not copied by ordinal. The text round trip below
        // matches them by name and raises when the destination lacks the name.
        if (dp.EnumType() != sp.EnumType()) break;  // different types: by name
        [[fallthrough]];
      case TPropKind::Integer:
      case TPropKind::Int64:
      case TPropKind::Boolean:
        dp.SetOrd(dest, sp.GetOrd(source));
        return;
      default:
        break;
    }
  }
  // Kinds that differ, such as an Integer source and a String destination, go through text: the
  // source prints with its own root and the destination parses with its root.
  PropValueFromText(dp, dest, PropValueToText(sp, source, LookupRootOf(source)), LookupRootOf(dest));
}

bool CopyPropertyByName(const TPersistent& source, TPersistent& dest, StringView name) {
  const TPropInfo* sp = GetPropList(source).Find(name);
  const TPropInfo* dp = GetPropList(dest).Find(name);
  if (!sp || !dp) return false;
  CopyProperty(*sp, source, *dp, dest);
  return true;
}

void CopyPublishedProperties(const TPersistent& source, TPersistent& dest) {
  const TPropList& destProps = GetPropList(dest);
  for (const TPropInfo* sp : GetPropList(source).Properties()) {
    const TPropInfo* dp = destProps.Find(sp->Name());
    // Read-only properties are skipped except object ones, whose contents can still be assigned
    // through the getter.
    if (!dp || (dp->IsReadOnly() && dp->Kind() != TPropKind::Object)) continue;
    CopyProperty(*sp, source, *dp, dest);
  }
}

TComponent* LookupRootOf(const TPersistent& instance) {
  const TPersistent* p = &instance;
  for (int depth = 0; p && !p->Is<TComponent>(); ++depth) {
    // Gives up after 64 owner steps, so a cycle in GetOwner ends with no root.
    if (depth > 64) return nullptr;
    p = p->GetOwner();
  }
  if (!p) return nullptr;
  auto* c = const_cast<TComponent*>(static_cast<const TComponent*>(p));
  // An owned component names references within its owner unless it is itself a global root; an
  // unowned or global-root component is its own root.
  return (!c->Owner() || c->IsGlobalRoot()) ? c : c->Owner();
}

TReferenceLookup FindReference(TComponent* lookupRoot, StringView path, TComponent*& found) {
  found = nullptr;
  const size_t dot = path.find(u'.');
  if (dot == StringView::npos) {
    if (lookupRoot) {
      found = lookupRoot->FindComponent(path);
      // The root itself can be named by a plain reference, and global components are the last
      // resort.
      if (!found && SameText(lookupRoot->Name(), path)) found = lookupRoot;
    }
    if (!found) found = FindGlobalComponent(path);
    return found ? TReferenceLookup::Found : TReferenceLookup::Missing;
  }
  const StringView moduleName = path.substr(0, dot);
  const StringView name = path.substr(dot + 1);
  if (moduleName.empty() || name.empty() || name.find(u'.') != StringView::npos) return TReferenceLookup::Missing;
  TComponent* module = (lookupRoot && SameText(lookupRoot->Name(), moduleName)) ? lookupRoot
                                                                                 : FindGlobalComponent(moduleName);
  if (!module) return TReferenceLookup::ModuleMissing;
  found = module->FindComponent(name);
  return found ? TReferenceLookup::Found : TReferenceLookup::Missing;
}

String ReferenceText(const TComponent& target, const TComponent* lookupRoot) {
  if (target.Name().empty()) return String();
  // A plain name suffices for the root itself, a component it owns, or an unowned one. Otherwise
  // the owner's name qualifies it, and an unnamed owner yields no text.
  if (&target == lookupRoot || target.Owner() == lookupRoot || !target.Owner()) return target.Name();
  if (target.Owner()->Name().empty()) return String();
  return target.Owner()->Name() + u"." + target.Name();
}

String FloatToText(double value) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  std::string s(buf, res.ptr);
  // to_chars gives the shortest text that reads back to the same value, which for 3 is '3'. Adding
  // '.0' makes it '3.0' so it reads as a float, while 'inf' and 'nan' stay as they are.
  if (std::isfinite(value) && s.find_first_of(".e") == std::string::npos) s += ".0";
  return AsciiToString(s);
}

bool TextToDouble(StringView text, double& value) {
  std::string s;
  for (Char c : text) {
    if (c > 0x7F) return false;
    s.push_back(static_cast<char>(c));
  }
  // Shape check first: from_chars alone would accept "inf", "nan" and hexadecimal forms.
  size_t i = 0, digits = 0;
  if (i < s.size() && s[i] == '-') ++i;
  for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) ++digits;
  if (i < s.size() && s[i] == '.')
    for (++i; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) ++digits;
  // At least one digit before or after the point is required, so '.5' and '5.' pass but '.' and
  // '-' fail.
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) ++expDigits;
    if (expDigits == 0) return false;
  }
  if (i != s.size()) return false;
  double v;
  const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars still fails for a value out of range, such as 1e999, and value is left untouched on
  // any failure.
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return false;
  value = v;
  return true;
}

}  // namespace kv
