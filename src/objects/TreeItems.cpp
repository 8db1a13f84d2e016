/*
 * Keeps a tree of line items whose children are owned by a TObjectCollection, plus object links
 * that stand in for another object. An item joins a view format by entering that format's
 * Children, while FViewFormat records the format, so the destructor, SetViewFormat and
 * LinkToFormat must keep both sides in step. UpdateAll, Clear, IterateItems, AddToList and
 * LinkToFormat walk the children recursively. An object link forwards line-item queries to its
 * linked object when that object is a TLinesItem, and streams or copies that object along with
 * itself. A link owns its object only when it loaded it from a stream or copied it.
 */
#include "objects/TreeItems.h"

#include "objects/ObjectStream.h"
#include "platform/rtl/StringTable.h"
#include "platform/xml/XmlDocument.h"

namespace kv {

// Registers both classes for streaming, the link under the fixed code 155.
KV_REGISTER_STREAMABLE(TCustomTreeItem) {}
KV_REGISTER_STREAMABLE_CODE(TTreeItemObjectLink, 155) {}

// ---- TCustomTreeItem

TCustomTreeItem::TCustomTreeItem(int32_t captionId, int32_t hintId)
    : CaptionId(captionId), HintId(hintId), FChildren(std::make_unique<TObjectCollection>()) {
  // -1 marks an item without an id; CopyDataTo carries Id over to copies.
  Id = -1;
}

// Order matters: first leave this item's own format, then detach every child whose format is this
// item. When FChildren.reset() frees those children, their destructors then find FViewFormat nil
// and do not call Delete on the collection being destroyed.
TCustomTreeItem::~TCustomTreeItem() {
  SetViewFormat(nullptr);
  for (TObject* child : *FChildren)
    if (auto* item = ObjectAs<TCustomTreeItem>(child); item && item->FViewFormat == this) item->FViewFormat = nullptr;
  FChildren.reset();
}

// Pre-order: a root with children A (which has child A1) and B yields root, A, A1, B.
void TCustomTreeItem::AddToList(TObjectCollection& collection) {
  collection.Insert(this);
  for (TObject* child : *FChildren)
    if (auto* item = ObjectAs<TCustomTreeItem>(child)) item->AddToList(collection);
}

// Setting the same format again does nothing, and the IndexOf check keeps the item from entering
// the same Children twice.
void TCustomTreeItem::SetViewFormat(TCustomTreeItem* format) {
  if (format == FViewFormat) return;
  if (FViewFormat) FViewFormat->FChildren->Delete(this);
  FViewFormat = format;
  if (format && format->FChildren->IndexOf(this) < 0) format->FChildren->Insert(this);
}

// The linked object is skipped when it is this item itself, since that would recurse without end;
// children are updated after it, and the result is always this.
TStreamableObject* TCustomTreeItem::UpdateAll() {
  auto* linked = ObjectAs<TLinesItem>(GetLinkedObject());
  if (linked && linked != this) linked->UpdateAll();
  for (TObject* child : *FChildren)
    if (auto* item = ObjectAs<TStreamableObject>(child)) item->UpdateAll();
  return this;
}

// Takes the name from the format, so an unattached item has an empty name.
String TCustomTreeItem::GetName() { return FViewFormat ? FViewFormat->GetName() : String(); }
String TCustomTreeItem::GetCaption() { return CaptionId < 0 ? String() : LoadStr(CaptionId); }
// A negative HintId falls back to the base line item's hint, whereas a negative CaptionId gives an
// empty caption.
String TCustomTreeItem::GetHint() { return HintId < 0 ? TLinesItem::GetHint() : LoadStr(HintId); }

void TCustomTreeItem::LinkToFormat(TCustomTreeItem* format) {
  if (!format) return;  // a link that nothing would own
  auto link = std::make_unique<TTreeItemObjectLink>();
  link->SetLinkedObject(GetLinkedObject());
  link->SetViewFormat(format);
  link.release();  // the format's Children own it now
  // The recursion follows each child's linked object rather than the child, so a child whose
  // GetLinkedObject is nil or not a TLinesItem adds no link.
  for (TObject* child : *FChildren)
    if (auto* item = ObjectAs<TLinesItem>(child))
      if (auto* linked = ObjectAs<TLinesItem>(item->GetLinkedObject())) linked->LinkToFormat(format);
}

// Children are cleared before FreeAll frees them, so every subtree is emptied bottom-up through
// the recursive Clear calls.
void TCustomTreeItem::Clear() {
  TLinesItem::Clear();
  for (TObject* child : *FChildren)
    if (auto* item = ObjectAs<TLinesItem>(child)) item->Clear();
  FChildren->FreeAll();
}

// skipSelf applies only to this item; children always get false and level + 1, so a root at level
// 0 has children visited at 1 and grandchildren at 2.
void TCustomTreeItem::IterateItems(int32_t level, int32_t param, void* data, TIterateItemsProc visitor, bool skipSelf) {
  TLinesItem::IterateItems(level, param, data, visitor, skipSelf);
  for (TObject* child : *FChildren)
    if (auto* item = ObjectAs<TLinesItem>(child)) item->IterateItems(level + 1, param, data, visitor, false);
}

// Makes a new instance of the object's own registered class, so copying a derived item yields the
// derived class; CopyDataTo then fills it.
std::unique_ptr<TStreamableObject> TCustomTreeItem::CreateCopy() { return StreamClass().New(); }

void TCustomTreeItem::CopyDataTo(TStreamableObject& dest) {
  TLinesItem::CopyDataTo(dest);
  // The cast relies on dest being a TCustomTreeItem, as the instance from CreateCopy is.
  auto& target = static_cast<TCustomTreeItem&>(dest);
  TStreamableObject* children = target.FChildren.get();
  FChildren->CopyTo(children);
  target.Id = Id;
}

// ---- TTreeItemObjectLink

TLinesItem* TTreeItemObjectLink::Linked() const { return ObjectAs<TLinesItem>(FLinkedObject); }

// FLinkedObject is updated before any owned object is freed. Pointing the link at the object it
// already owns keeps that object alive.
void TTreeItemObjectLink::SetLinkedObject(TObject* object) {
  if (object == FLinkedObject) return;
  FLinkedObject = object;
  if (FOwned && FOwned.get() != object) FOwned.reset();
}

// Each forwarding getter asks the linked object only when it is a TLinesItem. Otherwise it returns
// nil, zero, empty, or the base class's value; GetDataObject returns the raw linked object
// instead.
TLinesItem* TTreeItemObjectLink::GetParentItem() { return Linked() ? Linked()->GetParentItem() : nullptr; }
TLinesItem* TTreeItemObjectLink::GetRootItem() { return Linked() ? Linked()->GetRootItem() : nullptr; }
TLinesItem* TTreeItemObjectLink::GetSelfItem() { return Linked() ? Linked()->GetSelfItem() : nullptr; }
bool TTreeItemObjectLink::GetVisible() { return Linked() ? Linked()->GetVisible() : TLinesItem::GetVisible(); }
bool TTreeItemObjectLink::GetItemFlag() { return Linked() ? Linked()->GetItemFlag() : TLinesItem::GetItemFlag(); }
int32_t TTreeItemObjectLink::GetLineCount() { return Linked() ? Linked()->GetLineCount() : TLinesItem::GetLineCount(); }
int32_t TTreeItemObjectLink::GetLinkNumber() { return Linked() ? Linked()->GetLinkNumber() : 0; }

// Without a line item to forward to, the number is dropped.
void TTreeItemObjectLink::SetLinkNumber(int32_t value) {
  if (TLinesItem* linked = Linked()) linked->SetLinkNumber(value);
}

String TTreeItemObjectLink::GetPlainCaption() {
  return Linked() ? Linked()->GetPlainCaption() : TCustomTreeItem::GetCaption();
}

String TTreeItemObjectLink::GetPlainHint() { return Linked() ? Linked()->GetPlainHint() : TCustomTreeItem::GetHint(); }
TGraphic* TTreeItemObjectLink::GetGlyph() { return Linked() ? Linked()->GetGlyph() : nullptr; }
TCustomKVDBRecord* TTreeItemObjectLink::GetRecord() { return Linked() ? Linked()->GetRecord() : nullptr; }
TCustomKVDBRecord* TTreeItemObjectLink::GetColumnsRecord() { return Linked() ? Linked()->GetColumnsRecord() : nullptr; }
String TTreeItemObjectLink::GetName() { return Linked() ? Linked()->GetName() : String(); }
int32_t TTreeItemObjectLink::GetNameHash() { return Linked() ? Linked()->GetNameHash() : 0; }
String TTreeItemObjectLink::GetDisplayName() { return Linked() ? Linked()->GetDisplayName() : String(); }
TObject* TTreeItemObjectLink::GetDataObject() { return Linked() ? Linked()->GetDataObject() : FLinkedObject; }
TLinesItem* TTreeItemObjectLink::GetLinkedItem() { return Linked() ? Linked()->GetLinkedItem() : nullptr; }

int32_t TTreeItemObjectLink::GetIndexNumber() {
  return Linked() ? Linked()->GetIndexNumber() : TLinesItem::GetIndexNumber();
}

int32_t TTreeItemObjectLink::GetId() { return Linked() ? Linked()->GetId() : TLinesItem::GetId(); }
String TTreeItemObjectLink::GetCaption() { return Linked() ? Linked()->GetCaption() : String(); }
String TTreeItemObjectLink::GetHint() { return Linked() ? Linked()->GetHint() : TCustomTreeItem::GetCaption(); }

TStreamableObject& TTreeItemObjectLink::StreamedObject() const {
  auto* object = ObjectAs<TStreamableObject>(FLinkedObject);
  if (!object) throw EObjectStream(u"StreamableObject object not assigned to TTreeItemObjectLink");
  return *object;
}

// Takes ownership and points the link at the object; any previously owned object is freed by the
// assignment.
void TTreeItemObjectLink::TakeLoaded(std::unique_ptr<TStreamableObject> object) {
  FOwned = std::move(object);
  FLinkedObject = FOwned.get();
}

// The tree-item part is written before StreamedObject is checked, so a link that throws has
// already put its base data into the stream.
void TTreeItemObjectLink::Store(TObjectStream& stream) {
  TCustomTreeItem::Store(stream);
  stream.PutObject(StreamedObject());
}

void TTreeItemObjectLink::StoreShort(TObjectStream& stream) {
  TCustomTreeItem::StoreShort(stream);
  stream.PutItemShort(StreamedObject());
}

void TTreeItemObjectLink::StoreWide(TObjectStream& stream) {
  TCustomTreeItem::StoreWide(stream);
  stream.PutItemWide(StreamedObject());
}

void TTreeItemObjectLink::StoreXml(TXmlDocument& writer) {
  TCustomTreeItem::StoreXml(writer);
  PutItemXml(writer, StreamedObject());
}

// Mirrors Store: the tree-item part first, then the object the stream creates, which the link then
// owns.
void TTreeItemObjectLink::Load(TObjectStream& stream) {
  TCustomTreeItem::Load(stream);
  TakeLoaded(stream.GetObject());
}

void TTreeItemObjectLink::LoadShort(TObjectStream& stream) {
  TCustomTreeItem::LoadShort(stream);
  TakeLoaded(stream.GetItemShort());
}

void TTreeItemObjectLink::LoadWide(TObjectStream& stream) {
  TCustomTreeItem::LoadWide(stream);
  TakeLoaded(stream.GetItemWide());
}

void TTreeItemObjectLink::LoadXml(TXmlDocument& reader) {
  TCustomTreeItem::LoadXml(reader);
  TXmlCurrentScope scope(reader);
  TXmlElement element = reader.Current ? reader.Current : reader.Root();
  // Elements without a RegCode attribute are skipped; the first one carrying it becomes
  // reader.Current for GetItemXml and is read as the linked object.
  for (TXmlElement child = element.FirstChild(); child; child = child.NextSibling()) {
    if (!child.HasAttribute(u"RegCode")) continue;
    reader.Current = child;
    TakeLoaded(GetItemXml(reader));
    return;
  }
  throw EObjectStream(u"Damaged XML object stream: object link <" + element.Name() + u"> without its object",
                      osDataError);
}

void TTreeItemObjectLink::CopyDataTo(TStreamableObject& dest) {
  TCustomTreeItem::CopyDataTo(dest);
  auto& target = static_cast<TTreeItemObjectLink&>(dest);
  if (FOwned) {
    // An object this link owns is copied too, so that the copy never outlives what it refers to.
    TStreamableObject* copy = nullptr;
    FOwned->CopyTo(copy);
    // A null copy leaves the target unlinked instead of sharing the source's owned object.
    if (copy)
      target.TakeLoaded(std::unique_ptr<TStreamableObject>(copy));
    else
      target.SetLinkedObject(nullptr);
    return;
  }
  // An object the link does not own is shared, so the source and the copy point at the same
  // object.
  target.SetLinkedObject(FLinkedObject);
}

}  // namespace kv
