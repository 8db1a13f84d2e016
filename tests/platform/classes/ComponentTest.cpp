#include "platform/classes/Component.h"

#include "support/TestComponents.h"

#include <gtest/gtest.h>

#include <memory>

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
    if (FLog && c != this) FLog->push_back(Name() + (op == opInsert ? u" +" : u" -") + c->Name());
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

TEST(ComponentTest, InsertAndRemoveTellTheOwnersComponents) {
  std::vector<String> log;
  TComponent root(nullptr);
  root.SetName(u"Root");
  Named(new TProbe(&root, &log), u"Watcher");
  auto* moved = new TProbe(nullptr, &log);
  moved->SetName(u"Moved");
  log.clear();
  root.InsertComponent(moved);
  root.RemoveComponent(moved);
  EXPECT_EQ(moved->Owner(), nullptr);
  EXPECT_EQ(root.ComponentCount(), 1);
  EXPECT_EQ(log, (std::vector<String>{u"Watcher +Moved", u"Watcher -Moved"}));
  delete moved;
}

TEST(ComponentTest, FreeingAReferencedComponentClearsTheReference) {
  RegisterTestClasses();
  // Across owners the reference is linked by free notification.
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

  // Between siblings the owner passes the news on, even without a link.
  auto* sibling = new TTestField(module1.get());
  auto* plain = new TTestField(module1.get());
  sibling->SetSourceField(plain);
  plain->RemoveFreeNotification(sibling);
  delete plain;
  EXPECT_EQ(sibling->SourceField(), nullptr);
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
  EXPECT_EQ(log, (std::vector<String>{u"free B", u"free A"}));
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
