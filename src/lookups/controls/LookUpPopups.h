// Opening pop-up lookup lists: the list a lookup's pull-down or help request shows, and the short
// list of a Boolean field's two texts.
#pragma once

#include "lookups/LookUpListHook.h"

#include <array>

namespace kv {

class TComponent;
class TObject;
class TLookUpList;

// Makes, fills and pops up the list a lookup asks for (installed as the lookup list hook); false
// when the request names no lookup.
bool ShowLookUpPopup(const TLookUpListRequest& request);

// A pop-up list owned by owner of two items, texts[1] first, then texts[0], from a lookup the list
// owns and frees; it belongs to owner's window (owner itself when windowed, else its parent, else
// the main form) and is placed under owner. The chosen text goes to onSetText. Answers the list.
TLookUpList* ShowBooleanList(TComponent* owner, const std::array<String, 2>& texts, const TSetTextEvent& onSetText);

}  // namespace kv
