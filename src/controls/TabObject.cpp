/*
 * Stores one tab's state and tells the tab set to redraw when something drawn changes. Changed
 * reaches the tab set through the owning TTabs; a tab in no list, or a list without a tab set,
 * changes quietly. The registry lists the streamed properties with their defaults. A non-empty
 * glyph sets ImageIndex to -1, and a changed ImageIndex drops the glyph.
 */
#include "controls/TabObject.h"

#include "controls/KVTabSet.h"
#include "controls/Tabs.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {

KV_REGISTER(TTabObject) {
  P.Integer(u"Id", &TTabObject::Id).Default(-1);
  P.Boolean(u"Predefined", &TTabObject::Predefined).Default(true);
  P.Boolean(u"Enabled", &TTabObject::Enabled, &TTabObject::SetEnabled).Default(true);
  P.Boolean(u"Visible", &TTabObject::Visible).Default(true);
  P.Integer(u"ImageIndex", &TTabObject::ImageIndex, &TTabObject::SetImageIndex).Default(-1);
  P.Integer(u"PictureIndex", &TTabObject::PictureIndex, &TTabObject::SetPictureIndex).Default(-1);
}

TTabObject::~TTabObject() = default;

int TTabObject::Position() const { return FOwner ? FOwner->IndexOfObject(this) : -1; }

void TTabObject::Changed() {
  if (FOwner && FOwner->TabSet()) FOwner->TabSet()->TabsChanged();
}

void TTabObject::SetEnabled(bool value) {
  if (FEnabled == value) return;
  FEnabled = value;
  Changed();
}

void TTabObject::SetHint(const String& value) {
  const int pos = Position();
  if (pos < 0) {
    HintOverride = value;
    return;
  }
  // In a list, the hint lives in the tab text after "|", so the text is rebuilt from its caption
  // part; outside one, it goes to HintOverride.
  FOwner->Put(pos, TabTextCaption(FOwner->Get(pos)) + u"|" + value);
}

void TTabObject::SetGlyph(const TBitmap* value) {
  // An empty bitmap counts as none, so the glyph is dropped.
  if (value && !value->Empty()) {
    FGlyph = std::make_unique<TBitmap>();
    FGlyph->Assign(*value);
    FImageIndex = -1;
  } else {
    FGlyph.reset();
  }
  Changed();
}

void TTabObject::SetPicture(const TBitmap* value) {
  if (value && !value->Empty()) {
    FPicture = std::make_unique<TBitmap>();
    FPicture->Assign(*value);
  } else {
    FPicture.reset();
  }
  Changed();
}

void TTabObject::SetImageIndex(int32_t value) {
  if (value < -1) value = -1;
  if (FImageIndex == value) return;
  FImageIndex = value;
  // An image from the list replaces the tab's own glyph.
  FGlyph.reset();
  Changed();
}

}  // namespace kv
