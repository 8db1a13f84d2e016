// One tab of a framework tab set: its identity (which survives reordering), its states, hint and
// caption overrides, glyph and image, and the "predefined" mark that keeps the user from deleting it.
#pragma once

#include "platform/classes/Persistent.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Exception.h"

#include <memory>

namespace kv {

class TTabs;

// Raised by a tab-change handler to have the tab set select the position it carries instead.
class ESetTabError : public Exception {
 public:
  ESetTabError(int tabPos, String message = u"") : Exception(std::move(message)), TabPos(tabPos) {}
  int TabPos;
};

// The object beside each tab text of TTabs; the list owns it.
class TTabObject : public TPersistent {
  KV_CLASS(TTabObject, TPersistent)
 public:
  TTabObject() = default;
  ~TTabObject() override;

  // The tab's identity: the index it was given when added, whatever its position since (-1: none).
  // The list gives it and counts the Ids it gave, so it is not for others to change.
  int32_t Id = -1;
  // The user cannot delete a predefined tab by dragging it off the strip.
  bool Predefined = true;
  bool Visible = true;
  // Shown instead of the caption (or hint) part of the tab text when not empty.
  String CaptionOverride;
  String HintOverride;
  // The caption and hint parts of the tab's text as last read from a resource.
  String StoredCaption;
  String StoredHint;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);  // repaints the strip when changed
  // Replaces the part after "|" of the tab's text; the caption part stays.
  void SetHint(const String& value);

  // A copy of value is kept and ImageIndex becomes -1; nullptr drops the glyph.
  const TBitmap* Glyph() const { return FGlyph.get(); }
  void SetGlyph(const TBitmap* value);
  // Takes precedence over Glyph when drawn; nullptr drops it.
  const TBitmap* Picture() const { return FPicture.get(); }
  void SetPicture(const TBitmap* value);
  // Index into the tab set's Images; values below -1 become -1; a change drops the glyph.
  int32_t ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int32_t value);
  // Index into Images that takes precedence over ImageIndex; values below -1 read as -1.
  int32_t PictureIndex() const { return FPictureIndex < -1 ? -1 : FPictureIndex; }
  void SetPictureIndex(int32_t value) { FPictureIndex = value; }

  // The bitmap to draw (Picture, else Glyph; nullptr when none) and the image index to draw.
  const TBitmap* DrawBitmap() const { return FPicture ? FPicture.get() : FGlyph.get(); }
  int32_t DrawImageIndex() const { return PictureIndex() != -1 ? PictureIndex() : FImageIndex; }

  // The list holding the tab (nullptr while in none) and the tab's position in it (-1 when absent).
  TTabs* Owner() const { return FOwner; }
  int Position() const;

 private:
  friend class TTabs;
  void Changed();
  TTabs* FOwner = nullptr;
  bool FEnabled = true;
  std::unique_ptr<TBitmap> FGlyph;
  std::unique_ptr<TBitmap> FPicture;
  int32_t FImageIndex = -1;
  int32_t FPictureIndex = -1;
};

}  // namespace kv
