// The enumerations of the lookup list and the process-wide options the lookup controls read. The
// enumeration names and their order are part of the resource format.
#pragma once

#include "platform/classes/EnumInfo.h"
#include "platform/classes/EnumSet.h"
#include "platform/rtl/Hook.h"
#include "platform/rtl/KVString.h"
#include "platform/stdctrls/StdTypes.h"

namespace kv {

class TCustomImageList;

// The look of a lookup list: lsFlat the flat one; lsDefault follows the process-wide flat-lists
// default (FlatLookUpLists); the other two are the raised look.
KV_ENUM(TLookUpListStyle, lsDefault, lsStandsrd, lsEnhanced, lsFlat)

// The frame of a lookup list: none, one line around it, or a line under and right of every cell as
// well. A scoped enumeration, since the form border style owns the plain names bsNone and bsSingle.
enum class TLookUpListBorderStyle { bsNone, bsSingle, bsEveryItem };
[[maybe_unused]] inline const TEnumInfo& KvEnumInfo(TLookUpListBorderStyle) {
  static const TEnumInfo info(u"TLookUpListBorderStyle", {u"bsNone", u"bsSingle", u"bsEveryItem"});
  return info;
}

// The platform's bevel description of a windowed control: which edges, and how they are cut.
KV_ENUM(TBevelEdge, beLeft, beTop, beRight, beBottom)
using TBevelEdges = TEnumSet<TBevelEdge>;
constexpr TBevelEdges AllBevelEdges{beLeft, beTop, beRight, beBottom};
KV_ENUM(TBevelKind, bkNone, bkTile, bkSoft, bkFlat)

// The process-wide flat-lists default that lsDefault follows; on from the start.
bool FlatLookUpLists();
bool SetFlatLookUpLists(bool on);
using TFlatLookUpListsScope = THookScope<SetFlatLookUpLists>;

// The application's common image list: image 96 of it is the glyph of the add/edit cell. None
// (nullptr) until the application provides one; not owned.
TCustomImageList* LookUpCommonImages();
TCustomImageList* SetLookUpCommonImages(TCustomImageList* images);
using TLookUpCommonImagesScope = THookScope<SetLookUpCommonImages>;

// The application's prefix of item captions: a caption handed back that starts with it loses the
// prefix and its own last character. Empty (nothing stripped) until the application sets one.
const String& LookUpCaptionPrefix();
String SetLookUpCaptionPrefix(String prefix);
using TLookUpCaptionPrefixScope = THookScope<SetLookUpCaptionPrefix>;

// The image index of the add/edit glyph in the common image list.
constexpr int32_t AddEditGlyphIndex = 96;
// String-table entries of the add/edit cell: its caption and its hint.
constexpr int AddEditCaptionStr = 3042;
constexpr int AddEditHintStr = 3041;

}  // namespace kv
