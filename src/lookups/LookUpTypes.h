// The enumerations, event types and the dependant interface shared by the lookups and whatever
// shows them (fields, edits, lists). Enumeration names and order are part of the stream format.
#pragma once

#include "platform/classes/EnumInfo.h"
#include "platform/graphics/Types.h"
#include "platform/rtl/KVString.h"

#include <cstdint>
#include <functional>

namespace kv {

class TObject;
class TComponent;
class TCanvas;
class TBitmap;
class TCustomLookUp;
class TCustomLookUpItem;

// What an item shows: a text (caption, IdStr or Id), a glyph, or a picture, alone or together.
KV_ENUM(TDisplayStyle, dsCaption, dsGlyph, dsCaptionGlyph, dsIdStr, dsIdStrGlyph, dsId, dsIdGlyph, dsPicture,
        dsCaptionPicture, dsIdStrPicture, dsIdPicture)
// Which text of the chosen item a pop-up list hands back.
KV_ENUM(TReturnStr, rsCaption, rsHint, rsId, rsIdStr, rsNo)
KV_ENUM(TLookUpSortMethod, lsNoSort, lsSortById, lsSortByIdStr, lsSortByCaption, lsSortByHint)
// A sub-lookup's subset holds item Ids or item positions in the source lookup.
KV_ENUM(TSubSetType, ss_IdSubset, ss_OrdSubset)
// ldsLookUpDraw: lookup lists and edits draw items through the lookup's DrawItem.
KV_ENUM(TLookUpDrawStyle, ldsStandard, ldsLookUpDraw)

// dsGlyph, dsCaptionGlyph, dsIdStrGlyph, dsIdGlyph.
bool IsGlyphStyle(TDisplayStyle style);
// dsPicture .. dsIdPicture.
bool IsPictureStyle(TDisplayStyle style);
// Every style but dsGlyph and dsPicture.
bool IsTextStyle(TDisplayStyle style);

// The set-text callback a control hands to pop-up lists: the chosen text and the prefix to keep.
using TSetTextEvent = std::function<void(TObject* sender, const String& newText, const String& textPrefix)>;
using TUpdateEvent = std::function<void(TObject* sender)>;
// Controls are passed as components: every control is one, and the lookups need no more of them.
using TLookUpMeasureItemEvent = std::function<void(TComponent* control, TCanvas* canvas, TDisplayStyle style,
                                                   int32_t index, int32_t& textWidth, int32_t& itemHeight,
                                                   int32_t& pictureWidth)>;
using TLookUpDrawItemEvent =
    std::function<void(TComponent* control, TCanvas* canvas, TDisplayStyle style, int32_t index, int32_t margin,
                       const TRect& rect, TAlignment alignment, uint32_t state, int32_t pictureWidth)>;
using TLookUpGetPictureEvent = std::function<void(TCustomLookUp* sender, bool onlyId, TCustomLookUpItem* item,
                                                  TObject*& picture, int64_t& id, bool& useDefaultProc)>;
using TLookUpGetGlyphEvent = std::function<void(TCustomLookUp* sender, bool onlyId, TCustomLookUpItem* item,
                                                TBitmap* glyph, int64_t& id, bool& useDefaultProc)>;
using TEditItemsEvent = std::function<void(TObject* sender, const TSetTextEvent& onSetText)>;
using TBeforeLookUpSetTextEvent = std::function<void(TCustomLookUp* sender, int32_t index, String& caption,
                                                     String& hint, String& idStr)>;
using TGetItemEvent = std::function<void(TObject* sender, int32_t index, TCustomLookUpItem*& item)>;

// A dependant of a lookup (a lookup list, combo or list box, a sub-lookup, a group, a field) that
// wants to hear of it. Components added with AddClient that implement it are told; others (edits)
// are only kept in the list and detached.
class ILookUpClient {
 public:
  // The lookup's items changed: refill, redraw or refresh.
  virtual void LookUpChanged(TCustomLookUp* lookUp) = 0;
  // The lookup is being destroyed: drop every reference to it.
  virtual void LookUpDestroying(TCustomLookUp* lookUp) = 0;

 protected:
  ~ILookUpClient() = default;
};

// True when object's class is className or derives from it, asked by name so that classes of
// folders above this one (records, lookup lists) can be recognised without including them.
bool InheritsFromName(const TObject* object, StringView className);

}  // namespace kv
