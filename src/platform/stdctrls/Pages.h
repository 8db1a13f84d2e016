// Controls of several pages, one shown at a time: the notebook (pages without tabs, chosen by
// index or name) and the page control (tab sheets under a row of tabs). Pages are declared inside
// them in a resource; the active page is the only one visible, and fills the room inside.
#pragma once

#include "platform/classes/Events.h"
#include "platform/controls/CustomControl.h"
#include "platform/stdctrls/StdTypes.h"

#include <vector>

namespace kv {

// One page of a notebook; its caption is the page's name.
class TPage : public TCustomControl {
  KV_CLASS(TPage, TCustomControl)
 public:
  explicit TPage(TComponent* owner);

 protected:
  void Paint() override;
};

class TNotebook : public TCustomControl {
  KV_CLASS(TNotebook, TCustomControl)
 public:
  explicit TNotebook(TComponent* owner);

  int PageCount() const { return int(PageList().size()); }
  TPage* Pages(int index) const { return PageList().at(size_t(index)); }
  // The shown page; a value out of range is ignored.
  int PageIndex() const { return FPageIndex; }
  void SetPageIndex(int value);
  // The shown page's caption; setting it shows the page of that caption.
  String ActivePage() const;
  void SetActivePage(const String& value);
  TNotifyEvent OnPageChanged;

  void Loaded() override;
  // Shows page when it is one of the notebook's pages (OnPageChanged follows a change).
  bool ShowChildPage(TControl* page) override;

 protected:
  void AlignControls(TControl* control, TRect& rect) override;
  std::vector<TPage*> PageList() const;
  void ShowPage();

 private:
  int FPageIndex = 0;
};

// One sheet of a page control; its caption is the tab's text.
class TTabSheet : public TCustomControl {
  KV_CLASS(TTabSheet, TCustomControl)
 public:
  explicit TTabSheet(TComponent* owner);
  // Whether the sheet has a tab (a sheet without one cannot be chosen by the user).
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool value);
  // The sheet's position among the page control's sheets (-1 outside one).
  int PageIndex() const;

 protected:
  void Paint() override;

 private:
  bool FTabVisible = true;
};

using TTabChangingEvent = std::function<void(TObject* sender, bool& allowChange)>;

class TPageControl : public TCustomControl {
  KV_CLASS(TPageControl, TCustomControl)
 public:
  explicit TPageControl(TComponent* owner);

  int PageCount() const { return int(SheetList().size()); }
  TTabSheet* Pages(int index) const { return SheetList().at(size_t(index)); }
  TTabSheet* ActivePage() const;
  void SetActivePage(TTabSheet* page);
  int ActivePageIndex() const { return FActiveIndex; }
  void SetActivePageIndex(int value);
  TTabPosition TabPosition() const { return FTabPosition; }
  void SetTabPosition(TTabPosition value);
  // 0: the font's height plus a margin.
  int TabHeight() const { return FTabHeight; }
  void SetTabHeight(int value);
  // The tab rectangles in client coordinates, one per sheet (empty for sheets without a tab).
  TRect TabRect(int index) const;
  // The room the sheets fill.
  TRect DisplayRect() const;
  // The sheet whose tab lies under a client point, -1 when none.
  int IndexOfTabAt(TPoint p) const;
  // Moves to the next (or previous) sheet with a tab, as Ctrl+Tab does.
  void SelectNextPage(bool goForward);

  TNotifyEvent OnChange;
  TTabChangingEvent OnChanging;

  void Loaded() override;
  // Makes page the active sheet when it is one of ours, as setting ActivePage does: the program
  // asks for it, so OnChanging is not consulted and a sheet without a tab can be shown too.
  bool ShowChildPage(TControl* page) override;

 protected:
  // The user chose a sheet: OnChanging may refuse, OnChange follows.
  bool CanChange();
  virtual void Change();
  void AlignControls(TControl* control, TRect& rect) override;
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void Dispatch(TMessage& message) override;
  void DoEnter() override;
  void DoExit() override;
  std::vector<TTabSheet*> SheetList() const;
  int ActualTabHeight() const;
  void ShowSheet();

 private:
  int FActiveIndex = 0;
  TTabPosition FTabPosition = tpTop;
  int FTabHeight = 0;
};

}  // namespace kv
