#include "platform/resources/References.h"

#include "platform/classes/Component.h"
#include "platform/classes/PropertyAccess.h"
#include "platform/resources/ResourceError.h"

#include <algorithm>
#include <unordered_map>

namespace kv {

namespace {

// The references in the order they were met. Every object that is freed asks this table to drop
// its references, so dropping one must not cost a pass over all of them: an entry is found by its
// object, and a dropped entry keeps its slot (Instance null) until a sweep closes the gaps.
struct TTable {
  std::vector<TPendingReference> Refs;
  std::unordered_multimap<const TPersistent*, size_t> Slots;  // live entries by object
  size_t Dropped = 0;
  int Passes = 0;  // passes walking Refs by index: no sweep may move entries meanwhile

  void Add(TPendingReference r) {
    Sweep();
    Slots.emplace(r.Instance, Refs.size());
    Refs.push_back(std::move(r));
  }

  void Unlink(size_t i) noexcept {
    auto [first, last] = Slots.equal_range(Refs[i].Instance);
    for (auto it = first; it != last; ++it)
      if (it->second == i) {
        Slots.erase(it);
        break;
      }
  }

  // Takes entry i out of the table.
  TPendingReference Take(size_t i) {
    Unlink(i);
    TPendingReference r = std::move(Refs[i]);
    Refs[i].Instance = nullptr;
    ++Dropped;
    return r;
  }

  void Drop(size_t i) noexcept {
    Unlink(i);
    Refs[i].Instance = nullptr;
    ++Dropped;
  }

  void DropObject(const TPersistent* instance) noexcept {
    auto [first, last] = Slots.equal_range(instance);
    if (first == last) return;
    for (auto it = first; it != last; ++it) {
      Refs[it->second].Instance = nullptr;
      ++Dropped;
    }
    Slots.erase(first, last);
  }

  // Closes the gaps once they are at least half the table; allocates nothing.
  void Sweep() noexcept {
    if (Passes > 0 || Dropped == 0 || Dropped * 2 < Refs.size()) return;
    size_t to = 0;
    for (size_t from = 0; from < Refs.size(); ++from) {
      if (!Refs[from].Instance) continue;
      if (from != to) {
        auto [first, last] = Slots.equal_range(Refs[from].Instance);
        for (auto it = first; it != last; ++it)
          if (it->second == from) it->second = to;
        Refs[to] = std::move(Refs[from]);
      }
      ++to;
    }
    Refs.erase(Refs.begin() + static_cast<std::ptrdiff_t>(to), Refs.end());
    Dropped = 0;
  }
};

TTable& Table() {
  static TTable table;
  return table;
}

// A pass over the table by index: entries stay where they are while it runs, even when a setter
// it calls frees objects or starts another load.
class TPass {
 public:
  TPass() { ++Table().Passes; }
  ~TPass() {
    --Table().Passes;
    Table().Sweep();
  }
  TPass(const TPass&) = delete;
  TPass& operator=(const TPass&) = delete;
};

[[noreturn]] void Fail(const TPendingReference& r, const String& detail) {
  throw EResourceError(*r.FileName, r.Pos.Line, r.Pos.Column, detail);
}

void Assign(const TPendingReference& r, TComponent* target) {
  try {
    r.Prop->SetComponent(*r.Instance, target);
  } catch (...) {
    Fail(r, u"cannot set " + r.Prop->Name() + u" to " + r.Path + u": " + CurrentFailureMessage());
  }
}

bool NamesModule(const TPendingReference& r, const TComponent* module) {
  const size_t dot = r.Path.find(u'.');
  return dot != String::npos && SameText(StringView(r.Path).substr(0, dot), module->Name());
}

bool Waits(const TPendingReference& r) { return r.Instance && r.Global && !r.SetByLoad; }

}  // namespace

void AddPendingReference(TPendingReference ref) {
  // An object freed while it waits must leave the table: the persistents tell the hook as they go.
  SetPersistentGoneProc(&ForgetPendingReferences);
  Table().Add(std::move(ref));
}

void ForgetPendingReferences(const TPersistent* instance) noexcept {
  TTable& t = Table();
  if (t.Slots.empty()) return;
  t.DropObject(instance);
}

void ResolveLoadReferences(uint64_t loadId) {
  TTable& t = Table();
  TPass pass;
  for (size_t i = 0; i < t.Refs.size(); ++i) {
    TPendingReference& r = t.Refs[i];
    if (!r.Instance || r.LoadId != loadId || r.Global || r.SetByLoad) continue;
    TComponent* found = nullptr;
    switch (FindReference(r.LookupRoot, r.Path, found)) {
      case TReferenceLookup::Found:
        Assign(t.Take(i), found);
        break;
      case TReferenceLookup::ModuleMissing:
        r.Global = true;
        break;
      case TReferenceLookup::Missing:
        Fail(r, u"reference " + r.Path + u" names no component");
    }
  }
}

void ResolveReferencesTo(TComponent* module, uint64_t loadId) {
  if (!module || module->Name().empty()) return;
  TTable& t = Table();
  TPass pass;
  // Every name is checked before any is set, so that a name the module lacks sets none.
  std::vector<std::pair<size_t, TComponent*>> ready;
  for (size_t i = 0; i < t.Refs.size(); ++i) {
    const TPendingReference& r = t.Refs[i];
    if (!Waits(r) || !NamesModule(r, module)) continue;
    // The module that just appeared, not another root that happens to have its name.
    TComponent* found = module->FindComponent(StringView(r.Path).substr(r.Path.find(u'.') + 1));
    if (!found) Fail(r, u"reference " + r.Path + u" names no component of " + module->Name());
    if (!found->InheritsFrom(*r.Prop->ObjectClass()))
      Fail(r, u"reference " + r.Path + u" is a " + found->ClassName() + u", " + r.Prop->Name() + u" needs a " +
                  r.Prop->ObjectClass()->ClassName());
    ready.emplace_back(i, found);
  }
  for (auto [i, found] : ready) {
    if (!t.Refs[i].Instance) continue;  // freed by a setter that ran before
    t.Refs[i].SetByLoad = loadId;       // marked first: a setter that fails is undone too
    const TPendingReference r = t.Refs[i];  // a setter may start a load that adds entries
    Assign(r, found);
  }
}

void CommitLoadReferences(uint64_t loadId) noexcept {
  TTable& t = Table();
  TPass pass;
  for (size_t i = 0; i < t.Refs.size(); ++i)
    if (t.Refs[i].Instance && t.Refs[i].SetByLoad == loadId) t.Drop(i);
}

void RollbackLoadReferences(uint64_t loadId) noexcept {
  TTable& t = Table();
  TPass pass;
  for (size_t i = 0; i < t.Refs.size(); ++i) {
    TPendingReference& r = t.Refs[i];
    if (!r.Instance) continue;
    if (r.SetByLoad == loadId) {
      r.SetByLoad = 0;
      TPersistent* instance = r.Instance;
      const TPropInfo* prop = r.Prop;
      try {
        prop->SetComponent(*instance, nullptr);
      } catch (...) {
        // The link the setter made still clears the reference when the target is freed.
      }
    } else if (r.LoadId == loadId) {
      t.Drop(i);
    }
  }
}

size_t PendingReferenceCount() {
  const auto& refs = Table().Refs;
  return static_cast<size_t>(std::count_if(refs.begin(), refs.end(), Waits));
}

std::vector<TPendingReference> WaitingReferences() {
  std::vector<TPendingReference> waiting;
  for (const TPendingReference& ref : Table().Refs)
    if (Waits(ref)) waiting.push_back(ref);
  return waiting;
}

}  // namespace kv
