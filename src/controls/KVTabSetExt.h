// The extended tab strip: tabs at the top or the bottom, a taller selected tab, and the hovered
// ("hot") tab drawn in its own colours; TKVTabSetExt publishes it for resources.
#pragma once

#include "controls/KVTabSet.h"

namespace kv {

class TCustomKVTabSetExt : public TCustomKVTabSet0 {
  KV_CLASS(TCustomKVTabSetExt, TCustomKVTabSet0)
 public:
  using TCustomKVTabSet0::TCustomKVTabSet0;

  bool HotUnderline() const { return FHotUnderline; }
  void SetHotUnderline(bool value);
  TColor HotUnselectedColor() const { return FHotUnselectedColor; }
  void SetHotUnselectedColor(TColor value);
  TColor HotSelectedColor() const { return FHotSelectedColor; }
  void SetHotSelectedColor(TColor value);
  TColor HotTextColor() const { return FHotTextColor; }
  void SetHotTextColor(TColor value);
  // tpBottom: the strip hangs below a page, its tabs open downwards.
  TKVTabPosition TabPosition() const { return FTabPosition; }
  void SetTabPosition(TKVTabPosition value);
  // The selected tab's height: TabHeight while 0 (the value set equal to TabHeight is kept as 0).
  int SelTabHeight() const { return FSelTabHeight > 0 ? FSelTabHeight : TabHeight(); }
  void SetSelTabHeight(int value);
  // The value as kept and stored (0: the same as TabHeight).
  int StoredSelTabHeight() const { return FSelTabHeight; }

 protected:
  bool TabsAtBottom() const override { return FTabPosition == tpBottom; }
  int SelTabHeightNow() const override { return SelTabHeight(); }
  void TabLook(int position, bool selected, bool hot, TColor& face, TColor& text, bool& underline) override;
  bool HotLookDiffers() const override;

 private:
  bool FHotUnderline = false;
  TColor FHotUnselectedColor = clWindow;
  TColor FHotSelectedColor = clBtnFace;
  TColor FHotTextColor = clWindowText;
  TKVTabPosition FTabPosition = tpBottom;
  int FSelTabHeight = 0;
};

// The tab strip as forms declare it.
class TKVTabSetExt : public TCustomKVTabSetExt {
  KV_CLASS(TKVTabSetExt, TCustomKVTabSetExt)
 public:
  using TCustomKVTabSetExt::TCustomKVTabSetExt;
};

}  // namespace kv
