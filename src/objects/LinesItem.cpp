/*
 * Gives TLinesItem its default behaviour: most methods return this or an empty or neutral value,
 * or do nothing, so that derived items can override them. Names derive from one another, and ids
 * fall back to CRC-32 values of texts when no number is assigned. Linked items form a chain that
 * the AskLinked methods and GetLinkRoot follow until an item links to itself.
 */
#include "objects/LinesItem.h"

#include "objects/TextCrc.h"
#include "platform/rtl/NoValue.h"

namespace kv {

KV_REGISTER_STREAMABLE(TLinesItem) {}

bool TLinesItem::IsEmpty() {
  // An item counts as empty only when its streamed content is empty and it has no model or an
  // empty one.
  if (!TStreamableObject::IsEmpty()) return false;
  return !HasModel() || GetModel()->IsEmpty();
}

TGraphic* TLinesItem::GetDefaultGlyph() { return nullptr; }
TLinesItem* TLinesItem::GetParentItem() { return nullptr; }

TLinesItem* TLinesItem::GetRootItem() {
  TLinesItem* parent = GetParentItem();
  // Follows parents upward; the base item has no parent and is its own root.
  return parent ? parent->GetRootItem() : this;
}

TLinesItem* TLinesItem::GetSelfItem() { return this; }
bool TLinesItem::GetVisible() { return true; }
void TLinesItem::SetVisible(bool) {}
bool TLinesItem::GetItemFlag() { return false; }
void TLinesItem::SetItemFlag(bool) {}
int32_t TLinesItem::GetLineCount() { return 1; }
int32_t TLinesItem::GetLinkNumber() { return 0; }
void TLinesItem::SetLinkNumber(int32_t) {}

String TLinesItem::GetObjectTag() {
  // The tag embeds the object's address, so two live objects never share a tag, and the same
  // object gets the same tag each time.
  return u"[\u00A4\u00A9\u00AE" + UIntToStr(reinterpret_cast<uintptr_t>(this)) + u"\u00AE\u00A9\u00A4]";
}

TLinesItem* TLinesItem::GetModel() { return nullptr; }
void TLinesItem::CreateModel() {}
void TLinesItem::FreeModel() {}
bool TLinesItem::HasModel() { return GetModel() != nullptr; }
bool TLinesItem::GetModelActive() { return HasModel() && GetModel()->GetModelActive(); }

void TLinesItem::SetModelActive(bool value) {
  // Activating first creates the model through SetHasModel; deactivating with no model does
  // nothing.
  if (value == GetModelActive()) return;
  if (value) {
    SetHasModel(true);
    if (TLinesItem* model = GetModel()) model->SetModelActive(true);
  } else if (HasModel()) {
    GetModel()->SetModelActive(false);
  }
}

void TLinesItem::SetHasModel(bool flag) {
  if (flag == HasModel()) return;
  if (flag)
    CreateModel();
  else
    FreeModel();
}

String TLinesItem::GetModelName() { return HasModel() ? GetModel()->GetName() : String(); }
TLinesItem* TLinesItem::GetSelfItem2() { return this; }
TGraphic* TLinesItem::GetGlyph() { return GetDefaultGlyph(); }
TCustomKVDBRecord* TLinesItem::GetRecord() { return nullptr; }
TCustomKVDBRecord* TLinesItem::GetColumnsRecord() { return GetRecord(); }
String TLinesItem::GetName() { return GetAltName(); }
String TLinesItem::GetName2() { return GetName(); }

int32_t TLinesItem::GetNameHash() {
  const String name = GetName();
  // An empty name falls back to the display name; in the base item both are empty.
  return TextCrc32(name.empty() ? GetDisplayName() : name);
}

void TLinesItem::SetName(const String&) {}
String TLinesItem::GetAltName() { return String(); }
void TLinesItem::SetAltName(const String&) {}

String TLinesItem::GetDisplayName() {
  String alt = GetAltName();
  return alt.empty() ? GetName() : alt;
}

String TLinesItem::GetName3() { return GetName(); }
String TLinesItem::GetDisplayName2() { return GetDisplayName(); }
TObject* TLinesItem::GetLinkedObject() { return this; }
void TLinesItem::SetLinkedObject(TObject*) {}
TObject* TLinesItem::GetDataObject() { return GetLinkedObject(); }
void TLinesItem::SetDataObject(TObject*) {}
TLinesItem* TLinesItem::GetLinkedItem() { return ObjectAs<TLinesItem>(GetLinkedObject()); }
int32_t TLinesItem::GetIndexNumber() { return UNDEFINED_INT; }

int32_t TLinesItem::GetId() {
  // Id values 0 and UNDEFINED_INT count as unassigned and the CRC of the display name is used
  // instead, so unnumbered items with equal display names share an id.
  if (Id != 0 && Id != UNDEFINED_INT) return Id;
  return TextCrc32(GetDisplayName());
}

void TLinesItem::SetIndexNumber(int32_t) {}
String TLinesItem::GetCaption() { return GetDisplayName(); }
String TLinesItem::GetHint() { return GetCaption(); }
void TLinesItem::SetCaption(const String&) {}
void TLinesItem::SetHint(const String&) {}
void TLinesItem::LinkToFormat(TCustomTreeItem*) {}
void TLinesItem::NotifyItemsBusy() {}
void TLinesItem::NotifyItems() {}

void TLinesItem::Clear() {
  // Clears the linked object rather than this one; the test against this keeps the default
  // self-link from recursing.
  auto* linked = ObjectAs<TLinesItem>(GetLinkedObject());
  if (linked && linked != this) linked->Clear();
}

String TLinesItem::GetCellText(int32_t, int32_t) { return String(); }
int32_t TLinesItem::GetLineKind(int32_t) { return 1; }

void TLinesItem::IterateItems(int32_t level, int32_t, void* data, TIterateItemsProc visitor, bool skipSelf) {
  // The base item has no children, so only itself is visited, and only when skipSelf is false.
  if (!skipSelf && visitor) visitor(data, level, this);
}

// Example: counter 5 gives Id 5 and leaves the counter at 6.
void TLinesItem::NumberItems(int32_t& counter) { Id = counter++; }

void TLinesItem::NumberItemsByHash(int32_t& counter) {
  // Example: counter 3 gives the CRC-32 of the character with code 1 followed by "3", and the
  // counter becomes 4.
  String text(1, u'\x0001');
  text += IntToStr(counter);
  Id = TextCrc32(text);
  ++counter;
}

void TLinesItem::NumberIndexed(int32_t& counter) {
  // The counter advances only when the item kept the number; in the base item SetIndexNumber
  // ignores it and GetIndexNumber stays UNDEFINED_INT.
  SetIndexNumber(counter);
  if (GetIndexNumber() != UNDEFINED_INT) ++counter;
}

bool TLinesItem::AskLinked1(bool& answer) {
  // Each AskLinked method walks the linked chain: an item linked to itself answers, an item with
  // no linked TLinesItem answers false, and any other passes the question on.
  TLinesItem* linked = GetLinkedItem();
  if (linked == this) {
    answer = true;
    return true;
  }
  return linked ? linked->AskLinked1(answer) : false;
}

bool TLinesItem::AskLinked2(int32_t a, int32_t b, int32_t c) {
  TLinesItem* linked = GetLinkedItem();
  if (linked == this) {
    bool answer = false;
    int64_t value = 0;
    // At the root this question is answered by AskLinked3, and its outputs are discarded.
    return AskLinked3(answer, value);
  }
  return linked ? linked->AskLinked2(a, b, c) : false;
}

bool TLinesItem::AskLinked3(bool& answer, int64_t& value) {
  TLinesItem* linked = GetLinkedItem();
  if (linked == this) {
    answer = true;
    value = 0;
    return true;
  }
  return linked ? linked->AskLinked3(answer, value) : false;
}

bool TLinesItem::AskLinked4() {
  TLinesItem* linked = GetLinkedItem();
  if (linked == this) return true;
  return linked ? linked->AskLinked4() : false;
}

bool TLinesItem::AskLinked5(bool& answer, int64_t& value) {
  TLinesItem* linked = GetLinkedItem();
  if (linked == this) {
    answer = true;
    value = 0;
    return true;
  }
  return linked ? linked->AskLinked5(answer, value) : false;
}

bool TLinesItem::AskLinked6() {
  TLinesItem* linked = GetLinkedItem();
  if (linked == this) return true;
  return linked ? linked->AskLinked6() : false;
}

TLinesItem* TLinesItem::GetLinkRoot() {
  TLinesItem* linked = GetLinkedItem();
  if (linked == this) return this;
  return linked ? linked->GetLinkRoot() : nullptr;
}

void TLinesItem::PrepareLinks() {}

TLinesItem* TLinesItem::PrepareLinkRoot() {
  PrepareLinks();
  return GetLinkRoot();
}

void TLinesItem::PrepareLinks2() { PrepareLinks(); }
TLinesItem* TLinesItem::GetSelfItem3() { return this; }
void TLinesItem::Process(intptr_t, intptr_t, intptr_t, intptr_t) {}
void TLinesItem::ProcessItem(intptr_t, intptr_t, intptr_t, intptr_t) {}

bool TLinesItem::FindLine(int32_t& line, TCustomKVDBRecord*& record, TObject*& dataObject) {
  const int32_t count = GetLineCount();
  if (line < count) {
    --line;
    record = GetRecord();
    dataObject = GetDataObject();
    return true;
  }
  record = nullptr;
  dataObject = nullptr;
  line -= count;
  return false;
}

bool TLinesItem::Search(const void*, int32_t& index) {
  // The base item holds nothing to search, so index is -1 and the answer is false.
  index = -1;
  return false;
}

}  // namespace kv
