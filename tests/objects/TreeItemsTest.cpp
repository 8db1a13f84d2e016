// Tree items, view-format attachment, object links, histories and models.
#include "TestItems.h"

#include "objects/Models.h"
#include "platform/rtl/StringTable.h"
#include "platform/xml/XmlDocument.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

using ::testing::ElementsAre;

// A view format stand-in: a tree item with a name.
class TFormat : public TCustomTreeItem {
 public:
  String Name = u"fmt";
  // Items attached to a format report this name through their own GetName.
  String GetName() override { return Name; }
};

// Each child is allocated on the heap and handed to the parent's child list; no test deletes one
// directly.
TCustomTreeItem* AddChild(TCustomTreeItem& parent, int32_t id) {
  auto* child = new TCustomTreeItem;
  child->Id = id;
  parent.Children().Insert(child);
  return child;
}

TEST(TreeItem, TextsFromTheStringTable) {
  TCustomTreeItem none;
  // With no string ids, Id is -1 and both texts are empty. A caption id alone also serves as the
  // hint, and the second constructor argument sets a separate hint id.
  EXPECT_EQ(none.Id, -1);
  EXPECT_EQ(none.GetCaption(), u"");
  EXPECT_EQ(none.GetHint(), u"");
  TCustomTreeItem captioned(2623);
  EXPECT_EQ(captioned.GetCaption(), LoadStr(2623));
  EXPECT_EQ(captioned.GetHint(), LoadStr(2623));
  TCustomTreeItem hinted(-1, 2642);
  EXPECT_EQ(hinted.GetHint(), LoadStr(2642));
}

TEST(TreeItem, IterateVisitsDepthFirst) {
  TCustomTreeItem root;
  root.Id = 0;
  AddChild(*AddChild(root, 1), 11);
  AddChild(*AddChild(root, 2), 21);
  std::vector<std::pair<int32_t, int32_t>> visits;
  auto visitor = [](void* data, int32_t level, TLinesItem* item) {
    static_cast<std::vector<std::pair<int32_t, int32_t>>*>(data)->emplace_back(item->Id, level);
  };
  // Levels start at the first argument and grow by one per depth, in pre-order: root 5, 1 at 6, 11
  // at 7, 2 at 6, 21 at 7.
  root.IterateItems(5, 0, &visits, visitor, false);
  EXPECT_THAT(visits, ElementsAre(std::pair(0, 5), std::pair(1, 6), std::pair(11, 7), std::pair(2, 6), std::pair(21, 7)));
  visits.clear();
  // With the last flag set, four items are visited instead of five.
  root.IterateItems(0, 0, &visits, visitor, true);
  EXPECT_EQ(visits.size(), 4u);

  TObjectCollection list;
  // AddToList collects the items in the same pre-order as IterateItems.
  root.AddToList(list);
  std::vector<int32_t> ids;
  for (TObject* o : list) ids.push_back(static_cast<TLinesItem*>(o)->Id);
  EXPECT_THAT(ids, ElementsAre(0, 1, 11, 2, 21));
  list.DeleteAll();

  root.Clear();
  EXPECT_EQ(root.Children().Count(), 0);
}

TEST(TreeItem, ViewFormatAttachment) {
  TFormat format;
  auto* item = new TCustomTreeItem;
  item->SetViewFormat(&format);
  // Setting the same format twice still leaves only one attachment.
  item->SetViewFormat(&format);
  EXPECT_EQ(format.Children().Count(), 1);
  EXPECT_EQ(item->GetName(), u"fmt");

  TFormat other;
  // Moving to another format detaches the item from the first one.
  item->SetViewFormat(&other);
  EXPECT_EQ(format.Children().Count(), 0);
  EXPECT_EQ(other.Children().Count(), 1);

  delete item;  // leaves the format on its way out
  EXPECT_EQ(other.Children().Count(), 0);

  // A format frees what is attached to it; attached items whose format goes first are detached.
  auto* format2 = new TFormat;
  auto* attached = new TCustomTreeItem;
  attached->SetViewFormat(format2);
  auto* kept = new TFormat;
  // format2 is attached to kept, so deleting it has to remove it from kept's children.
  format2->SetViewFormat(kept);
  delete format2;
  EXPECT_EQ(kept->Children().Count(), 0);
  delete kept;
}

TEST(TreeItem, LinkToFormatMakesOneLinkPerItem) {
  TCustomTreeItem root;
  TCustomTreeItem* child = AddChild(root, 1);
  TCustomTreeItem* grandchild = AddChild(*child, 2);
  TFormat format;
  // One TTreeItemObjectLink is made for each item in the subtree, in pre-order, and each link
  // reports this format.
  root.LinkToFormat(&format);
  ASSERT_EQ(format.Children().Count(), 3);
  std::vector<TObject*> linked;
  for (TObject* o : format.Children()) {
    auto* link = dynamic_cast<TTreeItemObjectLink*>(o);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->ViewFormat(), &format);
    linked.push_back(link->GetLinkedObject());
  }
  EXPECT_THAT(linked, ElementsAre(&root, child, grandchild));
  root.LinkToFormat(nullptr);  // nothing would own such links
  EXPECT_EQ(format.Children().Count(), 3);
}

TEST(TreeItem, CopyTakesChildrenAndId) {
  TCustomTreeItem root(2623);
  root.Id = 7;
  AddChild(root, 1);
  // The clone copies Id and makes new copies of the children, but CaptionId comes back as -1, not
  // 2623.
  auto copy = CloneObject(root);
  EXPECT_EQ(copy->Id, 7);
  EXPECT_EQ(copy->CaptionId, -1);
  ASSERT_EQ(copy->Children().Count(), 1);
  EXPECT_NE(copy->Children().At(0), root.Children().At(0));
  EXPECT_EQ(static_cast<TLinesItem*>(copy->Children().At(0))->Id, 1);
}

TEST(ObjectLink, ForwardsToTheLinkedObject) {
  TTestItem item(3, u"caption");
  item.Id = 44;
  // Once an object is linked, caption, hint, id and name hash all come from that object; the hash
  // is TextCrc32 of its caption.
  TTreeItemObjectLink link(2623, 2642);
  link.SetLinkedObject(&item);
  EXPECT_EQ(link.GetCaption(), u"caption");
  EXPECT_EQ(link.GetHint(), u"caption");
  EXPECT_EQ(link.GetId(), 44);
  EXPECT_EQ(link.GetNameHash(), TextCrc32(u"caption"));
  EXPECT_EQ(link.GetLinkedItem(), &item);
  EXPECT_EQ(link.GetRootItem(), &item);
  EXPECT_EQ(link.GetDataObject(), &item);

  TTreeItemObjectLink empty(2623, 2642);
  EXPECT_EQ(empty.GetCaption(), u"");
  // Without an object, the caption is empty, but the hint and plain texts fall back to the link's
  // own string ids. The name hash is then 0 and the line count is 1.
  EXPECT_EQ(empty.GetHint(), LoadStr(2623));  // its own caption
  EXPECT_EQ(empty.GetPlainCaption(), LoadStr(2623));
  EXPECT_EQ(empty.GetPlainHint(), LoadStr(2642));
  EXPECT_EQ(empty.GetNameHash(), 0);
  EXPECT_EQ(empty.GetRootItem(), nullptr);
  EXPECT_EQ(empty.GetLineCount(), 1);
  bool answer = false;
  EXPECT_FALSE(empty.AskLinked1(answer));
}

TEST(ObjectLink, StreamsItsObjectAndOwnsWhatItRead) {
  RegisterTestClasses();
  TTreeItemObjectLink missing;
  TMemoryStream scratch;
  TObjectStream out(scratch);
  try {
    // Writing a link that has no object throws, with a message that names the link class.
    out.PutObject(missing);
    FAIL();
  } catch (const EObjectStream& e) {
    EXPECT_EQ(e.Message(), u"StreamableObject object not assigned to TTreeItemObjectLink");
  }

  TTestItem item(5, u"x");
  TTreeItemObjectLink link;
  link.SetLinkedObject(&item);
  auto bytes = WriteBytes([&](TObjectStream& s) { s.PutObject(link); });
  // Layout: the leading int, the item's class code, Value as 32 bits, then Text as a 16-bit length
  // of 1 followed by "x". The TLinesItem part adds no bytes here.
  EXPECT_EQ(bytes, TBytes().I32(155).I32(TTestItem::Code).I32(5).I16(1).Text("x").Data);

  TReadOnlyMemoryStream memory(bytes.data(), static_cast<int64_t>(bytes.size()));
  TObjectStream in(memory);
  auto loaded = in.GetObject();
  auto& back = static_cast<TTreeItemObjectLink&>(*loaded);
  // A link read from a stream owns the object it read; a link set up with SetLinkedObject does not
  // own its object.
  EXPECT_TRUE(back.OwnsLinkedObject());
  EXPECT_EQ(back.GetCaption(), u"x");

  // A copy of a link that owns its object owns a copy of it.
  auto copy = CloneObject(back);
  EXPECT_TRUE(copy->OwnsLinkedObject());
  EXPECT_NE(copy->GetLinkedObject(), back.GetLinkedObject());
  EXPECT_EQ(copy->GetCaption(), u"x");

  // The other forms.
  for (auto form : {std::pair{&TObjectStream::PutItemShort, &TObjectStream::GetItemShort},
                          {&TObjectStream::PutItemWide, &TObjectStream::GetItemWide}}) {
    // Each pair writes with one member and reads back with the matching one, so the short and wide
    // forms round-trip too.
    auto formBytes = WriteBytes([&](TObjectStream& s) { (s.*form.first)(link); });
    TReadOnlyMemoryStream formMemory(formBytes.data(), static_cast<int64_t>(formBytes.size()));
    TObjectStream formIn(formMemory);
    EXPECT_EQ(static_cast<TLinesItem&>(*(formIn.*form.second)()).GetCaption(), u"x");
  }
  TXmlDocument doc;
  PutItemXml(doc, link);
  // Reading starts at the current node, so it is set to the element PutItemXml added.
  doc.Current = doc.Root().FirstChild();
  EXPECT_EQ(static_cast<TLinesItem&>(*GetItemXml(doc)).GetCaption(), u"x");
}

TEST(History, MostRecentFirst) {
  TIntHistory history;
  history.SetMaxCount(3);
  for (int v : {1, 2, 3, 4}) history.Add(v);
  // With room for three, the oldest value, 1, drops out and the newest comes first.
  EXPECT_THAT(history.Items(), ElementsAre(4, 3, 2));
  history.Add(3);
  // Adding a value that is already there moves it to the front instead of adding a duplicate.
  EXPECT_THAT(history.Items(), ElementsAre(3, 4, 2));
  history.Remove(4);
  EXPECT_THAT(history.Items(), ElementsAre(3, 2));
  EXPECT_EQ(history.IndexOf(2), 1);
  // Only indexes 0 and 1 exist now, so index 2 throws.
  EXPECT_THROW(history.Item(2), EListError);

  history.AllowDuplicates = true;
  history.Add(5);
  history.Add(5);
  // Both 5s stay, and the cap of three pushes out 2.
  EXPECT_THAT(history.Items(), ElementsAre(5, 5, 3));

  history.SetMaxCount(-7);
  // A negative maximum is raised to 1, which trims the list to its newest entry.
  EXPECT_EQ(history.MaxCount(), 1);
  EXPECT_THAT(history.Items(), ElementsAre(5));
  history.Remove(5);
  EXPECT_EQ(history.Count(), 0);
}

// A model whose sub-model is a test item.
class TTestModel : public TCustomDatModel {
  KV_STREAMABLE(TTestModel, TCustomDatModel)

 public:
  // Activating the model creates a sub-model of this class.
  const TStreamClass& GetSubModelClass() override { return TTestItem::StaticStreamClass(); }
};
KV_REGISTER_STREAMABLE(TTestModel) {}

// A line item that reaches a model through the model operations.
class TModelHost : public TLinesItem {
 public:
  std::unique_ptr<TTestModel> Model;
  TLinesItem* GetModel() override { return Model.get(); }
  void CreateModel() override { Model = std::make_unique<TTestModel>(); }
  void FreeModel() override { Model.reset(); }
};

TEST(Model, ActivationThroughLineItems) {
  TModelHost host;
  EXPECT_TRUE(host.IsEmpty());
  // Activation creates the host's model and that model's sub-model. Deactivation frees only the
  // sub-model, and SetHasModel(false) frees the model itself.
  host.SetModelActive(true);
  ASSERT_NE(host.Model, nullptr);
  EXPECT_NE(host.Model->SubModel, nullptr);
  EXPECT_TRUE(host.GetModelActive());
  host.Model->Name = u"m";
  EXPECT_EQ(host.GetModelName(), u"m");
  EXPECT_FALSE(host.IsEmpty());
  host.SetModelActive(false);
  EXPECT_EQ(host.Model->SubModel, nullptr);
  host.SetHasModel(false);
  EXPECT_EQ(host.Model, nullptr);
}

TEST(Model, StoreLoadAndCopy) {
  TTestModel model;
  model.ModelNumber = 9;
  model.Name = u"Name";
  model.SetModelActive(true);
  static_cast<TTestItem&>(*model.SubModel).Value = 4;
  auto bytes = WriteBytes([&](TObjectStream& s) { model.Store(s); });
  // Layout: ModelNumber 9, a single byte 1, then the sub-item's Value 4 and its empty Text (length
  // 0), then the name with length 4.
  EXPECT_EQ(bytes, TBytes().I32(9).U8(1).I32(4).I16(0).I16(4).Text("Name").Data);

  TReadOnlyMemoryStream memory(bytes.data(), static_cast<int64_t>(bytes.size()));
  TObjectStream in(memory);
  auto loaded = TTestModel::StaticStreamClass().Load(in);
  auto& back = static_cast<TTestModel&>(*loaded);
  EXPECT_EQ(back.ModelNumber, 9);
  EXPECT_EQ(back.Name, u"Name");
  ASSERT_NE(back.SubModel, nullptr);
  EXPECT_EQ(static_cast<TTestItem&>(*back.SubModel).Value, 4);

  auto copy = CloneObject(back);
  EXPECT_EQ(copy->Name, u"Name");
  // The clone holds its own copy of the sub-model.
  EXPECT_NE(copy->SubModel.get(), back.SubModel.get());
  EXPECT_FALSE(copy->IsEmpty());
  TTestModel blank;
  EXPECT_TRUE(blank.IsEmpty());
  TStreamableObject* into = copy.get();
  // Copying a blank model over the clone clears its sub-model and leaves it empty.
  blank.CopyTo(into);
  EXPECT_EQ(copy->SubModel, nullptr);
  EXPECT_TRUE(copy->IsEmpty());
}

}  // namespace
}  // namespace kv::test
