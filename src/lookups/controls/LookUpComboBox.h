// TCustomLookUpComboBox: an owner-drawn combo box filled from virtual item queries, each item drawn
// with its text and glyph as the display style asks, optionally with a last entry ("Правка") that
// edits the items; choosing that entry edits them and puts the previous choice back.
// TLookUpComboBox0 answers the queries from a lookup, of which it is a dependant.
#pragma once

#include "controls/KVComboBox.h"
#include "lookups/CustomLookUp.h"
#include "lookups/controls/LookUpListTypes.h"

#include <cstdint>

namespace kv {

class TBitmap;

class TCustomLookUpComboBox : public TKVCustomComboBox {
  KV_CLASS(TCustomLookUpComboBox, TKVCustomComboBox)
 public:
  explicit TCustomLookUpComboBox(TComponent* owner);

  TDisplayStyle DisplayStyle() const { return FDisplayStyle; }
  void SetDisplayStyle(TDisplayStyle value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  int32_t PictureWidth() const { return FPictureWidth; }
  void SetPictureWidth(int32_t value);
  // Read by the data-aware lookup combo box: whether its button drops the lookup's list down.
  bool LookUpDropDown = true;
  TBevelEdges BevelEdges = AllBevelEdges;
  TBevelCut BevelInner = bvRaised;
  TBevelKind BevelKind = bkNone;
  TBevelCut BevelOuter = bvLowered;
  // The text last shown (or chosen from a list).
  const String& LastText() const { return FLastText; }

  // An extra last entry that edits the items; refills.
  virtual void SetAddEditItem(bool value);
  virtual bool GetAddEditItem() const { return FAddEditItem; }
  // PictureWidth when above 0 (or while designing), else 30 for picture styles, 16 for glyph
  // styles, 0 otherwise.
  virtual int32_t GetPictureWidth();
  // Number of items (the add/edit entry not counted).
  virtual int32_t GetCount() { return 0; }
  // The text an item shows by the display style (IdStr, Id or caption); forEdit for the edit part.
  virtual String GetItemText(int32_t index, bool forEdit);
  // Captions without "&"; the add/edit entry's is "Правка".
  virtual String GetCaption(int32_t index);
  // The add/edit entry's hint is "Добавление и удаление элементов списка.".
  virtual String GetHint(int32_t index);
  virtual TBitmap* GetGlyph(int32_t) { return nullptr; }
  virtual TObject* GetPicture(int32_t index) { return GetGlyph(index); }
  virtual String GetIdStr(int32_t) { return String(); }
  // UNDEFINED_INT when none.
  virtual int32_t GetId(int32_t index);
  virtual bool IsItemEnabled(int32_t) { return true; }
  virtual void EditLookUpItems() {}
  // Fills the strings anew from the queries, keeping the text (and its string when there is one).
  virtual void RefillItems();
  // A text chosen from a pop-up list: selected (its string) and shown after textPrefix.
  void SetTextFromList(const String& newText, const String& textPrefix);

  void DrawItem(int index, const TRect& rect, TOwnerDrawState state) override;

 protected:
  void CreateWnd() override;
  void DropDown() override;
  // After the base: picking the add/edit entry puts the previous choice back and edits the items.
  void Change() override;
  // The index of the add/edit entry; -1 without one.
  int AddEditIndex() const;

 private:
  friend struct KvDeclare_TCustomLookUpComboBox;
  bool FAddEditItem = false;
  TDisplayStyle FDisplayStyle = dsCaption;
  TAlignment FAlignment = TAlignment::taLeftJustify;
  int32_t FPictureWidth = 0;
  String FLastText;
  bool FInChange = false;
};

class TLookUpComboBox0 : public TCustomLookUpComboBox, public ILookUpClient {
  KV_CLASS(TLookUpComboBox0, TCustomLookUpComboBox)
 public:
  explicit TLookUpComboBox0(TComponent* owner);
  ~TLookUpComboBox0() override;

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
  // The lookup's EditItems with this box and its set-text handler; then the text delivered (or the
  // one from before) is selected and shown.
  void EditLookUpItems() override;
  // The lookup's DrawItem when its DrawStyle is ldsLookUpDraw; else the base drawing.
  void DrawItem(int index, const TRect& rect, TOwnerDrawState state) override;
  // OnMeasureItem, else the lookup's MeasureItem.
  void MeasureItem(int index, int& height) override;

  void LookUpChanged(TCustomLookUp* lookUp) override;
  void LookUpDestroying(TCustomLookUp* lookUp) override;

 protected:
  void BeforeDestruction() override;

 private:
  friend struct KvDeclare_TLookUpComboBox0;
  TCustomLookUpItem* ItemAt(int32_t index);
  TComponentRef<TCustomLookUp> FLookUp{this};
};

}  // namespace kv
