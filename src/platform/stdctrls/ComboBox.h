// The combo box: an edit (or, for csDropDownList, a fixed field) with a button that drops a list of
// items down in a pop-up window DropDownCount rows high. It edits like TCustomEdit; choosing an item
// puts its text into the field.
//
// Notifications go the platform's way, through CN_COMMAND: CBN_SELCHANGE when the user changes the
// item index (OnClick, then OnSelect, or OnChange when no OnSelect is set), CBN_DROPDOWN before the
// list opens (OnDropDown), CBN_CLOSEUP after it closed (OnCloseUp). Owner-drawn styles measure and
// draw items through CN_MEASUREITEM and CN_DRAWITEM as the list box does; the field of a
// csOwnerDrawFixed/Variable box is item ItemIndex drawn with odComboBoxEdit.
#pragma once

#include "platform/classes/Strings.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/ListBox.h"

#include <memory>
#include <vector>

namespace kv {

constexpr uint32_t CB_GETEDITSEL = 0x0140;
constexpr uint32_t CB_ADDSTRING = 0x0143;
constexpr uint32_t CB_DELETESTRING = 0x0144;
constexpr uint32_t CB_GETCOUNT = 0x0146;
constexpr uint32_t CB_GETCURSEL = 0x0147;
constexpr uint32_t CB_RESETCONTENT = 0x014B;
constexpr uint32_t CB_SETCURSEL = 0x014E;
constexpr uint32_t CB_SHOWDROPDOWN = 0x014F;
constexpr uint32_t CB_SETITEMHEIGHT = 0x0153;
constexpr uint32_t CB_GETITEMHEIGHT = 0x0154;
constexpr uint32_t CB_GETDROPPEDSTATE = 0x0157;
constexpr uint16_t CBN_SELCHANGE = 1;
constexpr uint16_t CBN_DBLCLK = 2;
constexpr uint16_t CBN_EDITCHANGE = 5;
constexpr uint16_t CBN_DROPDOWN = 7;
constexpr uint16_t CBN_CLOSEUP = 8;

class TCustomComboBox;

// The drop-down list: a pop-up window that draws the combo box's items through the combo box.
class TComboListWindow : public TCustomControl {
 public:
  explicit TComboListWindow(TCustomComboBox* combo);
  // The item under the mouse (the one drawn selected).
  int HotIndex() const { return FHotIndex; }
  void SetHotIndex(int value);
  int TopIndex() const { return FTopIndex; }
  void SetTopIndex(int value);
  int ItemAtPos(TPoint p) const;
  TRect ItemRect(int index) const;

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint() override;
  void NCCalcSize(TRect& clientInWindow) override;
  void NCPaint(TCanvas& canvas) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;
  // WM_CANCELMODE (a press outside the list) rolls the combo box up.
  void Dispatch(TMessage& message) override;

 private:
  TCustomComboBox* FCombo;
  int FHotIndex = -1;
  int FTopIndex = 0;
};

class TCustomComboBox : public TCustomEdit {
  KV_CLASS(TCustomComboBox, TCustomEdit)
 public:
  explicit TCustomComboBox(TComponent* owner);
  ~TCustomComboBox() override;

  TStrings* Items() const { return FItems.get(); }
  void SetItems(const TStrings* value) { FItems->Assign(value); }
  int ItemIndex() const { return FItemIndex; }
  // Sets the index and the field's text (no notification: the program chose it).
  void SetItemIndex(int value);
  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle value);
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int value);
  int ItemHeightOf(int index) const;
  int DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int value) { FDropDownCount = std::max(value, 1); }
  bool Sorted() const { return FSorted; }
  void SetSorted(bool value);
  bool DroppedDown() const { return FDroppedDown; }
  void SetDroppedDown(bool value);
  // The pop-up list (made when first dropped down).
  TComboListWindow* ListWindow() const { return FList.get(); }
  int MeasureCount() const { return FMeasureCount; }

  // Called by the list window: the user chose item index (closing the list).
  void ChooseFromList(int index);
  // Draws one item on the canvas of whoever paints (the list window or the field).
  virtual void DrawItem(int index, const TRect& rect, TOwnerDrawState state);
  virtual void MeasureItem(int index, int& height);
  // Paints item index through CN_DRAWITEM on canvas.
  void PaintItem(TCanvas& canvas, int index, const TRect& rect, TOwnerDrawState state);

  TNotifyEvent OnSelect;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;
  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void Dispatch(TMessage& message) override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void KeyPress(char16_t& key) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void DoExit() override;
  void Paint() override;
  // OnChange, except while the program puts an item's text in the field.
  void Change() override;
  // CBN_SELCHANGE: OnClick, then Select.
  virtual void Select();
  virtual void DropDown();
  virtual void CloseUp();
  // The user moved the index (keys, list): text, notification.
  void UserSelect(int index);
  TRect ButtonRect() const;
  bool Editable() const { return FStyle == csDropDown || FStyle == csSimple; }
  void RemeasureAll();

 private:
  std::unique_ptr<TStringList> FItems;
  std::unique_ptr<TComboListWindow> FList;
  std::vector<int> FHeights;
  TComboBoxStyle FStyle = csDropDown;
  int FItemIndex = -1;
  int FSavedItemIndex = -1;
  int FItemHeight = 16;
  int FDropDownCount = 8;
  int FMeasureCount = 0;
  bool FSorted = false;
  bool FDroppedDown = false;
  bool FQuiet = false;  // the program sets the text: no OnChange
};

class TComboBox : public TCustomComboBox {
  KV_CLASS(TComboBox, TCustomComboBox)
 public:
  using TCustomComboBox::TCustomComboBox;
};

}  // namespace kv
