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

int TCustomKVTabSet0::TabWidth(int position, TCanvas* canvas) {
  if (!FTabs->Tab(position)->Visible) return 0;
  if (size_t(position) >= FWidths.size()) FWidths.resize(size_t(FTabs->Count()), -1);
  int& width = FWidths[size_t(position)];
  if (width >= 0) return width;
  if (canvas) {
    width = std::max(MeasureTab(position, *canvas), 0);
  } else {
    TCanvas measure(&CurrentBackend().MeasureDevice());
    measure.SetFont(Font());
    width = std::max(MeasureTab(position, measure), 0);
    // Widths of two devices are mixed now: the next paint measures on its own device again.
    if (FMeasuredOn != measure.Device()) FMeasuredOn = nullptr;
  }
  return width;
}

int TCustomKVTabSet0::RowStart() { return FArrows ? FMargin + ArrowWidth - 1 : FStartMargin + FMargin; }
int TCustomKVTabSet0::RowEnd() { return FArrows ? Width() - ArrowWidth : Width(); }

int TCustomKVTabSet0::NextVisible(int position, int step) const {
  for (int i = position + step; i >= 0 && i < FTabs->Count(); i += step)
    if (FTabs->Tab(i)->Visible) return i;
  return -1;
}

// Only the tabs the row reaches are measured: whether all fit stops at the first that does not,
// and the shown tabs end at the row's end, so the cost follows the strip's width, not the count.
void TCustomKVTabSet0::UpdateLayout(TCanvas* on) {
  TCanvas measure(&CurrentBackend().MeasureDevice());
  TCanvas* canvas = on ? on : &measure;
  const int count = FTabs->Count();
  if (!FWidthsValid || int(FWidths.size()) != count || (on && on->Device() != FMeasuredOn)) {
    FWidths.assign(size_t(count), -1);
    FWidthsValid = true;
    FMeasuredOn = canvas->Device();
  } else if (!on && FMeasuredOn != measure.Device()) {
    canvas = nullptr;  // the widths of the last paint's device are kept; TabWidth notes a mix
  }
  if (canvas) canvas->SetFont(Font());
  const int step = FStyle == tsStandard ? FMargin : 2 * FMargin;
  auto fits = [&](int first, int start, int end) {
    int x = start;
    for (int i = first; i < count; ++i) {
      if (!FTabs->Tab(i)->Visible) continue;
      const int w = TabWidth(i, canvas);
      if (x + w > end) return false;
      x += w + step;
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
    const int w = TabWidth(i, canvas);
    FLayout.push_back({i, x, w});
    x += w + step;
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
  const int end = RowEnd();
  int x = RowStart();
  for (int i = std::max(first, 0); i < FTabs->Count(); ++i) {
    if (!FTabs->Tab(i)->Visible) continue;
    if (x > end) return false;  // no width can bring this tab back into the row
    const int w = TabWidth(i);
    if (x + w > end) return false;
    x += w + step;
  }
  return true;
}

void TCustomKVTabSet0::SetFirstShown(int value) {
  if (value == FFirstShown) return;
  FFirstShown = value;
  ShownChanged();
}

void TCustomKVTabSet0::FitAfterResize() {
  if (!ArrowsShown()) return;
  // Take tabs back in from the start while the row still ends with the last tab shown whole.
  while (true) {
    const int previous = NextVisible(FFirstShown, -1);
    if (previous < 0 || !FitsFrom(previous)) break;
    FFirstShown = previous;
  }
  ShownChanged();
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
  // Towards the end: the earliest first shown tab (not before the present one) from which the
  // selected tab is shown whole, found by walking back from it; the selected tab itself when even
  // it alone does not fit.
  const int step = FStyle == tsStandard ? FMargin : 2 * FMargin;
  const int room = RowEnd() - RowStart();
  int used = TabWidth(FSelected), first = FSelected;
  for (int p = NextVisible(FSelected, -1); p >= FFirstShown; p = NextVisible(p, -1)) {
    const int w = TabWidth(p);
    if (used + step + w > room) break;
    used += step + w;
    first = p;
  }
  SetFirstShown(first);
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
