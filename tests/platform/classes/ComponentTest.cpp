#include "platform/classes/Component.h"

#include "support/TestComponents.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

using namespace kv;
using namespace kv::test;

namespace {

// Records what it is told, and whether its owner was being destroyed when it went.
class TProbe : public TComponent {
 public:
  explicit TProbe(TComponent* owner, std::vector<String>* log = nullptr) : TComponent(owner), FLog(log) {}
  ~TProbe() override {
    if (FLog) FLog->push_back(u"free " + Name() + (IsDestroying() ? u" (destroying)" : u""));
  }
  void Notification(TComponent* c, TOperation op) override {
    TComponent::Notification(c, op);
    if (FLog) FLog->push_back(Name() + (op == opInsert ? u" +" : u" -") + c->Name());
  }

 private:
  std::vector<String>* FLog;
};

TProbe* Named(TProbe* p, const char16_t* name) {
  p->SetName(name);
  return p;
}

}  // namespace

TEST(ComponentTest, OwnerFreesWhatItOwnsLastFirst) {
  std::vector<String> log;
  auto root = std::make_unique<TComponent>(nullptr);
  TProbe* a = Named(new TProbe(root.get(), &log), u"A");
  Named(new TProbe(a, &log), u"A1");
  Named(new TProbe(root.get(), &log), u"B");
  EXPECT_EQ(root->ComponentCount(), 2);
  EXPECT_EQ(a->ComponentCount(), 1);
  EXPECT_EQ(a->Owner(), root.get());
  EXPECT_EQ(a->ComponentIndex(), 0);
  log.clear();
  root.reset();
  // Owned components go last first, all marked destroying, without telling each other; A's own
  // part goes before the components A owns.
  EXPECT_EQ(log, (std::vector<String>{u"free B (destroying)", u"free A (destroying)", u"free A1 (destroying)"}));
}

TEST(ComponentTest, NamesAreIdentifiersUniqueAmongSiblings) {
  TComponent root(nullptr);
  TComponent other(nullptr);
  auto* a = new TComponent(&root);
  auto* b = new TComponent(&root);
  auto* c = new TComponent(&other);
  a->SetName(u"Field_1");
  for (const char16_t* bad : {u"1abc", u"a b", u"a.b", u"поле", u"-x"})
    EXPECT_THROW(b->SetName(bad), EComponentError) << StringToUtf8(bad);
  EXPECT_THROW(b->SetName(u"FIELD_1"), EComponentError);  // siblings compare without case
  EXPECT_NO_THROW(c->SetName(u"Field_1"));                // another owner's namespace
  EXPECT_NO_THROW(a->SetName(u"FIELD_1"));                // its own name in another case
  EXPECT_NO_THROW(b->SetName(u""));
  EXPECT_EQ(root.FindComponent(u"field_1"), a);
  EXPECT_EQ(root.FindComponent(u""), nullptr);
  // Taking over a component whose name is taken here fails and leaves it where it was.
  EXPECT_THROW(root.InsertComponent(c), EComponentError);
  EXPECT_EQ(c->Owner(), &other);
}

TEST(ComponentTest, TheNameIndexFollowsRenamesRemovalsAndFrees) {
  TComponent root(nullptr);
  auto* a = Named(new TProbe(&root), u"Alpha");
  auto* b = Named(new TProbe(&root), u"Beta");
  a->SetName(u"Gamma");
  EXPECT_EQ(root.FindComponent(u"alpha"), nullptr);
  EXPECT_EQ(root.FindComponent(u"GAMMA"), a);
  EXPECT_NO_THROW(b->SetName(u"Alpha"));  // the old name is free again
  root.RemoveComponent(a);
  EXPECT_EQ(root.FindComponent(u"Gamma"), nullptr);
  a->SetName(u"alpha");  // no owner: nothing to clash with
  EXPECT_THROW(root.InsertComponent(a), EComponentError);
  b->SetName(u"");
  root.InsertComponent(a);
  EXPECT_EQ(root.FindComponent(u"ALPHA"), a);
  delete a;
  EXPECT_EQ(root.FindComponent(u"alpha"), nullptr);
  EXPECT_EQ(root.ComponentCount(), 1);
}

// Many names, renamed and removed in an order that leaves gaps all over the index, are found
// exactly as a plain map of upper-cased names says.
TEST(ComponentTest, TheNameIndexAgreesWithAMapThroughManyChanges) {
  TComponent root(nullptr);
  std::map<String, TComponent*> model;
  std::vector<TComponent*> all;
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) % 5000; };
  auto rename = [&](TComponent* c, const String& name) {
    if (!c->Name().empty()) model.erase(UpperCase(c->Name()));
    c->SetName(name);
    if (!name.empty()) model[UpperCase(name)] = c;
  };
  for (int i = 0; i < 3000; ++i) {
    all.push_back(new TComponent(&root));
    const String name = u"n" + IntToStr(next());
    if (!model.count(UpperCase(name))) rename(all.back(), i % 2 ? name : UpperCase(name));
  }
  for (int round = 0; round < 3000; ++round) {
    TComponent*& c = all[next() % all.size()];
    if (!c) continue;
    if (round % 3 == 0) {
      if (!c->Name().empty()) model.erase(UpperCase(c->Name()));
      delete c;
      c = nullptr;
    } else {
      const String name = round % 3 == 1 ? String() : u"N" + IntToStr(next());
      if (name.empty() || !model.count(UpperCase(name))) rename(c, name);
    }
  }
  for (uint32_t k = 0; k < 5000; ++k) {
    const String name = u"n" + IntToStr(k);
    auto it = model.find(UpperCase(name));
    ASSERT_EQ(root.FindComponent(name), it == model.end() ? nullptr : it->second) << StringToUtf8(name);
  }
}

TEST(ComponentTest, InsertionNewsReachesTheOwnerAndRemovalNewsTheOwnerAndTheLinks) {
  std::vector<String> log;
  TProbe root(nullptr, &log);
  root.SetName(u"Root");
  Named(new TProbe(&root, &log), u"Sibling");
  auto* linked = Named(new TProbe(&root, &log), u"Linked");
  // Inserted by the TComponent constructor, before it has a name or a class of its own.
  EXPECT_EQ(log, (std::vector<String>{u"Root +", u"Root +"}));
  auto* moved = Named(new TProbe(nullptr, &log), u"Moved");
  linked->FreeNotification(moved);
  log.clear();
  root.InsertComponent(moved);
  root.RemoveComponent(moved);
  EXPECT_EQ(moved->Owner(), nullptr);
  EXPECT_EQ(root.ComponentCount(), 2);
  // Neither the sibling nor the linked component hears of a move.
  EXPECT_EQ(log, (std::vector<String>{u"Root +Moved", u"Root -Moved"}));
  root.InsertComponent(moved);
  log.clear();
  delete moved;
  // Freeing is heard by the links and by the owner, before the destructors run.
  EXPECT_EQ(log, (std::vector<String>{u"Linked -Moved", u"Root -Moved", u"free Moved (destroying)"}));
}

TEST(ComponentTest, FreeingAReferencedComponentClearsTheReference) {
  RegisterTestClasses();
  // Across owners and between siblings alike, the reference is linked by free notification.
  auto module1 = std::make_unique<TComponent>(nullptr);
  auto module2 = std::make_unique<TComponent>(nullptr);
  auto* field = new TTestField(module1.get());
  auto* source = new TTestField(module2.get());
  auto* lookup = new TTestLookUp(module2.get());
  field->SetSourceField(source);
  field->SetLookUp(lookup);
  delete source;
  EXPECT_EQ(field->SourceField(), nullptr);
  EXPECT_EQ(field->LookUp(), lookup);
  module2.reset();
  EXPECT_EQ(field->LookUp(), nullptr);

  auto* sibling = new TTestField(module1.get());
  auto* plain = new TTestField(module1.get());
  sibling->SetSourceField(plain);
  delete plain;
  EXPECT_EQ(sibling->SourceField(), nullptr);
}

TEST(ComponentTest, AComponentLinkedToManyUnlinksAndNotifiesEachOnce) {
  RegisterTestClasses();
  TComponent module(nullptr);
  auto lookup = std::make_unique<TTestLookUp>(nullptr);
  std::vector<TTestField*> fields;
  for (int i = 0; i < 40; ++i) {
    fields.push_back(new TTestField(&module));
    fields.back()->SetLookUp(lookup.get());
    lookup->FreeNotification(fields.back());  // linking twice changes nothing
  }
  for (int i = 0; i < 40; i += 3) fields[i]->SetLookUp(nullptr);
  for (int i = 1; i < 40; i += 5) {
    delete fields[i];
    fields[i] = nullptr;
  }
  // Between the long and the short form of the list, and back.
  for (int i = 2; i < 40; i += 3)
    if (fields[i]) fields[i]->SetLookUp(nullptr);
  for (TTestField* f : fields)
    if (f) f->SetLookUp(lookup.get());
  lookup.reset();
  for (TTestField* f : fields) {
    if (f) {
      EXPECT_EQ(f->LookUp(), nullptr);
    }
  }
}

TEST(ComponentTest, RemoveFreeNotificationUnlinksBothWays) {
  std::vector<String> log;
  auto a = std::make_unique<TProbe>(nullptr, &log);
  auto b = std::make_unique<TProbe>(nullptr, &log);
  a->SetName(u"A");
  b->SetName(u"B");
  a->FreeNotification(b.get());
  a->RemoveFreeNotification(b.get());
  a->FreeNotification(a.get());  // a component is never linked to itself
  log.clear();
  b.reset();
  a.reset();
  EXPECT_EQ(log, (std::vector<String>{u"free B (destroying)", u"free A (destroying)"}));
}

TEST(ComponentTest, ClassesAreFoundByNameWithoutCase) {
  RegisterTestClasses();
  const TMetaClass* cls = FindComponentClass(u"ttestfield");
  ASSERT_EQ(cls, &TTestField::StaticClass());
  EXPECT_EQ(FindClass(u"TTESTFIELD"), cls);  // one table answers every lookup by name
  std::unique_ptr<TComponent> made(CreateComponent(*cls, nullptr));
  EXPECT_TRUE(made->Is<TTestField>());
  EXPECT_EQ(FindComponentClass(u"TNoSuchClass"), nullptr);
  EXPECT_EQ(FindComponentClass(u"TPersistent"), nullptr);  // known class, but not a component
  EXPECT_NE(FindClass(u"TPersistent"), nullptr);
}

namespace {
// Holds two references to possibly the same component and notes what it hears while the
// references still aim at the component going away.
class THolder : public TComponent {
 public:
  explicit THolder(TComponent* owner) : TComponent(owner) {}
  TComponentRef<TComponent> First{this}, Second{this};
  std::vector<String> Heard;
  void Notification(TComponent* c, TOperation op) override {
    TComponent::Notification(c, op);
    if (op == opRemove && c == First) Heard.push_back(u"first");
    if (op == opRemove && c == Second) Heard.push_back(u"second");
  }
};
}  // namespace

TEST(ComponentRefTest, ClearsAfterTheHolderHeardAndKeepsTheLinkWhileAnotherRefAims) {
  auto target = std::make_unique<TComponent>(nullptr);
  auto other = std::make_unique<TComponent>(nullptr);
  THolder holder(nullptr);
  holder.First = target.get();
  holder.Second = target.get();
  holder.First = other.get();  // the link to target stays: Second still aims at it
  target.reset();
  EXPECT_EQ(holder.Heard, (std::vector<String>{u"second"}));
  EXPECT_EQ(holder.Second.Get(), nullptr);
  EXPECT_EQ(holder.First.Get(), other.get());
  // A holder that goes first leaves no dangling entry behind in its target.
  { THolder shortLived(nullptr);
    shortLived.First = other.get(); }
  other.reset();
  EXPECT_EQ(holder.First.Get(), nullptr);
}

// References leave their target's list out of order (each takes the last one's place); the ones
// that stay must still be cleared and their holders still told.
TEST(ComponentRefTest, ReferencesLeavingInAnyOrderLeaveTheOthersWhole) {
  auto target = std::make_unique<TComponent>(nullptr);
  std::vector<std::unique_ptr<THolder>> holders;
  for (int i = 0; i < 6; ++i) {
    holders.push_back(std::make_unique<THolder>(nullptr));
    holders.back()->First = target.get();
  }
  holders[0]->Second = target.get();
  holders[2].reset();                   // from the middle
  holders[0]->First = nullptr;          // from the front; Second keeps holder 0 linked
  holders[5].reset();                   // the last one
  holders[1]->First = nullptr;
  holders[1]->First = target.get();     // and back in at the end
  target.reset();
  for (int i : {0, 1, 3, 4}) {
    EXPECT_EQ(holders[size_t(i)]->First.Get(), nullptr) << i;
    EXPECT_EQ(holders[size_t(i)]->Second.Get(), nullptr) << i;
  }
  EXPECT_EQ(holders[0]->Heard, (std::vector<String>{u"second"}));
  EXPECT_EQ(holders[1]->Heard, (std::vector<String>{u"first"}));
  EXPECT_EQ(holders[4]->Heard, (std::vector<String>{u"first"}));
}

TEST(ComponentRefTest, CollectionItemsHoldReferencesToo) {
  RegisterTestClasses();
  auto field = std::make_unique<TTestField>(nullptr);
  auto* target = new TTestField(nullptr);
  auto* column = static_cast<TTestColumn*>(field->Columns()->Add());
  column->Field = target;
  delete target;
  EXPECT_EQ(column->Field.Get(), nullptr);
}

TEST(NestingTest, ChildrenLeaveTheirParentWhenEitherGoes) {
  RegisterTestClasses();
  TComponent root(nullptr);
  auto* record = new TTestRecord(&root);
  auto* a = new TTestField(&root);
  auto* b = new TTestField(&root);
  auto* other = new TTestRecord(&root);
  a->SetParentComponent(record);
  b->SetParentComponent(record);
  other->SetParentComponent(record);  // a record does not accept records
  EXPECT_EQ(other->GetParentComponent(), nullptr);
  EXPECT_EQ(record->Fields(), (std::vector<TTestField*>{a, b}));
  std::vector<TComponent*> written;
  root.GetChildren([&](TComponent* c) { written.push_back(c); }, &root);
  EXPECT_EQ(written, (std::vector<TComponent*>{record, other}));
  written.clear();
  record->GetChildren([&](TComponent* c) { written.push_back(c); }, &root);
  EXPECT_EQ(written, (std::vector<TComponent*>{a, b}));
  delete a;
  EXPECT_EQ(record->Fields(), (std::vector<TTestField*>{b}));
  delete record;
  EXPECT_EQ(b->ParentRecord(), nullptr);
  EXPECT_FALSE(b->HasParent());
}

TEST(EnumInfoTest, NamesComeFromTheDeclaration) {
  const TEnumInfo& info = EnumInfoOf<TTestAlign>();
  EXPECT_EQ(info.TypeName(), u"TTestAlign");
  EXPECT_EQ(info.MaxValue(), 2);
  EXPECT_EQ(info.NameOf(taCenter), u"taCenter");
  EXPECT_EQ(info.ValueOf(u"TARIGHT"), taRight);
  EXPECT_TRUE(SplitEnumNames(u"a, b = 2").empty());  // explicit values break the ordinal table
}

namespace {

// A component with state of its own, which only its full class can show.
class TLabelled : public TComponent {
 public:
  explicit TLabelled(TComponent* owner) : TComponent(owner) {}
  String Label = String(40, u'x');  // on the heap: reading it after its destructor is caught
};

// Records, for each component it hears leave, whether that component still answers its full class.
class TWatcher : public TComponent {
 public:
  explicit TWatcher(TComponent* owner, std::vector<String>& log) : TComponent(owner), FLog(log) {}
  void Notification(TComponent* c, TOperation op) override {
    TComponent::Notification(c, op);
    if (op != opRemove) return;
    auto* labelled = dynamic_cast<TLabelled*>(c);
    FLog.push_back(Name() + u": " + (labelled ? labelled->Label.substr(0, 3) : String(u"not whole")));
  }

 private:
  std::vector<String>& FLog;
};

}  // namespace

TEST(ComponentTest, AComponentBeingFreedIsStillItsFullClassForItsOwnerAndLinks) {
  struct Path {
    const char* Name;
    std::function<void(TWatcher& owner, TLabelled* item)> Free;
    std::vector<String> Heard;
  };
  const Path paths[] = {
      {"delete", [](TWatcher&, TLabelled* item) { delete static_cast<TComponent*>(item); },
       {u"Link: xxx", u"Owner: xxx"}},
      {"unique_ptr", [](TWatcher&, TLabelled* item) { std::unique_ptr<TComponent> held(item); },
       {u"Link: xxx", u"Owner: xxx"}},
      // Through a base that knows nothing of components, as a list of objects frees its items.
      {"delete as a TObject", [](TWatcher&, TLabelled* item) { delete static_cast<TObject*>(item); },
       {u"Link: xxx", u"Owner: xxx"}},
      {"owner frees its components", [](TWatcher& owner, TLabelled*) { owner.DestroyComponents(); },
       {u"Link: xxx", u"Owner: xxx"}},
      // The owner itself is on its way out: only the link hears.
      {"owner freed", [](TWatcher& owner, TLabelled*) { delete &owner; }, {u"Link: xxx"}},
  };
  for (const Path& path : paths) {
    SCOPED_TRACE(path.Name);
    std::vector<String> heard;
    auto* owner = new TWatcher(nullptr, heard);
    owner->SetName(u"Owner");
    TWatcher link(nullptr, heard);
    link.SetName(u"Link");
    auto* item = new TLabelled(owner);
    item->FreeNotification(&link);
    path.Free(*owner, item);
    EXPECT_EQ(heard, path.Heard);
    if (path.Heard.size() == 2) delete owner;
  }
}

TEST(ComponentTest, AComponentNotFreedByDeleteStillTellsItsLinks) {
  std::vector<String> heard;
  TWatcher link(nullptr, heard);
  link.SetName(u"Link");
  {
    TLabelled onStack(nullptr);
    onStack.FreeNotification(&link);
  }
  // Its destructor tells them, after the derived parts are gone.
  EXPECT_EQ(heard, std::vector<String>{u"Link: not whole"});
}
