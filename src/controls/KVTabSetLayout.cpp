// The tab strip's layout: tab widths by paint style, which tabs are shown from the first shown
// position, whether the arrow buttons are needed, and hit testing.
#include "controls/KVTabSet.h"

#include "platform/backend/Backend.h"
#include "text/markup/MarkupDraw.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {
constexpr int ArrowWidth = 12;
}

int TCustomKVTabSet0::PictureWidthOf(int position, bool secondRule) {
  if (secondRule) return FPictureWidth > 0 ? FPictureWidth : FTabHeight - 6;
  if (FPictureWidth >= 1) return FPictureWidth;
  const TTabObject* tab = FTabs->Tab(position);
  int bitmapWidth = -1;
  if (const TBitmap* b = tab->DrawBitmap()) bitmapWidth = b->Width();
  else if (FImages && tab->DrawImageIndex() >= 0 && tab->DrawImageIndex() < FImages->Count())
    bitmapWidth = FImages->Width();
  if (bitmapWidth < 0) return -1;
  return int(std::lround(double(bitmapWidth) / FNumGlyphs)) + 2;
}

int TCustomKVTabSet0::MeasureTab(int position, TCanvas& canvas) {
  auto caption = [&] { return MarkupTextWidth(canvas, FTabs->TabCaption(position), u"\r\n"); };
  auto hasPicture = [&] {
    const TTabObject* tab = FTabs->Tab(position);
    return tab->DrawBitmap() ||
           (FImages && tab->DrawImageIndex() >= 0 && tab->DrawImageIndex() < FImages->Count());
  };
  switch (FPaintStyle) {
    case psCaption:
      return caption();
    case psGlyph: {
      const int w = PictureWidthOf(position, false);
      return w < 0 ? 10 : w;
    }
    case psCaptionGlyph:
      return caption() + std::max(PictureWidthOf(position, false), 0) + FGlyphHMargin;
    case psPicture:
      return hasPicture() ? PictureWidthOf(position, true) : 10;
    case psCaptionPicture:
      return caption() + (hasPicture() ? PictureWidthOf(position, true) : 0) + FGlyphHMargin;
    case psOwnerDraw: {
      int width = 0;
      FireEvent(OnMeasureTab, this, position, width);
      return width;
    }
  }
  return 0;
}

int TCustomKVTabSet0::WidthOf(int position, TCanvas& canvas) {
  if (!FTabs->Tab(position)->Visible) return 0;
  return std::max(MeasureTab(position, canvas), 0);
}

int TCustomKVTabSet0::RowStart() { return FArrows ? FMargin + ArrowWidth - 1 : FStartMargin + FMargin; }
int TCustomKVTabSet0::RowEnd() { return FArrows ? Width() - ArrowWidth : Width(); }

int TCustomKVTabSet0::NextVisible(int position, int step) const {
  for (int i = position + step; i >= 0 && i < FTabs->Count(); i += step)
    if (FTabs->Tab(i)->Visible) return i;
  return -1;
}

void TCustomKVTabSet0::UpdateLayout(TCanvas* on) {
  TCanvas measure(&CurrentBackend().MeasureDevice());
  TCanvas& canvas = on ? *on : measure;
  canvas.SetFont(Font());
  FMeasuredOn = canvas.Device();
  const int count = FTabs->Count();
  FWidths.assign(size_t(count), 0);
  for (int i = 0; i < count; ++i) FWidths[size_t(i)] = WidthOf(i, canvas);
  const std::vector<int>& widths = FWidths;
  const int step = FStyle == tsStandard ? FMargin : 2 * FMargin;
  auto fits = [&](int first, int start, int end) {
    int x = start;
    for (int i = first; i < count; ++i) {
      if (!FTabs->Tab(i)->Visible) continue;
      if (x + widths[size_t(i)] > end) return false;
      x += widths[size_t(i)] + step;
    }
    return true;
  };
  FArrows = false;
  if (FAutoScroll && !fits(0, RowStart(), RowEnd())) FArrows = true;
  if (!FArrows) FFirstShown = 0;
  FFirstShown = std::clamp(FFirstShown, 0, std::max(count - 1, 0));
  FLayout.clear();
  int x = RowStart();
  const int end = RowEnd();
  for (int i = FFirstShown; i < count && x < end; ++i) {
    if (!FTabs->Tab(i)->Visible) continue;
    FLayout.push_back({i, x, widths[size_t(i)]});
    x += widths[size_t(i)] + step;
  }
  FLayoutValid = true;
}

void TCustomKVTabSet0::EnsureLayout() {
  if (!FLayoutValid) UpdateLayout();
}

bool TCustomKVTabSet0::ArrowsShown() {
  EnsureLayout();
  return FArrows;
}

int TCustomKVTabSet0::VisibleOnScreenTabs() {
  EnsureLayout();
  return int(FLayout.size());
}

bool TCustomKVTabSet0::FitsFrom(int first) {
  EnsureLayout();
  const int step = FStyle == tsStandard ? FMargin : 2 * FMargin;
  int x = RowStart();
  for (int i = std::max(first, 0); i < FTabs->Count() && i < int(FWidths.size()); ++i) {
    if (!FTabs->Tab(i)->Visible) continue;
    if (x + FWidths[size_t(i)] > RowEnd()) return false;
    x += FWidths[size_t(i)] + step;
  }
  return true;
}

void TCustomKVTabSet0::SetFirstShown(int value) {
  if (value == FFirstShown) return;
  FFirstShown = value;
  LayoutChanged();
}

void TCustomKVTabSet0::FitAfterResize() {
  if (!ArrowsShown()) return;
  // Take tabs back in from the start while the row still ends with the last tab shown whole.
  while (true) {
    const int previous = NextVisible(FFirstShown, -1);
    if (previous < 0 || !FitsFrom(previous)) break;
    FFirstShown = previous;
  }
  LayoutChanged();
}

bool TCustomKVTabSet0::ScrollLeft() {
  EnsureLayout();
  const int previous = NextVisible(FFirstShown, -1);
  if (previous < 0) return false;
  SetFirstShown(previous);
  return true;
}

bool TCustomKVTabSet0::ScrollRight() {
  EnsureLayout();
  if (FLayout.empty() || FitsFrom(FFirstShown)) return false;
  const int next = NextVisible(FFirstShown, 1);
  if (next < 0) return false;
  SetFirstShown(next);
  return true;
}

void TCustomKVTabSet0::AfterSelection() {
  if (FSelected < 0) return;
  EnsureLayout();
  if (!FArrows) return;
  if (FSelected < FFirstShown) {
    SetFirstShown(FSelected);
    return;
  }
  // Scroll towards the end until the selected tab is shown whole (or is the first shown).
  for (int guard = FTabs->Count(); guard > 0; --guard) {
    EnsureLayout();
    auto it = std::find_if(FLayout.begin(), FLayout.end(), [&](const TTabPlace& t) { return t.Position == FSelected; });
    if (it != FLayout.end() && (it->Left + it->Width <= RowEnd() || FFirstShown == FSelected)) return;
    const int next = NextVisible(FFirstShown, 1);
    if (next < 0 || next > FSelected) return;
    SetFirstShown(next);
  }
}

TRect TCustomKVTabSet0::TabRect(int position) {
  EnsureLayout();
  for (const TTabPlace& t : FLayout) {
    if (t.Position != position) continue;
    const int pad = FStyle == tsStandard ? 4 : FMargin - 1;
    const int height = position == FSelected ? SelTabHeightNow() : FTabHeight;
    const int h = ClientHeight();
    if (TabsAtBottom()) return TRect{t.Left - pad, 0, t.Left + t.Width + pad, height};
    return TRect{t.Left - pad, h - height, t.Left + t.Width + pad, h};
  }
  return TRect{};
}

TRect TCustomKVTabSet0::LeftArrowRect() const {
  const int h = std::min(FTabHeight, ClientHeight());
  const int top = TabsAtBottom() ? 0 : ClientHeight() - h;
  return TRect{0, top, ArrowWidth, top + h};
}

TRect TCustomKVTabSet0::RightArrowRect() const {
  const TRect l = LeftArrowRect();
  return TRect{Width() - ArrowWidth, l.Top, Width(), l.Bottom};
}

int TCustomKVTabSet0::TabAtPoint(TPoint p) {
  EnsureLayout();
  if (FArrows && (PtInRect(LeftArrowRect(), p) || PtInRect(RightArrowRect(), p))) return -1;
  // The selected tab lies over its neighbours, so it is asked first.
  if (FSelected >= 0 && PtInRect(TabRect(FSelected), p)) return FSelected;
  for (const TTabPlace& t : FLayout)
    if (PtInRect(TabRect(t.Position), p)) return t.Position;
  return -1;
}

}  // namespace kv
