// The list box: a column of items, one of them the item index, drawn by the platform or by the
// program (owner draw, fixed or variable item heights).
//
// Owner draw goes the platform's way: each item is measured (lbOwnerDrawVariable, when it is added
// and again when the window is made anew) and drawn through the reflected CN_MEASUREITEM and
// CN_DRAWITEM messages, whose default handling calls the virtual MeasureItem and DrawItem; those
// fire OnMeasureItem and OnDrawItem, or draw the item's text. A change of the item index made by the
// user sends LBN_SELCHANGE (CN_COMMAND), which fires OnClick; a double click LBN_DBLCLK.
#pragma once

#include "platform/classes/Strings.h"
#include "platform/controls/CustomControl.h"
#include "platform/controls/Form.h"
#include "platform/stdctrls/StdTypes.h"

#include <memory>
#include <vector>

namespace kv {

// List box messages and notifications with the platform's values.
constexpr uint32_t LB_ADDSTRING = 0x0180;
constexpr uint32_t LB_INSERTSTRING = 0x0181;
constexpr uint32_t LB_DELETESTRING = 0x0182;
constexpr uint32_t LB_RESETCONTENT = 0x0184;
constexpr uint32_t LB_SETCURSEL = 0x0186;
constexpr uint32_t LB_GETCURSEL = 0x0188;
constexpr uint32_t LB_GETCOUNT = 0x018B;
constexpr uint32_t LB_GETTOPINDEX = 0x018E;
constexpr uint32_t LB_SETTOPINDEX = 0x0197;
constexpr uint32_t LB_GETITEMRECT = 0x0198;
constexpr uint32_t LB_SETITEMHEIGHT = 0x01A0;
constexpr uint32_t LB_GETITEMHEIGHT = 0x01A1;
constexpr uint32_t LB_ITEMFROMPOINT = 0x01A9;
constexpr uint16_t LBN_SELCHANGE = 1;
constexpr uint16_t LBN_DBLCLK = 2;
constexpr intptr_t LB_ERR = -1;

// What CN_MEASUREITEM carries (LParam points to it).
struct TMeasureItemStruct {
  int ItemId = 0;
  int ItemWidth = 0;
  int ItemHeight = 0;
};

// What CN_DRAWITEM carries (LParam points to it); the canvas is the control's, set up for drawing.
struct TDrawItemStruct {
  int ItemId = -1;
  TOwnerDrawState State;
  TRect Rect;
  TCanvas* Canvas = nullptr;
};

class TCustomListBox : public TCustomControl {
  KV_CLASS(TCustomListBox, TCustomControl)
 public:
  explicit TCustomListBox(TComponent* owner);
  ~TCustomListBox() override;

  TStrings* Items() const { return FItems.get(); }
  void SetItems(const TStrings* value) { FItems->Assign(value); }
  int Count() const { return FItems->Count(); }
  // -1: no item. A value out of range is -1.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int value);
  int TopIndex() const { return FTopIndex; }
  void SetTopIndex(int value);
  TListBoxStyle Style() const { return FStyle; }
  void SetStyle(TListBoxStyle value);
  // The height of every item (lbStandard, lbOwnerDrawFixed) and the default of measured ones.
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int value);
  bool Sorted() const { return FSorted; }
  void SetSorted(bool value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle value);

  // The item's rectangle in client coordinates (empty when the item lies above TopIndex).
  TRect ItemRect(int index) const;
  // The item under a client point; -1 when none (or, with existing false, the nearest one).
  int ItemAtPos(TPoint pos, bool existing) const;
  // The measured height of the item.
  int ItemHeightOf(int index) const;
  // How many times items were measured since the window was made (owner-draw variable).
  int MeasureCount() const { return FMeasureCount; }

  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

  // Draws one item (OnDrawItem when the style is owner draw and a handler is set, else the text).
  virtual void DrawItem(int index, const TRect& rect, TOwnerDrawState state);
  // Measures one item of an lbOwnerDrawVariable box (OnMeasureItem; height starts at ItemHeight).
  virtual void MeasureItem(int index, int& height);

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void Dispatch(TMessage& message) override;
  void Paint() override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void KeyPress(char16_t& key) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;
  void DoEnter() override;
  void DoExit() override;
  void NCCalcSize(TRect& clientInWindow) override;
  void NCPaint(TCanvas& canvas) override;
  void Resize() override;

  // The user moved the item index: LBN_SELCHANGE.
  void UserSelect(int index);
  // How many whole items fit from TopIndex down.
  int VisibleCount() const;
  void MakeVisible(int index);
  void ItemsChanged();
  void RemeasureAll();

 private:
  std::unique_ptr<TStringList> FItems;
  std::vector<int> FHeights;  // measured heights (lbOwnerDrawVariable)
  int FItemIndex = -1;
  int FTopIndex = 0;
  int FItemHeight = 16;
  int FMeasureCount = 0;
  int FSavedItemIndex = -1;
  int FSavedTopIndex = 0;
  TListBoxStyle FStyle = lbStandard;
  bool FSorted = false;
  TBorderStyle FBorderStyle = bsSingle;
};

class TListBox : public TCustomListBox {
  KV_CLASS(TListBox, TCustomListBox)
 public:
  using TCustomListBox::TCustomListBox;
};

// Draws the text of an item the platform's way: filled with the highlight when selected, the focus
// mark when focused. Shared by list and combo boxes.
void DrawListItemText(TCanvas& canvas, const TRect& rect, StringView text, TOwnerDrawState state, TColor back,
                      TColor textColor);

}  // namespace kv
