// TCustomLookUpList: a grid of item cells drawn by the control itself, filled column by column.
// Placed on a form it is an embedded list; created at run time it is a pop-up list: a top-most
// window under its owner control (or at its pop-up rectangle) that sizes itself to its cells, stays
// on the screen, takes the keyboard and the mouse through three process-wide window hooks while it
// is the current pop-up list, hands the chosen item's text to OnSetText and closes.
//
// The items come from virtual queries (GetCount, GetCaption, ...) that TLookUpList answers from a
// lookup; the base answers only the add/edit cell, the extra last cell that edits the items.
//
// Closing a pop-up list takes it off the screen and out of the hooks at once and frees it when
// control is back in the message loop, so a list closed from inside its own handler never runs on
// freed memory; whatever a choice hands on (callback, prefix) is copied before the list closes.
#pragma once

#include "lookups/LookUpTypes.h"
#include "lookups/controls/LookUpListTypes.h"
#include "platform/controls/CustomControl.h"

#include <cstdint>

namespace kv {

class TBitmap;
class TCustomLookUpItem;

class TCustomLookUpList : public TCustomControl {
  KV_CLASS(TCustomLookUpList, TCustomControl)
 public:
  explicit TCustomLookUpList(TComponent* owner);
  ~TCustomLookUpList() override;

  // Which text of the chosen item OnSetText receives.
  TReturnStr LookUpReturnStr = rsCaption;
  // Receives (nil, the chosen text, TextPrefix).
  TSetTextEvent OnSetText;
  // Draws a cell instead of the default drawing.
  TLookUpDrawItemEvent OnDrawItem;
  // Measures a cell during the layout.
  TLookUpMeasureItemEvent OnMeasureItem;
  // Handed back in front of every chosen text (the part of an edit's text before the list's own).
  String TextPrefix;

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  TDisplayStyle DisplayStyle() const { return FDisplayStyle; }
  void SetDisplayStyle(TDisplayStyle value);
  // 0: computed by the layout.
  int32_t Columns() const { return FColumns; }
  void SetColumns(int32_t value);
  bool AutoSizeList() const { return FAutoSizeList; }
  void SetAutoSizeList(bool value);
  TLookUpListStyle Style() const { return FStyle; }
  void SetStyle(TLookUpListStyle value);
  TLookUpListBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TLookUpListBorderStyle value);
  TBevelEdges BevelEdges() const { return FBevelEdges; }
  void SetBevelEdges(TBevelEdges value) { FBevelEdges = value; }
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut value) { FBevelInner = value; }
  TBevelKind BevelKind() const { return FBevelKind; }
  void SetBevelKind(TBevelKind value) { FBevelKind = value; }
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut value) { FBevelOuter = value; }
  // > 0 forces the picture width.
  int32_t PictureWidth() const { return FPictureWidthProp; }
  void SetPictureWidth(int32_t value);
  // > 0 forces the cell height.
  int32_t ItemHeight() const { return FItemHeightProp; }
  void SetItemHeight(int32_t value);
  // Menu colours, hot tracking, mouse and keys; an inactive list only shows its cells.
  bool Active() const { return FActive; }
  void SetActive(bool value);

  // Published as AddEditItem; the base keeps no such flag (it answers false).
  virtual void SetAddEditItem(bool value);
  virtual bool GetAddEditItem();
  // Number of items (the add/edit cell not counted).
  virtual int32_t GetCount();
  // The item behind a cell; nil for the add/edit cell and invalid indexes.
  virtual TCustomLookUpItem* GetItem(int32_t index);
  // A cell's caption; forReturn when it is to be handed back. The add/edit cell's is "Правка".
  virtual String GetCaption(int32_t index, bool forReturn);
  virtual String GetHint(int32_t index);
  virtual String GetIdStr(int32_t index);
  // UNDEFINED_INT when the cell has no Id.
  virtual int32_t GetId(int32_t index);
  // The cell's glyph (valid until the next glyph request); the add/edit cell's comes from the
  // common image list. nil when none.
  virtual TBitmap* GetGlyph(int32_t index);
  virtual TObject* GetPicture(int32_t index);
  virtual bool IsItemEnabled(int32_t index);
  // Chooses a cell: hands its text to OnSetText, or edits the items, and closes a pop-up list.
  virtual void SelectItem(int32_t index);
  // F1 on a cell with an item.
  virtual void ItemHelp();
  // The texts handed back; TLookUpList lets the lookup's OnBeforeLookUpSetText change them.
  virtual String GetReturnCaption(int32_t index, bool forReturn);
  virtual String GetReturnHint(int32_t index);
  virtual String GetReturnIdStr(int32_t index);
  virtual void EditLookUpItems();

  // Number of cells: the items and the add/edit cell.
  int32_t CellCount();
  // Flat look: lsFlat, or lsDefault while FlatLookUpLists is on.
  bool IsFlat() const;
  // Placed on a form (loaded, designed or given a parent) rather than popped up.
  bool Embedded() const { return FEmbedded || Parent() != nullptr || IsDesigning(); }
  // Where a pop-up list without an owner control is placed: below or above this rectangle (screen).
  const TRect& PopupRect() const { return FPopupRect; }
  void SetPopupRect(const TRect& value) { FPopupRect = value; }
  // The window a pop-up list belongs to (stays above); the owner control's window when not set.
  TWinControl* PopupParent() const { return FPopupParent; }
  void SetPopupParent(TWinControl* value) { FPopupParent = value; }

  // What the last layout computed.
  int32_t CellWidth() const { return FCellWidth; }
  int32_t CellHeight() const { return FCellHeight; }
  int32_t RowCount() const { return FRows; }
  int32_t ColCount() const { return FCols; }
  int32_t PictureCellWidth() const { return FPictureCellWidth; }
  // Measures the cells and sizes the list (also done at every window creation).
  void LayoutList();
  // The rectangle of a cell in client coordinates; empty for an invalid index.
  TRect CellRect(int32_t index);
  // The cell under a client point (clamped to the grid); -1 for an empty list.
  int32_t CellAtPos(TPoint p);
  int32_t HotCell() const { return FHotCell; }
  // Moves the hot cell, repainting the old and the new one.
  void SetHotCell(int32_t index);

  // Shows the list as a pop-up: makes its window (layout, position, the hooks) and shows it without
  // taking the focus. The press of a mouse button that is down now does not choose on its release.
  void Popup();
  // Closes a pop-up list (an embedded one stays): off the screen and out of the hooks now, freed
  // when control is back in the loop. purgeMouse drops the pending left-button and move messages.
  void CloseList(bool purgeMouse = true);
  // Whether CloseList ran.
  bool Closed() const { return FClosed; }
  // The current pop-up list (the one the hooks serve); nil when none is open.
  static TCustomLookUpList* CurrentPopup();

  void Loaded() override;

 protected:
  void BeforeDestruction() override;
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void Paint() override;
  void NCCalcSize(TRect& clientInWindow) override;
  void NCPaint(TCanvas& canvas) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseLeave() override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void Dispatch(TMessage& message) override;
  void FontChanged() override;
  void Timer(uintptr_t id) override;
  // The pop-up list's rectangle R: the owner control's on the screen, else the pop-up rectangle.
  TRect OwnerScreenRect() const;
  // Draws cell index in rect (client coordinates) with state (cgs... and the selected bit).
  virtual void DrawCell(TCanvas& canvas, int32_t index, const TRect& rect, uint32_t state);
  // Draws with the lookup instead of the default drawing (TLookUpList) in rect (the cell right of the
  // picture cell); false when the lookup does not draw.
  virtual bool DrawCellBySource(TCanvas& canvas, int32_t index, const TRect& rect, uint32_t state);
  int32_t TextMargin() const { return FTextMargin; }
  int32_t LayoutPictureWidth() const { return FPictureWidth; }
  // Measures with the lookup (TLookUpList); false when the lookup does not measure.
  virtual bool HasLookUpMeasuring() { return false; }
  virtual void LookUpMeasureItem(TCanvas& canvas, int32_t index, int32_t& textWidth, int32_t& itemHeight,
                                 int32_t& pictureWidth);
  // Lookups whose items stand for actions repaint changed cells from a 100 ms timer.
  virtual bool WantsUpdateTimer() { return false; }
  virtual void UpdateTimerTick() {}
  // Recreates the window (and so the layout) when there is one.
  void Rebuild();
  // The text of a cell as the layout measures it and a cell shows it.
  String CellText(int32_t index);
  bool FSlimRows = false;

 private:
  friend struct KvDeclare_TCustomLookUpList;
  friend class TLookUpPopupHooks;
  // Measuring and sizing, by the steps of LayoutList.
  void MeasureCells(int32_t n);
  void ComputeGrid(int32_t n);
  void SizeList(int32_t n);
  void PlacePopup();
  void ChangeHot(int32_t index);
  bool GetAddEditItemProp() const { return const_cast<TCustomLookUpList*>(this)->GetAddEditItem(); }

  TAlignment FAlignment = TAlignment::taLeftJustify;
  TDisplayStyle FDisplayStyle = dsCaptionGlyph;
  int32_t FColumns = 0;
  bool FAutoSizeList = true;
  TLookUpListStyle FStyle = lsDefault;
  TLookUpListBorderStyle FBorderStyle = TLookUpListBorderStyle::bsSingle;
  TBevelEdges FBevelEdges = AllBevelEdges;
  TBevelCut FBevelInner = bvRaised;
  TBevelKind FBevelKind = bkNone;
  TBevelCut FBevelOuter = bvLowered;
  int32_t FPictureWidthProp = 0;
  int32_t FItemHeightProp = 0;
  bool FActive = true;

  bool FEmbedded = false;
  bool FLayingOut = false;
  TRect FPopupRect;
  int32_t FCellWidth = 0;
  int32_t FCellHeight = 0;
  int32_t FPictureWidth = 0;
  int32_t FPictureCellWidth = 0;
  int32_t FTextMargin = 0;
  int32_t FSecondMargin = 0;
  int32_t FPictureMargin = 0;
  int32_t FRows = 0;
  int32_t FCols = 0;
  int32_t FHotCell = -1;
  bool FKeyboardUsed = false;
  bool FSwallowMouseUp = false;
  bool FClosed = false;
  bool FTimerOn = false;
  TComponentRef<TWinControl> FPopupParent{this};
};

}  // namespace kv
