#include "platform/resources/References.h"

#include "platform/classes/Component.h"
#include "platform/classes/PropertyAccess.h"
#include "platform/resources/ResourceError.h"

#include <algorithm>

namespace kv {

namespace {

std::vector<TPendingReference>& Table() {
  static std::vector<TPendingReference> table;
  return table;
}

[[noreturn]] void Fail(const TPendingReference& r, const String& detail) {
  throw EResourceError(r.FileName, r.Pos.Line, r.Pos.Column, detail);
}

void Assign(const TPendingReference& r, TComponent* target) {
  try {
    r.Prop->SetComponent(*r.Instance, target);
  } catch (const EResourceError&) {
    throw;
  } catch (const Exception& e) {
    Fail(r, u"cannot set " + r.Prop->Name() + u" to " + r.Path + u": " + e.Message());
  }
}

bool NamesModule(const TPendingReference& r, const TComponent* module) {
  const size_t dot = r.Path.find(u'.');
  return dot != String::npos && SameText(StringView(r.Path).substr(0, dot), module->Name());
}

}  // namespace

void AddPendingReference(TPendingReference ref) {
  // An object freed while it waits must leave the table: the persistents tell the hook as they go.
  SetPersistentGoneProc(&ForgetPendingReferences);
  Table().push_back(std::move(ref));
}

void ForgetPendingReferences(const TPersistent* instance) noexcept {
  auto& t = Table();
  if (t.empty()) return;
  std::erase_if(t, [instance](const TPendingReference& r) { return r.Instance == instance; });
}

void ForgetLoadReferences(uint64_t loadId) noexcept {
  std::erase_if(Table(), [loadId](const TPendingReference& r) { return r.LoadId == loadId; });
}

void ResolveLoadReferences(uint64_t loadId) {
  auto& t = Table();
  std::vector<TPendingReference> mine;
  for (auto it = t.begin(); it != t.end();) {
    if (it->LoadId == loadId && !it->Global) {
      mine.push_back(std::move(*it));
      it = t.erase(it);
    } else {
      ++it;
    }
  }
  for (TPendingReference& r : mine) {
    TComponent* found = nullptr;
    switch (FindReference(r.LookupRoot, r.Path, found)) {
      case TReferenceLookup::Found:
        Assign(r, found);
        break;
      case TReferenceLookup::ModuleMissing:
        r.Global = true;
        t.push_back(std::move(r));
        break;
      case TReferenceLookup::Missing:
        Fail(r, u"reference " + r.Path + u" names no component");
    }
  }
}

void ResolveReferencesTo(TComponent* module) {
  if (!module || module->Name().empty()) return;
  auto& t = Table();
  std::vector<std::pair<size_t, TComponent*>> ready;
  for (size_t i = 0; i < t.size(); ++i) {
    const TPendingReference& r = t[i];
    if (!r.Global || !NamesModule(r, module)) continue;
    // The module that just appeared, not another root that happens to have its name.
    TComponent* found = module->FindComponent(StringView(r.Path).substr(r.Path.find(u'.') + 1));
    if (!found) Fail(r, u"reference " + r.Path + u" names no component of " + module->Name());
    if (!found->InheritsFrom(*r.Prop->ObjectClass()))
      Fail(r, u"reference " + r.Path + u" is a " + found->ClassName() + u", " + r.Prop->Name() + u" needs a " +
                  r.Prop->ObjectClass()->ClassName());
    ready.emplace_back(i, found);
  }
  std::vector<std::pair<TPendingReference, TComponent*>> work;
  for (auto& [i, found] : ready) work.emplace_back(std::move(t[i]), found);
  for (auto it = ready.rbegin(); it != ready.rend(); ++it) t.erase(t.begin() + static_cast<std::ptrdiff_t>(it->first));
  for (auto& [r, found] : work) Assign(r, found);
}

size_t PendingReferenceCount() {
  return static_cast<size_t>(std::count_if(Table().begin(), Table().end(), [](const auto& r) { return r.Global; }));
}

}  // namespace kv
