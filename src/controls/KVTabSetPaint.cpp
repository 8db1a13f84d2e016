// Painting the tab strip: the patterned background, the base line on the side of the page, each
// shown tab in its style with caption (markup) and picture, the arrow buttons and the drop marker.
#include "controls/KVTabSet.h"

#include "platform/stdctrls/ClassicDraw.h"
#include "text/markup/MarkupDraw.h"

#include <algorithm>
#include <array>

namespace kv {

namespace {

// The face colour lightened by 10 on each channel, as the screen can show it.
TColor Lightened(TColor color) {
  // ColorToRGB turns a system colour into its real RGB value first, so that the shifts below act
  // on actual colour channels.
  const TColor rgb = ColorToRGB(color);
  // up(shift) takes the byte at that bit offset, adds 10 and caps the result at 255, then puts it
  // back at the same offset. For example, a channel of 250 becomes 255, not 260, so nothing
  // carries into the next channel.
  auto up = [&](int shift) { return TColor(std::min(int((rgb >> shift) & 0xFF) + 10, 255)) << shift; };
  return GetNearestColor(up(0) | up(8) | up(16));
}

}  // namespace

// clDefault is replaced by the lightened button face. Every other colour is returned unchanged.
// TabLook and PaintBackground both pass their colours through here.
TColor TCustomKVTabSet0::ActualColor(TColor color) const { return color == clDefault ? Lightened(clBtnFace) : color; }

// The unnamed third argument is the hover flag, and this version ignores it. The text turns
// clGrayText when the tab, or the control or one of its parents, is disabled. Underline is always
// off here.
void TCustomKVTabSet0::TabLook(int position, bool selected, bool, TColor& face, TColor& text, bool& underline) {
  face = ActualColor(selected ? FSelectedColor : FUnselectedColor);
  text = FTabs->Tab(position)->Enabled() && IsEnabledInParents() ? Font().Color() : clGrayText;
  underline = false;
}

void TCustomKVTabSet0::PaintBackground(TCanvas& c) {
  // An 8 by 8 pattern of the background colour; dithered, every other pixel is white.
  const TColor back = ColorToRGB(ActualColor(FBackgroundColor));
  // The pattern bitmap is cached and rebuilt only when the resolved colour or the dither flag has
  // changed since it was last built.
  if (!FPattern || FPatternColor != back || FPatternDithered != FDitherBackground) {
    FPattern = std::make_unique<TBitmap>(8, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) FPattern->SetPixel(x, y, FDitherBackground && (x % 2) == (y % 2) ? clWhite : back);
    FPatternColor = back;
    FPatternDithered = FDitherBackground;
  }
  c.Brush().SetBitmap(FPattern.get());
  c.FillRect(ClientRect());
  // The bitmap is taken off the brush again, so later fills on this canvas do not reuse the
  // pattern.
  c.Brush().SetBitmap(nullptr);
}

void TCustomKVTabSet0::PaintBaseLine(TCanvas& c) {
  const int w = Width();
  const bool bottom = TabsAtBottom();
  // The base line lies on the page side of the strip. With tabs at the bottom the page is above,
  // so the line is at row 0. Otherwise it is the last row, ClientHeight() - 1.
  const int y0 = bottom ? 0 : ClientHeight() - 1;
  const int toward = bottom ? 1 : -1;
  auto line = [&](int y, TColor color) {
    c.Pen().SetColor(color);
    c.MoveTo(0, y);
    c.LineTo(w, y);
  };
  line(y0, clBtnShadow);
  // The second line lies one row further into the strip. Standard and enhanced styles draw two
  // lines, and flat draws only the shadow line.
  if (FStyle == tsStandard) line(y0 + toward, clWindowFrame);
  if (FStyle == tsEnhanced) line(y0 + toward, clBlack);
}

void TCustomKVTabSet0::PaintTab(TCanvas& c, int position, const TRect& rect) {
  const bool selected = position == FSelected;
  TColor face = clBtnFace, text = clWindowText;
  bool underline = false;
  // The values set above are only defaults, because TabLook assigns all three outputs.
  TabLook(position, selected, position == FHovered, face, text, underline);
  const bool bottom = TabsAtBottom();
  // Unselected tabs stand off the base line; the selected one covers it and opens into the page.
  const int lines = FStyle == tsFlat ? 1 : 2;
  TRect r = rect;
  if (!selected) {
    if (bottom) r.Top += lines;
    else r.Bottom -= lines;
  }
  // base is the tab's edge row on the base-line side, and far is the opposite edge. With tabs on
  // top, base = r.Bottom - 1, far = r.Top and in = +1.
  const int base = bottom ? r.Top : r.Bottom - 1;
  const int far = bottom ? r.Bottom - 1 : r.Top;
  const int in = bottom ? -1 : 1;  // from the far edge towards the base
  // R is the rightmost pixel inside the rect, because TRect's Right is exclusive.
  const int L = r.Left, R = r.Right - 1;
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Brush().SetColor(face);
  c.Pen().SetColor(FFrameColor);
  switch (FStyle) {
    case tsStandard: {
      // A trapezoid whose sides slant in by 3 pixels towards the far edge.
      const std::array<TPoint, 4> outline{TPoint{L, base}, TPoint{L + 3, far}, TPoint{R - 3, far}, TPoint{R, base}};
      c.Polygon(outline);
      break;
    }
    case tsEnhanced: {
      // Six points cut off each far corner diagonally by 2 pixels.
      const std::array<TPoint, 6> outline{TPoint{L, base},           TPoint{L, far + 2 * in}, TPoint{L + 2, far},
                                          TPoint{R - 2, far},        TPoint{R, far + 2 * in}, TPoint{R, base}};
      c.Polygon(outline);
      // The raised look inside the black frame: light on the left, shadow on the right.
      c.Pen().SetColor(clBtnHighlight);
      c.MoveTo(L + 1, base);
      c.LineTo(L + 1, far + 2 * in);
      c.Pen().SetColor(FShadowColor);
      c.MoveTo(R - 1, base);
      c.LineTo(R - 1, far + 2 * in);
      // The shadow line runs along the inside of the far edge, one row in from the frame.
      c.MoveTo(L + 2, far + in);
      c.LineTo(R - 1, far + in);
      break;
    }
    case tsFlat:
      c.Rectangle(r);
      break;
  }
  if (selected) {
    // Opens the tab into the page: no base line under it.
    c.Pen().SetColor(face);
    // The line runs from L + 1 to R, so the frame's side columns are kept while the base-line rows
    // under the tab take the face colour.
    c.MoveTo(L + 1, base);
    c.LineTo(R, base);
    // Non-flat styles have a second base-line row, one row nearer the far edge (base - in), so
    // that row is covered too.
    if (FStyle != tsFlat) {
      c.MoveTo(L + 1, base - in);
      c.LineTo(R, base - in);
    }
  }
  // min and max make the content rect the same in either orientation. It is inset 3 pixels on the
  // left, 2 on the right, 2 from the upper edge and 1 from the lower edge.
  TRect content{L + 3, std::min(base, far) + 2, R - 2, std::max(base, far) - 1};
  if (FPaintStyle == psOwnerDraw) {
    // An owner-drawn tab gets only this content rect and returns before the built-in picture and
    // caption are drawn.
    FireEvent(OnDrawTab, this, c, content, position, selected);
    return;
  }
  PaintTabContent(c, position, content, text, underline);
}

void TCustomKVTabSet0::PaintTabContent(TCanvas& c, int position, TRect r, TColor text, bool underline) {
  const TTabObject* tab = FTabs->Tab(position);
  const bool enabled = tab->Enabled() && IsEnabledInParents();
  const bool withCaption = FPaintStyle == psCaption || FPaintStyle == psCaptionGlyph || FPaintStyle == psCaptionPicture;
  // Every paint style except psCaption takes a picture. psOwnerDraw never reaches this point,
  // because PaintTab returns before calling it.
  const bool withPicture = FPaintStyle != psCaption;
  if (withPicture) {
    // Picture styles use PictureWidthOf's second rule: FPictureWidth, or FTabHeight - 6. Glyph
    // styles use the bitmap's width divided by FNumGlyphs.
    const bool second = FPaintStyle == psPicture || FPaintStyle == psCaptionPicture;
    int pw = PictureWidthOf(position, second);
    const TBitmap* bitmap = tab->DrawBitmap();
    const int image = tab->DrawImageIndex();
    const bool fromList = !bitmap && FImages && image >= 0 && image < FImages->Count();
    // A tab's bitmap takes precedence over the image list, in the same order as PictureWidthOf and
    // MeasureTab. With no source, or a width of zero or less, no picture is drawn and the caption
    // keeps the full width.
    if (pw > 0 && (bitmap || fromList)) {
      int left = r.Left;
      // Without a caption the picture is centred. For example, content 40 wide with pw 16 puts it
      // 12 pixels in.
      if (!withCaption) left = r.Left + (r.Width() - pw) / 2;
      const TRect place{left, r.Top, left + pw, r.Bottom};
      if (bitmap) {
        if (second) {
          // A bitmap in a picture style is stretched into a square of side min(height, pw) and
          // centred vertically. For example, height 20 and pw 14 give a 14-pixel square that
          // starts 3 rows down.
          const int h = std::min(place.Height(), pw);
          const TRect dest{place.Left, place.Top + (place.Height() - h) / 2, place.Left + pw, place.Top + (place.Height() - h) / 2 + h};
          c.StretchDraw(dest, *bitmap);
        } else {
          DrawGlyphImage(c, TRect{place.Left + 1, place.Top, place.Right, place.Bottom}, *bitmap, enabled);
        }
      } else {
        // An image of the list is drawn on a fuchsia background, which stays transparent.
        TBitmap img;
        FImages->Images().GetBitmap(image, img);
        img.SetTransparentColor(clFuchsia);
        img.SetTransparent(true);
        // The list image is centred both ways in the picture's place, whatever its own size.
        const int top = place.Top + (place.Height() - img.Height()) / 2;
        c.Draw(place.Left + (pw - img.Width()) / 2, top, img);
      }
      // The caption starts after the picture plus FGlyphHMargin, the same sum MeasureTab adds to
      // the caption width.
      r.Left = place.Right + FGlyphHMargin;
    }
  }
  if (!withCaption) return;
  // The font is reset from the control for every tab, so an underline set for one tab does not
  // carry over to the next.
  c.SetFont(Font());
  c.Font().SetColor(text);
  if (underline) {
    TFontStyles style = c.Font().Style();
    style.Include(TFontStyle::fsUnderline);
    c.Font().SetStyle(style);
  }
  // A clear brush keeps the caption from painting a box over the tab face.
  c.Brush().SetStyle(TBrushStyle::bsClear);
  const String caption = FTabs->TabCaption(position);
  const int h = MarkupTextHeight(c, caption);
  // The rect is exactly as tall as the measured markup and is centred vertically in r. DT_CENTER
  // centres the text horizontally.
  TRect t{r.Left, r.Top + (r.Height() - h) / 2, r.Right, r.Top + (r.Height() - h) / 2 + h};
  MarkupDrawText(c, caption, -1, t, DT_CENTER);
}

void TCustomKVTabSet0::PaintArrows(TCanvas& c) {
  // The left arrow is active when a visible tab exists before the first shown one. The right arrow
  // is active when the tabs from the first shown one do not all fit.
  const bool canLeft = NextVisible(FFirstShown, -1) >= 0;
  const bool canRight = !FitsFrom(FFirstShown);
  EnsureLayout();
  auto arrow = [&](const TRect& r, uint32_t dir, bool active, bool held, bool hot) {
    if (FStyle == tsEnhanced) {
      // The enhanced style uses the system scroll frame control. It looks pushed only while held
      // and active.
      uint32_t state = dir | (active ? 0 : DFCS_INACTIVE) | (held && active ? DFCS_PUSHED : 0);
      DrawFrameControl(c, r, DFC_SCROLL, state);
      return;
    }
    c.Brush().SetStyle(TBrushStyle::bsSolid);
    c.Brush().SetColor(hot && active ? ColorToRGB(clWindow) : ColorToRGB(clBtnFace));
    c.FillRect(r);
    c.Brush().SetColor(FShadowColor);
    c.FrameRect(r);
    DrawArrow(c, r, dir, active ? clBtnText : clGrayText);
  };
  // A negative FArrowHeld means the left arrow is held and a positive one means the right arrow,
  // as set by PressArrow.
  arrow(LeftArrowRect(), DFCS_SCROLLLEFT, canLeft, FArrowHeld < 0, FLeftArrowHot);
  arrow(RightArrowRect(), DFCS_SCROLLRIGHT, canRight, FArrowHeld > 0, FRightArrowHot);
}

void TCustomKVTabSet0::PaintDropMarker(TCanvas& c) {
  if (!FDragging || FDropPos < 0) return;
  EnsureLayout();
  int x = -1;
  for (const TTabPlace& t : FLayout)
    if (t.Position >= FDropPos) {
      x = TabRect(t.Position).Left;
      break;
    }
  if (x < 0 && !FLayout.empty()) x = TabRect(FLayout.back().Position).Right;
  if (x < 0) return;
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Brush().SetColor(clBlack);
  // A 2-pixel-wide bar runs over the full height of the strip.
  c.FillRect(TRect{x - 1, 0, x + 1, ClientHeight()});
  const int tip = TabsAtBottom() ? 4 : ClientHeight() - 5;
  const int wide = TabsAtBottom() ? 0 : ClientHeight() - 1;
  // An 8-pixel-wide triangle sits on the page-side edge row, with its tip 4 rows in towards the
  // tabs.
  const std::array<TPoint, 3> head{TPoint{x - 4, wide}, TPoint{x + 4, wide}, TPoint{x, tip}};
  c.Pen().SetColor(clBlack);
  c.Polygon(head);
}

void TCustomKVTabSet0::Paint() {
  TCanvas& c = Canvas();
  // The layout is redone when the widths were measured on another device. UpdateLayout then
  // measures again on this canvas's device.
  if (!FLayoutValid || FMeasuredOn != c.Device()) UpdateLayout(&c);
  PaintBackground(c);
  PaintBaseLine(c);
  // The clip excludes the arrow buttons, so tabs that extend under them cannot paint over them.
  const TRect row{FArrows ? LeftArrowRect().Right : 0, 0, FArrows ? RightArrowRect().Left : Width(), ClientHeight()};
  {
    TClipScope clip(c, row);
    for (const TTabPlace& t : FLayout)
      if (t.Position != FSelected) PaintTab(c, t.Position, TabRect(t.Position));
    if (FSelected >= 0) {
      const TRect r = TabRect(FSelected);
      // TabRect is empty when the selected tab is not among the shown tabs, for example when it is
      // scrolled out, so it is skipped.
      if (!IsRectEmpty(r)) PaintTab(c, FSelected, r);
    }
    PaintDropMarker(c);
  }
  // The arrows are painted last and outside the clip, on top of everything else.
  if (FArrows) PaintArrows(c);
}

}  // namespace kv
