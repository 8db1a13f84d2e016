// Painting the framework's list box. A TKVListBox of n markup items (bold, colour, raised text and a
// number each, so that no two items are alike) is scrolled one page further and painted on the
// Cairo image device each pass: only the visible items are laid out and drawn, so the cost should
// not grow with n. The peer paints the same visible texts as plain text straight with Cairo and
// Pango (texts turned into UTF-8 beforehand, one font description, one reused layout), each row
// filled first as the list box does. A second pair measures the width of every item: ours with the
// markup measuring on the Cairo device, the peer with Pango on the plain texts.
#include "BenchRatios.h"
#include "controls/KVListBox.h"
#include "platform/controls/Form.h"
#include "platform/device/CairoDevice.h"
#include "platform/graphics/Canvas.h"
#include "text/markup/MarkupDraw.h"
#include "text/plain/MarkupPlain.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>
#include <vector>

namespace kv {
namespace {

constexpr int kWidth = 240, kHeight = 404, kItemHeight = 16;

String ItemText(int i) {
  const String n = Utf8ToString(std::to_string(i));
  switch (i % 4) {
    case 0: return u"!BItem!b " + n + u" of the list";
    case 1: return u"Area " + n + u" m!+2!=, !C255¤checked!c";
    case 2: return u"!IПозиция!i " + n + u" — ещё текст";
    default: return u"Plain item number " + n;
  }
}

struct TListSetup {
  TForm Form{nullptr};
  TKVListBox* List;
  explicit TListSetup(int n) {
    Form.SetBounds(0, 0, kWidth + 20, kHeight + 20);
    List = new TKVListBox(&Form);
    List->SetParent(&Form);
    List->SetBounds(0, 0, kWidth, kHeight);
    List->Font().SetName(u"Tahoma");
    List->Font().SetSize(9);
    List->SetItemHeight(kItemHeight);
    List->Items()->BeginUpdate();
    for (int i = 0; i < n; ++i) List->Items()->Add(ItemText(i));
    List->Items()->EndUpdate();
    List->SetItemIndex(3);
  }
};

// Rows fully or partly in view on a list of kHeight pixels (the border takes 4).
constexpr int kVisible = (kHeight - 4 + kItemHeight - 1) / kItemHeight;

void BM_ListPaint_Ours(benchmark::State& state) {
  const int n = int(state.range(0));
  TListSetup setup(n);
  TCairoDevice device(kWidth, kHeight);
  TCanvas canvas(&device);
  int top = 0;
  for (auto _ : state) {
    setup.List->SetTopIndex(top);
    setup.List->PaintWindowTree(canvas, {0, 0, kWidth, kHeight});
    device.Sync();
    top = (top + kVisible) % std::max(n - kVisible, 1);
  }
  state.SetItemsProcessed(state.iterations() * kVisible);
}

// The peer: the same rows filled and their plain texts drawn with Pango.
void BM_ListPaint_CairoPlain(benchmark::State& state) {
  const int n = int(state.range(0));
  std::vector<std::string> texts;
  texts.reserve(size_t(n));
  for (int i = 0; i < n; ++i) texts.push_back(StringToUtf8(MarkupToPlainText(ItemText(i), false)));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, "Tahoma");
  pango_font_description_set_absolute_size(font, 12 * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  int top = 0;
  for (auto _ : state) {
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_rectangle(cr, 0, 0, kWidth, kHeight);
    cairo_stroke(cr);
    for (int row = 0; row < kVisible && top + row < n; ++row) {
      const int y = 2 + row * kItemHeight;
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_rectangle(cr, 2, y, kWidth - 4, kItemHeight);
      cairo_fill(cr);
      const std::string& s = texts[size_t(top + row)];
      pango_layout_set_text(layout, s.data(), int(s.size()));
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_move_to(cr, 4, y + 1);
      pango_cairo_show_layout(cr, layout);
    }
    cairo_surface_flush(surface);
    top = (top + kVisible) % std::max(n - kVisible, 1);
  }
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  state.SetItemsProcessed(state.iterations() * kVisible);
}

// Measuring every item, as a list box does to find its widest row.
void BM_ListMeasure_Ours(benchmark::State& state) {
  const int n = int(state.range(0));
  TListSetup setup(n);
  TCairoDevice device(1, 1);
  TCanvas canvas(&device);
  canvas.SetFont(setup.List->Font());
  for (auto _ : state) {
    int widest = 0;
    for (int i = 0; i < n; ++i) widest = std::max(widest, MarkupTextWidth(canvas, setup.List->Items()->Strings(i)));
    benchmark::DoNotOptimize(widest);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_ListMeasure_PangoPlain(benchmark::State& state) {
  const int n = int(state.range(0));
  std::vector<std::string> texts;
  for (int i = 0; i < n; ++i) texts.push_back(StringToUtf8(MarkupToPlainText(ItemText(i), false)));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  cairo_t* cr = cairo_create(surface);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, "Tahoma");
  pango_font_description_set_absolute_size(font, 12 * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  for (auto _ : state) {
    int widest = 0;
    for (const std::string& s : texts) {
      pango_layout_set_text(layout, s.data(), int(s.size()));
      int w = 0, h = 0;
      pango_layout_get_pixel_size(layout, &w, &h);
      widest = std::max(widest, w);
    }
    benchmark::DoNotOptimize(widest);
  }
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_ListPaint_Ours)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListPaint_CairoPlain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListMeasure_Ours)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListMeasure_PangoPlain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
  return kv::bench::BenchMain(argc, argv,
                              {{"BM_ListPaint_Ours/1000", "BM_ListPaint_CairoPlain/1000", 2},
                               {"BM_ListPaint_Ours/10000", "BM_ListPaint_CairoPlain/10000", 2},
                               {"BM_ListPaint_Ours/100000", "BM_ListPaint_CairoPlain/100000", 2},
                               {"BM_ListMeasure_Ours/1000", "BM_ListMeasure_PangoPlain/1000", 2},
                               {"BM_ListMeasure_Ours/10000", "BM_ListMeasure_PangoPlain/10000", 2},
                               {"BM_ListMeasure_Ours/100000", "BM_ListMeasure_PangoPlain/100000", 2},
                               {"BM_ListPaint_Ours/100000", "BM_ListPaint_Ours/1000", 1.5}});
}
