// Painting the choice controls on the Cairo image device, each beside Cairo and Pango drawing the
// same primitives straight.
//
// Tab set: a TKVTabSetExt of n tabs (captions "Page n", a few in bold markup) whose first shown tab
// moves one step each pass (right to the end, then back left), painted whole each pass: background
// pattern, base lines, the shown tabs with their captions and the arrow buttons. Only the shown
// tabs should cost anything, so the time should not grow with n. The peer has every caption's
// width measured beforehand and, each pass, fills the background, draws the base lines, the
// outline, bevel lines and caption of each tab that fits the row, and the two raised arrow buttons.
//
// Check box group: a TKVCheckBoxGroup of 64 items in four columns, half of them checked, painted
// whole each pass (frame, caption, every member through the shared off-screen bitmap). The peer
// draws the same frame and caption and, for each item, fills its place, paints the strip's cell
// (an image surface made once) and shows its caption through one reused Pango layout.
#include "BenchRatios.h"
#include "controls/CheckBoxStrip.h"
#include "controls/KVCheckBoxGroup.h"
#include "controls/KVTabSetExt.h"
#include "platform/controls/Form.h"
#include "platform/device/CairoDevice.h"
#include "platform/graphics/Canvas.h"
#include "text/plain/MarkupPlain.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kv {
namespace {

// Tab set ------------------------------------------------------------------------------------------

constexpr int kStripWidth = 640, kStripHeight = 26, kTabHeight = 20;

String TabText(int i) {
  const String n = Utf8ToString(std::to_string(i));
  return i % 10 == 3 ? u"!BPage!b " + n : u"Page " + n;
}

struct TTabSetup {
  TForm Form{nullptr};
  TKVTabSetExt* Tabs;
  explicit TTabSetup(int n) {
    Form.SetBounds(0, 0, kStripWidth + 20, kStripHeight + 20);
    Tabs = new TKVTabSetExt(&Form);
    Tabs->SetParent(&Form);
    Tabs->SetBounds(0, 0, kStripWidth, kStripHeight);
    Tabs->Font().SetName(u"Tahoma");
    Tabs->Font().SetSize(9);
    Tabs->SetTabPosition(tpTop);
    Tabs->Tabs()->BeginUpdate();
    for (int i = 0; i < n; ++i) Tabs->Tabs()->Add(TabText(i));
    Tabs->Tabs()->EndUpdate();
    Tabs->SetTabIndex(0);
  }
};

// One step of the first shown tab: towards the end until it cannot go on, then back to the start.
struct TPingPong {
  bool Right = true;
  template <class Fwd, class Back>
  void Step(Fwd fwd, Back back) {
    if (Right ? fwd() : back()) return;
    Right = !Right;
    if (Right) fwd();
    else back();
  }
};

void BM_TabSetPaint_Ours(benchmark::State& state) {
  const int n = int(state.range(0));
  TTabSetup setup(n);
  TCairoDevice device(kStripWidth, kStripHeight);
  TCanvas canvas(&device);
  TPingPong scroll;
  int shown = 0;
  for (auto _ : state) {
    scroll.Step([&] { return setup.Tabs->ScrollRight(); }, [&] { return setup.Tabs->ScrollLeft(); });
    setup.Tabs->PaintWindowTree(canvas, {0, 0, kStripWidth, kStripHeight});
    device.Sync();
    shown += setup.Tabs->VisibleOnScreenTabs();
  }
  state.counters["tabs_shown"] = benchmark::Counter(double(shown), benchmark::Counter::kAvgIterations);
}

// The peer's strip: the captions in UTF-8 with their widths, measured once.
struct TPeerStrip {
  cairo_surface_t* Surface;
  cairo_t* Cr;
  PangoLayout* Layout;
  PangoFontDescription* Font;
  cairo_pattern_t* Background;
  std::vector<std::string> Texts;
  std::vector<int> Widths;
  int Height = 0;

  explicit TPeerStrip(int n) {
    Surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kStripWidth, kStripHeight);
    Cr = cairo_create(Surface);
    cairo_set_antialias(Cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(Cr, 1);
    Layout = pango_cairo_create_layout(Cr);
    Font = pango_font_description_new();
    pango_font_description_set_family(Font, "Tahoma");
    pango_font_description_set_absolute_size(Font, 12 * PANGO_SCALE);
    pango_layout_set_font_description(Layout, Font);
    for (int i = 0; i < n; ++i) {
      Texts.push_back(StringToUtf8(MarkupToPlainText(TabText(i), false)));
      pango_layout_set_text(Layout, Texts.back().data(), int(Texts.back().size()));
      int w = 0;
      pango_layout_get_pixel_size(Layout, &w, &Height);
      Widths.push_back(w);
    }
    // The dithered 8 by 8 background, made once and repeated.
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
    cairo_surface_flush(tile);
    auto* data = cairo_image_surface_get_data(tile);
    const int stride = cairo_image_surface_get_stride(tile);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        reinterpret_cast<uint32_t*>(data + y * stride)[x] = (x % 2) == (y % 2) ? 0xFFFFFF : 0xF0F0F0;
    cairo_surface_mark_dirty(tile);
    Background = cairo_pattern_create_for_surface(tile);
    cairo_pattern_set_extend(Background, CAIRO_EXTEND_REPEAT);
    cairo_surface_destroy(tile);
  }
  ~TPeerStrip() {
    cairo_pattern_destroy(Background);
    pango_font_description_free(Font);
    g_object_unref(Layout);
    cairo_destroy(Cr);
    cairo_surface_destroy(Surface);
  }

  void Line(double x0, double y0, double x1, double y1, double r, double g, double b) {
    cairo_set_source_rgb(Cr, r, g, b);
    cairo_move_to(Cr, x0 + 0.5, y0 + 0.5);
    cairo_line_to(Cr, x1 + 0.5, y1 + 0.5);
    cairo_stroke(Cr);
  }

  // An L of two edges: top and left in one colour, or bottom and right.
  void Corner(double l, double t, double r, double b, bool topLeft, double g) {
    cairo_set_source_rgb(Cr, g, g, g);
    if (topLeft) {
      cairo_move_to(Cr, l + 0.5, b - 0.5);
      cairo_line_to(Cr, l + 0.5, t + 0.5);
      cairo_line_to(Cr, r - 0.5, t + 0.5);
    } else {
      cairo_move_to(Cr, l + 0.5, b - 0.5);
      cairo_line_to(Cr, r - 0.5, b - 0.5);
      cairo_line_to(Cr, r - 0.5, t + 0.5);
    }
    cairo_stroke(Cr);
  }

  // A raised 3-D button (two rings of edges) with its arrow, as the enhanced style draws it.
  void Arrow(int left, bool pointsLeft) {
    const int top = kStripHeight - kTabHeight;
    cairo_set_source_rgb(Cr, 0.94, 0.94, 0.94);
    cairo_rectangle(Cr, left, top, 12, kTabHeight);
    cairo_fill(Cr);
    Corner(left, top, left + 12, kStripHeight, true, 0.89);
    Corner(left, top, left + 12, kStripHeight, false, 0.41);
    Corner(left + 1, top + 1, left + 11, kStripHeight - 1, true, 1);
    Corner(left + 1, top + 1, left + 11, kStripHeight - 1, false, 0.63);
    const double mid = top + kTabHeight / 2.0, tip = pointsLeft ? left + 3 : left + 9, base = pointsLeft ? left + 8 : left + 4;
    cairo_set_source_rgb(Cr, 0, 0, 0);
    cairo_move_to(Cr, base, mid - 4);
    cairo_line_to(Cr, tip, mid);
    cairo_line_to(Cr, base, mid + 4);
    cairo_close_path(Cr);
    cairo_fill(Cr);
  }

  // Paints the strip from tab first on; answers the number of tabs drawn.
  int Paint(int first, int selected) {
    cairo_set_source(Cr, Background);
    cairo_paint(Cr);
    const int base = kStripHeight - 1;
    Line(0, base, kStripWidth, base, 0.63, 0.63, 0.63);
    Line(0, base - 1, kStripWidth, base - 1, 0, 0, 0);
    const int end = kStripWidth - 12;
    int x = 5 + 11, drawn = 0;
    cairo_save(Cr);
    cairo_rectangle(Cr, 12, 0, kStripWidth - 24, kStripHeight);
    cairo_clip(Cr);
    for (int i = first; i < int(Texts.size()) && x < end; ++i, ++drawn) {
      const int w = Widths[size_t(i)];
      const double l = x - 4, r = x + w + 4, top = kStripHeight - kTabHeight, bottom = base - 2;
      cairo_move_to(Cr, l + 0.5, bottom + 0.5);
      cairo_line_to(Cr, l + 0.5, top + 2.5);
      cairo_line_to(Cr, l + 2.5, top + 0.5);
      cairo_line_to(Cr, r - 2.5, top + 0.5);
      cairo_line_to(Cr, r - 0.5, top + 2.5);
      cairo_line_to(Cr, r - 0.5, bottom + 0.5);
      cairo_close_path(Cr);
      if (i == selected) cairo_set_source_rgb(Cr, 0.94, 0.94, 0.94);
      else cairo_set_source_rgb(Cr, 0.89, 0.89, 0.89);
      cairo_fill_preserve(Cr);
      cairo_set_source_rgb(Cr, 0.39, 0.39, 0.39);
      cairo_stroke(Cr);
      Line(l + 1, bottom, l + 1, top + 2, 1, 1, 1);
      Line(r - 2, bottom, r - 2, top + 2, 0.63, 0.63, 0.63);
      Line(l + 2, top + 1, r - 2, top + 1, 0.63, 0.63, 0.63);
      if (i == selected) {  // opened into the page: no base line under it
        Line(l + 1, bottom, r - 1, bottom, 0.94, 0.94, 0.94);
        Line(l + 1, bottom + 1, r - 1, bottom + 1, 0.94, 0.94, 0.94);
      }
      const std::string& s = Texts[size_t(i)];
      pango_layout_set_text(Layout, s.data(), int(s.size()));
      cairo_set_source_rgb(Cr, 0, 0, 0);
      cairo_move_to(Cr, x, top + (kTabHeight - Height) / 2);
      pango_cairo_show_layout(Cr, Layout);
      x += w + 10;
    }
    cairo_restore(Cr);
    Arrow(0, true);
    Arrow(kStripWidth - 12, false);
    cairo_surface_flush(Surface);
    return drawn;
  }

  // Whether every tab from first on fits the row (the arrows' state and the end of scrolling).
  bool FitsFrom(int first) const {
    int x = 5 + 11;
    for (int i = first; i < int(Widths.size()); ++i) {
      if (x + Widths[size_t(i)] > kStripWidth - 12) return false;
      x += Widths[size_t(i)] + 10;
    }
    return true;
  }
};

void BM_TabSetPaint_Cairo(benchmark::State& state) {
  const int n = int(state.range(0));
  TPeerStrip strip(n);
  TPingPong scroll;
  int first = 0, shown = 0;
  for (auto _ : state) {
    scroll.Step(
        [&] {
          if (strip.FitsFrom(first)) return false;
          ++first;
          return true;
        },
        [&] {
          if (first == 0) return false;
          --first;
          return true;
        });
    shown += strip.Paint(first, 0);
  }
  state.counters["tabs_shown"] = benchmark::Counter(double(shown), benchmark::Counter::kAvgIterations);
}

// Check box group ----------------------------------------------------------------------------------

constexpr int kGroupWidth = 480, kGroupHeight = 400, kItems = 64, kColumns = 4;

String ItemText(int i) {
  const String n = Utf8ToString(std::to_string(i + 1));
  return u"Option " + n + u"|The hint of option " + n;
}

struct TGroupSetup {
  TForm Form{nullptr};
  TKVCheckBoxGroup* Group;
  TGroupSetup() {
    Form.SetBounds(0, 0, kGroupWidth + 20, kGroupHeight + 20);
    Group = new TKVCheckBoxGroup(&Form);
    Group->SetParent(&Form);
    Group->SetBounds(0, 0, kGroupWidth, kGroupHeight);
    Group->Font().SetName(u"Tahoma");
    Group->Font().SetSize(9);
    Group->SetCaption(u"Options");
    Group->SetColumns(kColumns);
    TStringList items;
    for (int i = 0; i < kItems; ++i) items.Add(ItemText(i));
    Group->SetItems(&items);
    Group->SetValue(0x5555555555555555ull);
  }
};

void BM_CheckGroupPaint_Ours(benchmark::State& state) {
  TGroupSetup setup;
  TCairoDevice device(kGroupWidth, kGroupHeight);
  TCanvas canvas(&device);
  for (auto _ : state) {
    setup.Group->PaintWindowTree(canvas, {0, 0, kGroupWidth, kGroupHeight});
    device.Sync();
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

// A strip cell as a Cairo surface (the peer's glyphs, made once).
cairo_surface_t* CellSurface(TCheckBoxCell which) {
  const TBitmap* cell = CheckBoxCell(3, which);
  const int side = cell ? cell->Width() : 1;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
  cairo_surface_flush(s);
  auto* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  // The cell's transparent colour becomes alpha 0, as the box draws it transparently.
  const TColor clear = cell ? cell->Pixel(0, side - 1) : 0;
  for (int y = 0; cell && y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const uint32_t argb = cell->ScanLine(y)[x];
      reinterpret_cast<uint32_t*>(data + y * stride)[x] = cell->Pixel(x, y) == clear ? 0u : argb | 0xFF000000u;
    }
  cairo_surface_mark_dirty(s);
  return s;
}

void BM_CheckGroupPaint_Cairo(benchmark::State& state) {
  TGroupSetup setup;  // for the members' places only
  struct TPlace {
    int Left, Top, Width, Height;
    bool Checked;
    std::string Caption;
  };
  std::vector<TPlace> places;
  for (int i = 0; i < setup.Group->MemberCount(); ++i) {
    const TGroupCheckBox* m = setup.Group->Members(i);
    places.push_back({m->Left(), m->Top(), m->Width(), m->Height(), m->Checked(), StringToUtf8(m->Caption())});
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kGroupWidth, kGroupHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, 1);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, "Tahoma");
  pango_font_description_set_absolute_size(font, 12 * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  cairo_surface_t* checked = CellSurface(cbcChecked);
  cairo_surface_t* unchecked = CellSurface(cbcUnchecked);
  const int side = cairo_image_surface_get_width(checked);
  int textHeight = 0;
  pango_layout_set_text(layout, "Wg", 2);
  pango_layout_get_pixel_size(layout, nullptr, &textHeight);
  for (auto _ : state) {
    cairo_set_source_rgb(cr, 0.94, 0.94, 0.94);
    cairo_paint(cr);
    // The frame: a shadow line and a light line, the caption over its top.
    cairo_set_source_rgb(cr, 0.63, 0.63, 0.63);
    cairo_rectangle(cr, 0.5, textHeight / 2 + 0.5, kGroupWidth - 2, kGroupHeight - textHeight / 2 - 2);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 1.5, textHeight / 2 + 1.5, kGroupWidth - 2, kGroupHeight - textHeight / 2 - 2);
    cairo_stroke(cr);
    pango_layout_set_text(layout, "Options", 7);
    int captionWidth = 0;
    pango_layout_get_pixel_size(layout, &captionWidth, nullptr);
    cairo_set_source_rgb(cr, 0.94, 0.94, 0.94);
    cairo_rectangle(cr, 7, 0, captionWidth + 2, textHeight);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, 8, 0);
    pango_cairo_show_layout(cr, layout);
    for (const TPlace& p : places) {
      cairo_set_source_rgb(cr, 0.94, 0.94, 0.94);
      cairo_rectangle(cr, p.Left, p.Top, p.Width, p.Height);
      cairo_fill(cr);
      cairo_set_source_surface(cr, p.Checked ? checked : unchecked, p.Left, p.Top + (p.Height - side) / 2);
      cairo_paint(cr);
      pango_layout_set_text(layout, p.Caption.data(), int(p.Caption.size()));
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_move_to(cr, p.Left + side + 3, p.Top + (p.Height - textHeight) / 2);
      pango_cairo_show_layout(cr, layout);
    }
    cairo_surface_flush(surface);
  }
  cairo_surface_destroy(checked);
  cairo_surface_destroy(unchecked);
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  state.SetItemsProcessed(state.iterations() * kItems);
}

BENCHMARK(BM_TabSetPaint_Ours)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TabSetPaint_Cairo)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckGroupPaint_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckGroupPaint_Cairo)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
  return kv::bench::BenchMain(argc, argv,
                              {{"BM_TabSetPaint_Ours/1000", "BM_TabSetPaint_Cairo/1000", 1.5},
                               {"BM_TabSetPaint_Ours/10000", "BM_TabSetPaint_Cairo/10000", 1.5},
                               {"BM_TabSetPaint_Ours/100000", "BM_TabSetPaint_Cairo/100000", 1.5},
                               {"BM_TabSetPaint_Ours/100000", "BM_TabSetPaint_Ours/1000", 1.5},
                               {"BM_CheckGroupPaint_Ours", "BM_CheckGroupPaint_Cairo", 1.5}});
}
