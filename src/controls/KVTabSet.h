// The framework's tab strip. Every tab carries a TTabObject whose Id survives reordering, so the
// selection is reported by Id and a linked notebook keeps showing the right page after the user
// moved tabs. Captions are drawn in markup; the strip scrolls with arrow buttons that repeat while
// held; the hovered tab is highlighted and shows its own hint; with AllowCustomizing the user drags
// tabs to a new place or off the strip to delete them (with confirmation).
#pragma once

#include "controls/Tabs.h"
#include "platform/actions/CustomImageList.h"
#include "platform/classes/EnumInfo.h"
#include "platform/controls/CustomControl.h"
#include "platform/stdctrls/StdTypes.h"

#include <functional>
#include <memory>
#include <vector>

namespace kv {

KV_ENUM(TTabStyle, tsStandard, tsEnhanced, tsFlat)
KV_ENUM(TPaintStyle, psCaption, psGlyph, psCaptionGlyph, psPicture, psCaptionPicture, psOwnerDraw)
// The side of the page the tabs hang from: the platform's own tpTop and tpBottom.
using TKVTabPosition = TTabPosition;

using TMeasureTabEvent = std::function<void(TObject* sender, int index, int& tabWidth)>;
using TDrawTabEvent = std::function<void(TObject* sender, TCanvas& tabCanvas, TRect r, int index, bool selected)>;
using TBeforeChangeTabEvent = std::function<void(TObject* sender, int oryginalNewTab, bool& allowChange)>;
using TChangeTabEvent = std::function<void(TObject* sender, int oryginalNewTab)>;
using TTabEvent = std::function<void(TObject* sender, int index)>;
using TGetNewTabObjectEvent = std::function<void(TObject* sender, int index, TTabObject*& aTabObject)>;
using TInsertTabEvent = std::function<void(TObject* sender, int index, bool& allowInsert, String& tabCaption)>;
using TDeleteTabEvent = std::function<void(TObject* sender, int index, bool& allowDelete, bool& showDefaultMsg)>;
using TMoveTabEvent = std::function<void(TObject* sender, int curIndex, int newIndex, bool& allowMove)>;

// The strip itself: tabs, selection, layout, painting, scrolling, hover and customising.
class TCustomKVTabSet0 : public TCustomControl {
  KV_CLASS(TCustomKVTabSet0, TCustomControl)
 public:
  explicit TCustomKVTabSet0(TComponent* owner);
  ~TCustomKVTabSet0() override;

  TTabs* Tabs() const { return FTabs.get(); }
  // Copies the strings; then the first tab is selected when there is one.
  void SetTabs(TTabs* value);

  // The Id of the selected tab (its position when the Id is negative); -1 when none.
  int TabIndex() const;
  // Selects the tab with that Id (the position value when no tab has it); -1 selects no tab.
  void SetTabIndex(int value);
  // The selected position, -1 when none.
  int SelectedPos() const { return FSelected; }
  // The selection procedure: picks the nearest enabled visible tab, asks OnBeforeChange, fires
  // OnChange, shows the linked notebook's page and Click. Errors of the handlers are absorbed.
  void SelectTab(int position);
  // Whether the last selection came from the selection procedure (cleared at its start).
  bool ChangedByUser() const { return FChangedByUser; }

  int StartMargin() const { return FStartMargin; }
  void SetStartMargin(int value);
  // At least 1; always 9 with tsStandard, at least 4 with tsEnhanced.
  int Margin() const { return FMargin; }
  void SetMargin(int value);
  TColor SelectedColor() const { return FSelectedColor; }
  void SetSelectedColor(TColor value);
  TColor UnselectedColor() const { return FUnselectedColor; }
  void SetUnselectedColor(TColor value);
  TColor BackgroundColor() const { return FBackgroundColor; }
  void SetBackgroundColor(TColor value);
  bool DitherBackground() const { return FDitherBackground; }
  void SetDitherBackground(bool value);
  bool AutoScroll() const { return FAutoScroll; }
  void SetAutoScroll(bool value);
  TTabStyle Style() const { return FStyle; }
  void SetStyle(TTabStyle value);
  TPaintStyle PaintStyle() const { return FPaintStyle; }
  void SetPaintStyle(TPaintStyle value);
  int TabHeight() const { return FTabHeight; }
  void SetTabHeight(int value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* value);
  // Images side by side in a glyph bitmap (at least 1).
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int value);
  int GlyphHMargin() const { return FGlyphHMargin; }
  void SetGlyphHMargin(int value);
  // Kept for the application; the strip itself does not use it.
  TComponent* PicturesCat() const { return FPicturesCat; }
  void SetPicturesCat(TComponent* value);
  int PictureWidth() const { return FPictureWidth; }
  void SetPictureWidth(int value);
  bool AllowCustomizing() const { return FAllowCustomizing; }
  void SetAllowCustomizing(bool value) { FAllowCustomizing = value; }
  // Published for applications; the strip never reads it.
  bool AllowCustomizingOnCustomizing() const { return FAllowCustomizingOnCustomizing; }
  void SetAllowCustomizingOnCustomizing(bool value) { FAllowCustomizingOnCustomizing = value; }
  // A notebook here shows the page whose index is the selected tab's Id.
  TControl* LinkedControl() const { return FLinkedControl; }
  void SetLinkedControl(TControl* value);
  // How many tabs the strip shows now (wholly or cut off at the end).
  int VisibleOnScreenTabs();

  // Layout: the shown tabs, from the first shown position.
  int FirstShownPos() const { return FFirstShown; }
  // Whether the arrow buttons are shown (AutoScroll and not every visible tab fits).
  bool ArrowsShown();
  // The tab under a client point (its position), -1 when none.
  virtual int TabAtPoint(TPoint p);
  // The rectangle of a shown tab in client coordinates; empty when the tab is not shown.
  virtual TRect TabRect(int position);
  TRect LeftArrowRect() const;
  TRect RightArrowRect() const;
  // One visible tab towards the start or the end; false when there was none.
  virtual bool ScrollLeft();
  virtual bool ScrollRight();
  // The tab under the mouse, -1 when none.
  int HoveredPos() const { return FHovered; }
  // Where a drag would drop now (-1: nowhere, Count: after the last tab) and whether one is on.
  bool Dragging() const { return FDragging; }
  int DropPos() const { return FDropPos; }

  // The user operations: move a tab (OnMoveTab may veto) and delete one (OnDeleteTab, the
  // predefined refusal and the confirmation). Answer whether the tab moved or went.
  bool MoveTabByUser(int curPos, int newPos);
  bool DeleteTabByUser(int position);

  TMeasureTabEvent OnMeasureTab;
  TDrawTabEvent OnDrawTab;
  TBeforeChangeTabEvent OnBeforeChange;
  TChangeTabEvent OnChange;
  TTabEvent OnEditTab;
  TInsertTabEvent OnInsertTab;
  TDeleteTabEvent OnDeleteTab;
  TMoveTabEvent OnMoveTab;
  TGetNewTabObjectEvent OnGetNewTabObject;

  void Loaded() override;
  void SetBounds(int left, int top, int width, int height) override;

  // What the tab list tells its tab set.
  void TabsChanged();
  void TabInserted(int position);
  void TabDeleted(int position, bool wasSelected, bool moving);

 protected:
  // Colours and look that the extended strip adds; the base answers the plain ones.
  virtual bool TabsAtBottom() const { return false; }
  virtual int SelTabHeightNow() const { return FTabHeight; }
  // Face and text colour and underline of a tab; hot is the hovered tab.
  virtual void TabLook(int position, bool selected, bool hot, TColor& face, TColor& text, bool& underline);
  // Whether hovering changes the look (a repaint is needed when the hot tab changes).
  virtual bool HotLookDiffers() const { return false; }
  // Moves the scroll position so that the selected tab is shown.
  virtual void AfterSelection();
  // The width of a visible tab by PaintStyle (OnMeasureTab for psOwnerDraw).
  virtual int MeasureTab(int position, TCanvas& canvas);
  // The selected tab changed to the tab with this Id (for descendants).
  virtual void TabChanged(int id) { (void)id; }

  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseLeave() override;
  void Timer(uintptr_t id) override;
  void Dispatch(TMessage& message) override;
  void HintShow(TMessage& message) override;
  void FontChanged() override;
  void EnabledChanged() override;

  // Drops the cached layout with every tab's width and repaints.
  void LayoutChanged();
  // Drops only which tabs are shown where (the widths stay: scrolling measures nothing again).
  void ShownChanged();
  TColor FrameColor() const { return FFrameColor; }
  TColor ShadowColor() const { return FShadowColor; }
  bool LeftArrowHot() const { return FLeftArrowHot; }
  bool RightArrowHot() const { return FRightArrowHot; }

 private:
  struct TTabPlace {
    int Position;
    int Left;
    int Width;
  };
  // Measures on canvas (the measuring device when none): the paint pass lays the strip out again
  // when it draws on another device than the layout was measured on.
  void UpdateLayout(TCanvas* canvas = nullptr);
  void EnsureLayout();
  int RowStart();
  int RowEnd();
  // The width of a tab, measured once and kept while only the scroll position changes; 0 while
  // hidden. Without a canvas a missing width is measured on the measuring device.
  int TabWidth(int position, TCanvas* canvas = nullptr);
  int PictureWidthOf(int position, bool secondRule);
  // Whether every visible tab from position first on fits the row.
  bool FitsFrom(int first);
  int NextVisible(int position, int step) const;
  void SetFirstShown(int value);
  void FitAfterResize();
  void ShowLinkedPage(int id);
  void PaintBackground(TCanvas& c);
  void PaintBaseLine(TCanvas& c);
  void PaintTab(TCanvas& c, int position, const TRect& r);
  void PaintTabContent(TCanvas& c, int position, TRect r, TColor text, bool underline);
  void PaintArrows(TCanvas& c);
  void PaintDropMarker(TCanvas& c);
  void SetHovered(int position);
  void PressArrow(bool left);
  void StopArrowRepeat();
  void DragMove(int x, int y);
  void EndDrag(int x, int y);
  int DropPosAt(int x, int y);
  TColor ActualColor(TColor color) const;

  std::unique_ptr<TTabs> FTabs;
  int FStartMargin = 8;
  int FMargin = 5;
  int FSelected = -1;
  int FFirstShown = 0;
  TColor FSelectedColor = clBtnFace;
  TColor FUnselectedColor = cl3DLight;
  TColor FBackgroundColor = clBtnFace;
  bool FDitherBackground = true;
  bool FAutoScroll = true;
  TTabStyle FStyle = tsEnhanced;
  TPaintStyle FPaintStyle = psCaption;
  TComponentRef<TCustomImageList> FImages{this};
  int FNumGlyphs = 1;
  int FGlyphHMargin = 0;
  bool FAllowCustomizing = false;
  bool FAllowCustomizingOnCustomizing = false;
  TComponentRef<TControl> FLinkedControl{this};
  int FTabHeight = 20;
  int FHovered = -1;
  TComponentRef<TComponent> FPicturesCat{this};
  int FPictureWidth = 0;
  TColor FFrameColor = clWindowFrame;
  TColor FShadowColor = clBtnShadow;
  String FOwnHint;
  bool FOwnHintSaved = false;
  bool FChangedByUser = false;
  // The 8 by 8 background pattern, made again only when the colour or the dithering it was made
  // for changed.
  std::unique_ptr<TBitmap> FPattern;
  TColor FPatternColor = clNone;
  bool FPatternDithered = false;
  // Layout cache: the shown tabs, valid while FLayoutValid.
  std::vector<TTabPlace> FLayout;
  bool FLayoutValid = false;
  // Width cache: every tab's width by position, -1 until measured (only the tabs the layout
  // reaches are), measured on FMeasuredOn (nullptr after a width from another device was added).
  std::vector<int> FWidths;
  bool FWidthsValid = false;
  const void* FMeasuredOn = nullptr;
  bool FArrows = false;
  // Arrow buttons: which one is held and repeating, and which is under the mouse.
  int FArrowHeld = 0;  // -1 left, 1 right, 0 none
  bool FLeftArrowHot = false;
  bool FRightArrowHot = false;
  // Customising by drag.
  int FDragSource = -1;
  bool FDragging = false;
  int FDropPos = -1;
  uint64_t FLastDragScroll = 0;
  bool FDragScrolled = false;
};

}  // namespace kv
