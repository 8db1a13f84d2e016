// TViewFormatObjectLink: the child of a view format that stands for another format (a record's
// format holds one per field format). Streamed, it writes a hash of its path in the format tree
// and lets the format it stands for write its own data, so a reader can match links by path.
#pragma once

#include "objects/TreeItems.h"

#include <cstdint>

namespace kv {

class TCustomItemViewFormat;
class TCustomItemViewVisibilityFormat;

class TViewFormatObjectLink : public TTreeItemObjectLink {
  KV_STREAMABLE(TViewFormatObjectLink, TTreeItemObjectLink)

 public:
  using TTreeItemObjectLink::TTreeItemObjectLink;

  // The linked object as a format (nullptr when it is none).
  TCustomItemViewFormat* GetFormat() const;
  TCustomItemViewVisibilityFormat* GetVisibilityFormat() const;
  // The GetPath of every format on the way from the outermost enclosing link down to this one,
  // joined by ".".
  String GetLinkPath() const;
  // Made by AddFormatLink: belongs to the format it is a child of.
  bool OwnedByParent() const { return FOwnedByParent; }
  void SetOwnedByParent(bool value) { FOwnedByParent = value; }

  // TextCrc32 of GetLinkPath, computed once (while the link stands for a format) and kept.
  int32_t GetNameHash() override;
  int32_t GetLinkNumber() override { return FLinkNumber; }
  void SetLinkNumber(int32_t value) override { FLinkNumber = value; }
  // The 32-bit name hash, then the linked format's own data.
  void Store(TObjectStream& stream) override;
  // Reads the hash and lets the linked format read its data in place.
  void Load(TObjectStream& stream) override;

 protected:
  void CopyDataTo(TStreamableObject& dest) override;

 private:
  int32_t FNameHash = 0;
  int32_t FLinkNumber = 0;
  bool FOwnedByParent = false;
};

// A new link to format, added under parent (whose Children own it) and marked as owned there.
TViewFormatObjectLink* AddFormatLinkTo(TCustomTreeItem& parent, TCustomItemViewFormat* format);

}  // namespace kv
