// TCustomLookUpListBox: an owner-drawn list box filled from virtual item queries, each item drawn
// with its text and glyph as the display style asks; while the box has no hint of its own, the
// hint of the item under the mouse is shown at its right edge. TLookUpListBox0 answers the queries
// from a lookup, of which it is a dependant.
#pragma once

#include "controls/KVListBox.h"
#include "lookups/CustomLookUp.h"

#include <cstdint>

namespace kv {

class TBitmap;

class TCustomLookUpListBox : public TKVCustomListBox {
  KV_CLASS(TCustomLookUpListBox, TKVCustomListBox)
 public:
  explicit TCustomLookUpListBox(TComponent* owner);

  TDisplayStyle DisplayStyle() const { return FDisplayStyle; }
  void SetDisplayStyle(TDisplayStyle value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  int32_t PictureWidth() const { return FPictureWidth; }
  void SetPictureWidth(int32_t value);
  // Whether the item under the mouse shows its hint (on after a refill when the box has no hint).
  bool ItemHints() const { return FItemHints; }

  // PictureWidth when above 0, else 30 for picture styles, 16 for glyph styles, 0 otherwise.
  virtual int32_t GetPictureWidth();
  virtual int32_t GetCount() { return 0; }
  virtual String GetCaption(int32_t) { return String(); }
  virtual String GetHint(int32_t) { return String(); }
  virtual TBitmap* GetGlyph(int32_t) { return nullptr; }
  virtual TObject* GetPicture(int32_t index) { return GetGlyph(index); }
  virtual String GetIdStr(int32_t) { return String(); }
  // UNDEFINED_INT when none.
  virtual int32_t GetId(int32_t index);
  virtual bool IsItemEnabled(int32_t) { return true; }
  // Fills the strings anew from the queries, keeping the selected text.
  virtual void RefillItems();

  void DrawItem(int index, const TRect& rect, TOwnerDrawState state) override;

 protected:
  void CreateWnd() override;
  void MouseMove(TShiftState shift, int x, int y) override;

 private:
  friend struct KvDeclare_TCustomLookUpListBox;
  TDisplayStyle FDisplayStyle = dsCaption;
  TAlignment FAlignment = TAlignment::taLeftJustify;
  int32_t FPictureWidth = 0;
  bool FItemHints = false;
};

class TLookUpListBox0 : public TCustomLookUpListBox, public ILookUpClient {
  KV_CLASS(TLookUpListBox0, TCustomLookUpListBox)
 public:
  explicit TLookUpListBox0(TComponent* owner);
  ~TLookUpListBox0() override;

  TCustomLookUp* LookUp() const { return FLookUp; }
  // Moves the box to the new lookup's dependants and refills.
  void SetLookUp(TCustomLookUp* value);

  // Its own PictureWidth, else (0 or less) the lookup's PictureWidth property.
  int32_t GetPictureWidth() override;
  int32_t GetCount() override;
  String GetCaption(int32_t index) override;
  String GetHint(int32_t index) override;
  TBitmap* GetGlyph(int32_t index) override;
  TObject* GetPicture(int32_t index) override;
  String GetIdStr(int32_t index) override;
  int32_t GetId(int32_t index) override;
  bool IsItemEnabled(int32_t index) override;
  // The lookup's DrawItem when its DrawStyle is ldsLookUpDraw; else the base drawing.
  void DrawItem(int index, const TRect& rect, TOwnerDrawState state) override;
  // OnMeasureItem, else the lookup's MeasureItem.
  void MeasureItem(int index, int& height) override;

  void LookUpChanged(TCustomLookUp* lookUp) override;
  void LookUpDestroying(TCustomLookUp* lookUp) override;

 protected:
  void BeforeDestruction() override;

 private:
  friend struct KvDeclare_TLookUpListBox0;
  TCustomLookUpItem* ItemAt(int32_t index);
  TComponentRef<TCustomLookUp> FLookUp{this};
};

}  // namespace kv
