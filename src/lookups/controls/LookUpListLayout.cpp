// The layout of a lookup list: measuring the cells, the grid of rows and columns (for a pop-up list
// from the room on its monitor), the list's size, and the place of a pop-up list on the screen.
#include "lookups/controls/CustomLookUpList.h"

#include "platform/app/Input.h"
#include "platform/app/Monitors.h"
#include "platform/backend/Backend.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "text/markup/MarkupDraw.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// Rounds a/b up for a positive b, and gives a unchanged when b is zero or negative; for example, 7
// cells in 3 rows gives (7+2)/3 = 3 columns.
int32_t CeilDiv(int32_t a, int32_t b) { return b > 0 ? (a + b - 1) / b : a; }

// The first monitor whose area holds p strictly inside (edges excluded), else the first monitor.
const TMonitorInfo& MonitorOf(TPoint p) {
  for (const TMonitorInfo& m : GetMonitors())
    if (p.X > m.Bounds.Left && p.X < m.Bounds.Right && p.Y > m.Bounds.Top && p.Y < m.Bounds.Bottom) return m;
  return GetMonitors().front();
}

// The bounds of a control on the screen (the whole window of a windowed control).
TRect ScreenBoundsOf(const TControl& c) {
  // A parented control's Left and Top are in its parent's client coordinates and are turned into
  // screen ones; without a parent they are taken as screen coordinates already.
  const TPoint topLeft = c.Parent() ? c.Parent()->ClientToScreen({c.Left(), c.Top()}) : TPoint{c.Left(), c.Top()};
  return Rect(topLeft.X, topLeft.Y, topLeft.X + c.Width(), topLeft.Y + c.Height());
}

}  // namespace

TRect TCustomLookUpList::OwnerScreenRect() const {
  // An owner that is a control is measured on the screen; any other owner (or none) falls back to
  // the rectangle given by SetPopupRect.
  if (const auto* owner = dynamic_cast<const TControl*>(Owner())) return ScreenBoundsOf(*owner);
  return FPopupRect;
}

void TCustomLookUpList::LayoutList() {
  // A layout started while one is running returns at once; the guard below clears the flag on
  // every exit, an exception included.
  if (FLayingOut) return;
  FLayingOut = true;
  struct TGuard {
    bool& Flag;
    ~TGuard() { Flag = false; }
  } guard{FLayingOut};
  if (FActive) SetColor(clMenu);
  const int32_t n = CellCount();
  // With no cells the old cell sizes are kept. They must be measured before ComputeGrid, which
  // divides the monitor's room by FCellHeight.
  if (n > 0) MeasureCells(n);
  ComputeGrid(n);
  // Rows follow from the columns: 10 cells in 3 columns give 4 rows; no cells still give 1 row.
  FRows = std::max(1, CeilDiv(n, std::max(1, FCols)));
  SizeList(n);
  // A hot cell beyond the new count would point past the end, so it is dropped.
  if (FHotCell >= n) FHotCell = -1;
}

void TCustomLookUpList::MeasureCells(int32_t n) {
  const TDisplayStyle style = FDisplayStyle;
  const bool glyphs = IsGlyphStyle(style), pictures = IsPictureStyle(style), text = IsTextStyle(style);
  const bool image = glyphs || pictures;
  TCanvas canvas(&CurrentBackend().MeasureDevice());
  canvas.SetFont(Font());

  int32_t pictureWidth = 0, height = 0, textWidth = 0;
  if (glyphs) {
    bool any = false;
    for (int32_t i = 0; i < n; ++i)
      if (const TBitmap* glyph = GetGlyph(i)) {
        any = true;
        pictureWidth = std::max(pictureWidth, glyph->Width());
        height = std::max(height, glyph->Height());
      }
    // Glyph styles with no glyph at all still reserve a 16 by 16 picture.
    if (!any) pictureWidth = height = 16;
  } else if (pictures) {
    if (pictureWidth == 0) pictureWidth = 30;
    height = std::max(height, 30);
  }
  // Explicit picture-width and item-height properties override anything measured so far.
  if (FPictureWidthProp > 0) pictureWidth = FPictureWidthProp;
  if (FItemHeightProp > 0) height = FItemHeightProp;
  if (text) {
    for (int32_t i = 0; i < n; ++i) textWidth = std::max(textWidth, MarkupTextWidth(canvas, CellText(i)));
    // "Wy" has both a tall letter and a descender, so its height covers a full line.
    height = std::max(height, canvas.TextHeight(u"Wy"));
  }

  // A measuring source answers for every cell, starting from what was found so far.
  const bool own = bool(OnMeasureItem);
  const bool byLookUp = !own && HasLookUpMeasuring();
  if (own || byLookUp) {
    // An OnMeasureItem handler takes precedence and starts from the measured values; lookup
    // measuring starts from the raw properties instead, which override the result again
    // afterwards.
    const int32_t startPicture = byLookUp ? FPictureWidthProp : pictureWidth;
    const int32_t startHeight = byLookUp ? FItemHeightProp : height;
    int32_t maxText = 0, maxHeight = 0, maxPicture = 0;
    for (int32_t i = 0; i < n; ++i) {
      int32_t w = textWidth, h = startHeight, p = startPicture;
      if (own)
        OnMeasureItem(this, &canvas, style, i, w, h, p);
      else
        LookUpMeasureItem(canvas, i, w, h, p);
      maxText = std::max(maxText, w);
      maxHeight = std::max(maxHeight, h);
      maxPicture = std::max(maxPicture, p);
    }
    // Each dimension becomes the largest any cell asked for.
    textWidth = maxText, height = maxHeight, pictureWidth = maxPicture;
    if (byLookUp) {
      if (FItemHeightProp > 0) height = FItemHeightProp;
      if (FPictureWidthProp > 0) pictureWidth = FPictureWidthProp;
    }
  }

  int32_t cellWidth = textWidth + (image ? pictureWidth : 0);
  const int32_t fontSize = Font().Size();
  // Margins grow with the font: size 10 gives a text margin of 3 and a second margin of 2, and a
  // 30-pixel height gives a picture margin of 1.
  FTextMargin = fontSize / 5 + 1;
  FSecondMargin = fontSize / 7 + 1;
  FPictureMargin = height / 32 + 1;
  const int32_t m1 = FTextMargin, m2 = FSecondMargin, m3 = FPictureMargin;
  if (IsFlat()) {
    if (image) {
      // Example: flat, text with 16-pixel glyphs, text 60 wide, margins 3, 2 and 1: the cell is
      // 60+16+11 = 87 wide and the picture part 16+2+4 = 22.
      cellWidth += text ? 2 * m3 + m1 + m2 + 4 : 2 * m3 + 4;
      FPictureCellWidth = pictureWidth + 2 * m3 + 4;
    } else {
      cellWidth += m1 + m2 + 1;
      FPictureCellWidth = 0;
    }
    // Slim rows leave out the vertical padding.
    if (!FSlimRows) height += image ? 2 * m3 + 4 : 4;
  } else {
    if (image) {
      cellWidth += text ? 2 * m3 + m1 + m2 - 1 : 2 * m3;
      FPictureCellWidth = pictureWidth + 2 * m3;
    } else {
      cellWidth += m1 + m2 + 1;
      FPictureCellWidth = 0;
    }
    if (!FSlimRows) height += image ? 2 * m3 : 2;
  }
  // Every-item frames need 3 pixels right and below each cell for the separator lines drawn in
  // Paint.
  if (FBorderStyle == TLookUpListBorderStyle::bsEveryItem) cellWidth += 3, height += 3;
  FPictureWidth = pictureWidth;
  // At least 1, so that later divisions by cell width or height never divide by zero.
  FCellWidth = std::max(1, cellWidth);
  FCellHeight = std::max(1, height);
}

void TCustomLookUpList::ComputeGrid(int32_t n) {
  // A fixed column count wins; embedded lists, and lists with no owner width or no cells, get one
  // column.
  if (FColumns != 0) {
    FCols = FColumns;
    return;
  }
  if (Embedded()) {
    FCols = 1;
    return;
  }
  const TRect r = OwnerScreenRect();
  if (r.Width() == 0 || n == 0) {
    FCols = 1;
    return;
  }
  const bool flat = IsFlat(), text = IsTextStyle(FDisplayStyle);
  const int32_t ch = std::max(1, FCellHeight), cw = FCellWidth;
  const TMonitorInfo& monitor = MonitorOf(r.TopLeft());
  // The room is measured from the monitor's edges (its height, for a monitor at the top of the desktop).
  const int32_t below = monitor.Bounds.Bottom - r.Bottom - 4;
  const int32_t above = r.Top - monitor.Bounds.Top - 4;
  // The rows that fit in the room and the columns needed to hold n cells: 300 pixels at 20 each
  // give 15 rows, so 40 cells take 3 columns.
  auto fromRoom = [&](int32_t room) {
    const int32_t rows = std::max(1, room / ch);
    FCols = CeilDiv(n, rows);
    return rows;
  };
  // The same natural width that SizeList computes, for the current FCols.
  auto listWidth = [&] { return flat && text ? FCols * cw + 3 : flat ? FCols * (cw - 1) + 3 : FCols * cw + 5; };
  const int32_t rows = fromRoom(below);
  const int32_t listHeight = rows * ch + (flat ? 4 : 6);
  // A list under the owner that would be wider than tall is rebuilt from the room above when there
  // is more of it, giving more rows and fewer columns.
  if (listHeight < listWidth() && above > below) fromRoom(above);
  // A list still wider than the monitor takes the monitor's whole height for its rows.
  if (listWidth() > monitor.Bounds.Width()) fromRoom(monitor.Bounds.Height() - 4);
}

void TCustomLookUpList::SizeList(int32_t n) {
  const bool flat = IsFlat(), text = IsTextStyle(FDisplayStyle);
  const int32_t cols = std::max(1, FCols);
  // Border allowance added to both sizes: 2 less without a frame, 3 less with every-item frames.
  const int32_t e = FBorderStyle == TLookUpListBorderStyle::bsNone       ? -2
                    : FBorderStyle == TLookUpListBorderStyle::bsEveryItem ? -3
                                                                         : 0;
  // Example without autosize: width 303 and 3 columns give cells (303-3)/3 = 100 wide.
  if (!FAutoSizeList) {
    // The list keeps its size; the cells share its width.
    FCellWidth = (Width() - 3) / cols + (flat && !text ? 1 : 0);
    if (FBorderStyle == TLookUpListBorderStyle::bsEveryItem) FCellWidth += 3;
    return;
  }
  if (n == 0) return;
  if (Embedded()) {
    const int32_t w = flat && !text ? cols * (FCellWidth + 1) + e + 3 : cols * FCellWidth + e + 4;
    SetBounds(Left(), Top(), w, FRows * FCellHeight + e + 4);
    return;
  }
  const TRect r = OwnerScreenRect();
  const int32_t natural = flat && text ? cols * FCellWidth + 3 : flat ? cols * (FCellWidth - 1) + 3 : cols * FCellWidth + 5;
  // A narrower list is widened to the owner: a raised list 200 wide with 2 columns gets cells
  // (200-5)/2 = 97 wide.
  if (r.Width() != 0 && natural < r.Width()) {
    // The columns fill the width of the owner.
    FCellWidth = flat ? (r.Width() - 3) / cols + (text ? 0 : 1) : (r.Width() - 5) / cols;
  }
  int32_t w, h;
  if (flat && text) {
    w = cols * FCellWidth + e + 3, h = FRows * FCellHeight + e + 4;
  } else if (flat) {
    w = cols * (FCellWidth + 1) + e + 2, h = FRows * FCellHeight + e + 4;
  } else {
    w = cols * FCellWidth + e + 5, h = FRows * FCellHeight + e + 6;
  }
  SetBounds(Left(), Top(), w, h);
}

void TCustomLookUpList::PlacePopup() {
  const TRect r = OwnerScreenRect();
  const TRect desktop = DesktopRect();
  const int32_t w = Width(), h = Height();
  // A list narrower than the owner is aligned to the owner's right edge, since r.Left + (r.Width()
  // - w) equals r.Right - w.
  int32_t x = w < r.Width() ? r.Left + (r.Width() - w) : r.Left;
  int32_t y = r.Bottom;
  // A list that would run past the desktop's bottom opens above the owner instead.
  if (y + h > desktop.Height()) y = r.Top - h;
  // When there is no room above either, the list is pinned to the top and moved beside the owner.
  if (y < 0) {
    y = 0;
    x += r.Width();
  }
  const TPoint cursor = GetCursorPos();
  // With the cursor left of the list, the list centres on the cursor but not left of the owner: w
  // 100, cursor 150, owner left 120 gives x = max(120, 100) = 120.
  if (cursor.X < x) x = std::max(r.Left, cursor.X - int32_t(std::lround(w / 2.0)));
  if (x + w > desktop.Width()) x = desktop.Width() - w;
  SetBounds(x, y, w, h);
}

TRect TCustomLookUpList::CellRect(int32_t index) {
  if (index < 0 || index >= CellCount() || FRows <= 0) return {};
  // Cells run down the columns: with 4 rows, cell 6 sits in column 1, row 2. The 1-pixel offset
  // leaves room for the frame.
  const int32_t col = index / FRows, row = index % FRows;
  const int32_t step = IsFlat() && !IsTextStyle(FDisplayStyle) ? FCellWidth + 1 : FCellWidth;
  const int32_t x = col * step + 1, y = row * FCellHeight + 1;
  return Rect(x, y, x + FCellWidth, y + FCellHeight);
}

int32_t TCustomLookUpList::CellAtPos(TPoint p) {
  const int32_t n = CellCount();
  if (n == 0 || FCellWidth <= 0 || FCellHeight <= 0 || FRows <= 0) return -1;
  // Points beyond the grid clamp to the nearest column and row, and a point past the last cell of
  // a short final column answers the last cell.
  const int32_t col = std::clamp((p.X - 1) / FCellWidth, 0, std::max(0, FCols - 1));
  const int32_t row = std::clamp(p.Y / FCellHeight, 0, FRows - 1);
  return std::min(col * FRows + row, n - 1);
}

}  // namespace kv
