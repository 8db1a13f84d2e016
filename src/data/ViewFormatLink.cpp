/*
 * Format links stand in a format tree for another format. A link's path joins the paths of the
 * formats named by it and its enclosing links, outermost first. Its name hash is the CRC of that
 * path, computed once. Store writes the tree item, then the hash, then lets the linked format
 * store itself. Load reads the same three parts in that order, so the two must stay in step.
 */
#include "data/ViewFormatLink.h"

#include "data/ItemViewFormat.h"
#include "objects/ObjectStream.h"
#include "objects/TextCrc.h"

#include <memory>
#include <vector>

namespace kv {

KV_REGISTER_STREAMABLE(TViewFormatObjectLink) {}

TCustomItemViewFormat* TViewFormatObjectLink::GetFormat() const {
  return ObjectAs<TCustomItemViewFormat>(const_cast<TViewFormatObjectLink*>(this)->GetLinkedObject());
}

TCustomItemViewVisibilityFormat* TViewFormatObjectLink::GetVisibilityFormat() const {
  return ObjectAs<TCustomItemViewVisibilityFormat>(const_cast<TViewFormatObjectLink*>(this)->GetLinkedObject());
}

String TViewFormatObjectLink::GetLinkPath() const {
  std::vector<String> paths;
  const TCustomTreeItem* item = this;
  // Links nest as deep as format trees do; the walk stops at the first parent that is no link.
  for (int depth = 0; depth < 256; ++depth) {
    auto* link = ObjectAs<TViewFormatObjectLink>(const_cast<TCustomTreeItem*>(item));
    if (!link) break;
    // A link without a format adds nothing to the path, but the walk goes on to its parent.
    if (TCustomItemViewFormat* format = link->GetFormat()) paths.push_back(format->GetPath());
    item = link->ViewFormat();
    if (!item) break;
  }
  String path;
  // Paths were gathered innermost first; reversing puts the outermost first, e.g. outer "Rec" and
  // inner "Name" give "Rec.Name".
  for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
    if (!path.empty()) path += u'.';
    path += *it;
  }
  return path;
}

int32_t TViewFormatObjectLink::GetNameHash() {
  // Zero means not yet computed. A link without a format keeps 0, so its hash is computed once it
  // gets one.
  if (FNameHash == 0 && GetFormat()) FNameHash = TextCrc32(GetLinkPath());
  return FNameHash;
}

void TViewFormatObjectLink::Store(TObjectStream& stream) {
  TCustomTreeItem::Store(stream);
  stream.WriteInt32(GetNameHash());
  if (TCustomItemViewFormat* format = GetFormat()) format->Store(stream);
}

void TViewFormatObjectLink::Load(TObjectStream& stream) {
  TCustomTreeItem::Load(stream);
  const int32_t hash = stream.ReadInt32();
  // The hash is always read to keep the stream in step, but it only fills a hash not yet computed.
  if (FNameHash == 0) FNameHash = hash;
  if (TCustomItemViewFormat* format = GetFormat()) format->Load(stream);
}

void TViewFormatObjectLink::CopyDataTo(TStreamableObject& dest) {
  TTreeItemObjectLink::CopyDataTo(dest);
  // dest must be a TViewFormatObjectLink. FOwnedByParent is not copied.
  auto& target = static_cast<TViewFormatObjectLink&>(dest);
  target.FNameHash = FNameHash;
  target.FLinkNumber = FLinkNumber;
}

TViewFormatObjectLink* AddFormatLinkTo(TCustomTreeItem& parent, TCustomItemViewFormat* format) {
  auto link = std::make_unique<TViewFormatObjectLink>();
  link->SetLinkedObject(format);
  link->SetOwnedByParent(true);
  // The unique_ptr frees the link if setup throws before this point; only afterwards is it
  // released.
  link->SetViewFormat(&parent);  // parent's Children own it from here
  return link.release();
}

}  // namespace kv
