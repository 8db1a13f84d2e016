// Measuring field hints written in markup (the hint window sizes every hint before showing it):
// the markup renderer on the Cairo device beside Pango laying out the same hints as plain text,
// both wrapped at the same width. Prints the ratio of the two.
#include "BenchRatios.h"
#include "platform/device/CairoDevice.h"
#include "text/markup/MarkupDraw.h"
#include "text/plain/MarkupPlain.h"

#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

using namespace kv;

namespace {

constexpr int HintCount = 10000;
constexpr int MaxWidth = 300;

// Typical hints of fields: a caption, a value in bold, units with raised digits, a link, a
// chemical formula, a check message; each made distinct by its numbers.
const std::vector<String>& Hints() {
  static const std::vector<String> hints = [] {
    const char16_t* templates[] = {
        u"Net weight of the parcel: = !B#!b kg|Weight without packing, between !B0!b and !B1000!b kg",
        u"Floor area of room # in m!+2!=",
        u"!_Value !B#,5!b is out of range\r\n!_Allowed: !B0!b .. !B#!b",
        u"Wybór tej opcji powoduje poszukiwanie tekstu od aktualnej pozycji !LTerm_Karetka¤karetki!l (#).",
        u"Concentration of H!-2!=SO!-4!= in sample #, %",
        u"!C255¤Required!c field: !Icustomer name!i, at most # characters",
        u"Volume of tank # in m!+3!= at !P10¤20 °C!p",
        u"Поле ввода: !Bномер #!b договора",
    };
    std::vector<String> out;
    out.reserve(HintCount);
    for (int i = 0; i < HintCount; ++i) {
      const String t = templates[i % std::size(templates)];
      out.push_back(ReplaceAll(t, u"#", IntToStr(i * 37 % 9973)));
    }
    return out;
  }();
  return hints;
}

void BM_MarkupHints(benchmark::State& state) {
  TCairoDevice device(1, 1);
  TCanvas canvas(&device);
  canvas.Font().SetName(u"Tahoma");
  canvas.Font().SetSize(8);
  const auto& hints = Hints();
  for (auto _ : state) {
    int64_t total = 0;
    for (const String& h : hints) {
      const TSize size = MarkupTextExtent(canvas, h, MaxWidth, true);
      total += size.cx + size.cy;
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * HintCount);
}

void BM_PangoPlainHints(benchmark::State& state) {
  std::vector<std::string> plain;
  for (const String& h : Hints()) plain.push_back(StringToUtf8(MarkupToPlainText(h, true)));
  PangoFontMap* map = pango_cairo_font_map_new();
  PangoContext* context = pango_font_map_create_context(map);
  PangoLayout* layout = pango_layout_new(context);
  PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans");
  pango_font_description_set_absolute_size(font, 11 * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_width(layout, MaxWidth * PANGO_SCALE);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
  for (auto _ : state) {
    int64_t total = 0;
    for (const std::string& p : plain) {
      pango_layout_set_text(layout, p.data(), int(p.size()));
      int w, h;
      pango_layout_get_pixel_size(layout, &w, &h);
      total += w + h;
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * HintCount);
  pango_font_description_free(font);
  g_object_unref(layout);
  g_object_unref(context);
  g_object_unref(map);
}

BENCHMARK(BM_MarkupHints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PangoPlainHints)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return kv::bench::BenchMain(argc, argv, {{"BM_MarkupHints", "BM_PangoPlainHints", 1.5}});
}
