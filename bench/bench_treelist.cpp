// Scrolling a tree list page by page. Tree lists of 1,000, 10,000 and 100,000 rows (three text
// columns, automatic row height) scroll one page per iteration and paint themselves on a Cairo
// image; every iteration forgets the measured heights first, so the rows of the page are measured
// again (no cached answer). The peer is Cairo and Pango drawing the same page directly: for each
// row on the page, each cell's text measured with one reused Pango layout and drawn, the grid
// lines stroked. Only the rows on the page are measured and painted, so neither cost should grow
// with the number of rows.
#include "BenchRatios.h"
#include "platform/backend/Backend.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/controls/Form.h"
#include "platform/device/CairoDevice.h"
#include "platform/graphics/Canvas.h"
#include "platform/treelist/TreeList.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>
#include <vector>

namespace kv {
namespace {

constexpr int kWidth = 480, kHeight = 404;
const char16_t* const kCaptions[] = {u"Name", u"City", u"Amount"};

String CellText(int row, int column) {
  const std::string n = std::to_string(row);
  switch (column) {
    case 0: return Utf8ToString("Customer " + n);
    case 1: return Utf8ToString("City of row " + n + " and its district");
    default: return Utf8ToString(std::to_string(row * 37 % 100000) + ".50");
  }
}

struct TTreeForm {
  THeadlessBackend backend;
  TBackendScope scope{&backend};
  std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
  TcxTreeList* list = nullptr;
  explicit TTreeForm(int rows) {
    form->SetBounds(0, 0, kWidth + 20, kHeight + 20);
    list = new TcxTreeList(form.get());
    list->SetParent(form.get());
    list->SetBounds(0, 0, kWidth, kHeight);
    list->SetCellAutoHeight(true);
    for (const char16_t* caption : kCaptions) {
      TcxTreeListColumn* c = list->CreateColumn();
      c->SetCaption(caption);
      c->SetWidth(160);
    }
    for (int i = 0; i < rows; ++i) {
      TcxTreeListNode* node = list->Add();
      for (int c = 0; c < 3; ++c) node->SetTexts(c, CellText(i, c));
    }
    form->Show();
  }
};

void BM_ScrollPage_Ours(benchmark::State& state) {
  TTreeForm f(int(state.range(0)));
  TCairoDevice device(kWidth, kHeight);
  TCanvas canvas(&device);
  const TRect all{0, 0, kWidth, kHeight};
  const int rows = f.list->VisibleCount();
  for (auto _ : state) {
    f.list->LayoutChanged();  // measure again: the work, not a cached height
    if (f.list->TopIndex() + f.list->RowsOnPage() >= rows) f.list->SetTopIndex(0);
    else f.list->ScrollPageDown();
    f.list->PaintWindowTree(canvas, all);
    device.Sync();
  }
  state.counters["rows_painted_per_page"] =
      benchmark::Counter(double(f.list->PaintedRowCount()) / double(state.iterations()));
}

// The peer: the same page drawn straight with Cairo and Pango.
void BM_ScrollPage_CairoDirect(benchmark::State& state) {
  const int rows = int(state.range(0));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  // One layout per column: each cell's text is laid out once, measured, then drawn as laid out.
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, "Tahoma");
  pango_font_description_set_absolute_size(font, 11 * PANGO_SCALE);
  PangoLayout* layouts[3];
  for (PangoLayout*& layout : layouts) {
    layout = pango_cairo_create_layout(cr);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    pango_layout_set_width(layout, (160 - 4) * PANGO_SCALE);
  }
  int top = 0;
  int64_t painted = 0;
  for (auto _ : state) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    int y = 18;
    int row = top;
    for (; row < rows && y < kHeight; ++row) {
      // Each row as high as its highest cell.
      int height = 0;
      for (int c = 0; c < 3; ++c) {
        const std::string text = StringToUtf8(CellText(row, c));
        pango_layout_set_text(layouts[c], text.data(), int(text.size()));
        int w = 0, h = 0;
        pango_layout_get_pixel_size(layouts[c], &w, &h);
        height = std::max(height, h + 5);
      }
      cairo_set_source_rgb(cr, 0, 0, 0);
      for (int c = 0; c < 3; ++c) {
        cairo_move_to(cr, c * 160 + 2, y + 2);
        pango_cairo_show_layout(cr, layouts[c]);
      }
      cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
      cairo_move_to(cr, 0, y + height - 0.5);
      cairo_line_to(cr, kWidth, y + height - 0.5);
      cairo_stroke(cr);
      y += height;
      ++painted;
    }
    top = row >= rows ? 0 : row - 1;
    cairo_surface_flush(surface);
  }
  state.counters["rows_painted_per_page"] = benchmark::Counter(double(painted) / double(state.iterations()));
  for (PangoLayout* layout : layouts) g_object_unref(layout);
  pango_font_description_free(font);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

BENCHMARK(BM_ScrollPage_Ours)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollPage_CairoDirect)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
  return kv::bench::BenchMain(argc, argv,
                              {{"BM_ScrollPage_Ours/1000", "BM_ScrollPage_CairoDirect/1000", 2},
                               {"BM_ScrollPage_Ours/10000", "BM_ScrollPage_CairoDirect/10000", 2},
                               {"BM_ScrollPage_Ours/100000", "BM_ScrollPage_CairoDirect/100000", 2},
                               {"BM_ScrollPage_Ours/100000", "BM_ScrollPage_Ours/1000", 1.2}});
}
