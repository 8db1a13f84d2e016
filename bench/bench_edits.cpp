// Painting an edit that is not focused. A lookup edit shows the lookup item its text names
// (caption and glyph, or the lookup's own item drawing), so each paint looks the text up among the
// lookup's items: measured with lookups of 1,000, 10,000 and 100,000 items, the text naming the
// last one. The peer is the platform edit painting the same text on the same Cairo image. The
// lookup finds the item from its caption index once built; a third case changes the lookup before
// every paint, so that the index never stands.
#include "BenchRatios.h"
#include "controls/Edit.h"
#include "lookups/LookUps.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/device/CairoDevice.h"

#include <memory>
#include <string>

namespace kv {
namespace {

String ItemCaption(int i) { return u"Item " + Utf8ToString(std::to_string(i)); }

void Paint(TWinControl& control, benchmark::State& state) {
  TCairoDevice device(control.Width(), control.Height());
  TCanvas canvas(&device);
  for (auto _ : state) {
    control.PaintWindowTree(canvas, {0, 0, control.Width(), control.Height()});
    benchmark::ClobberMemory();
  }
}

void BM_EditPaint_Platform(benchmark::State& state) {
  THeadlessDriver ui;
  TEdit edit(nullptr);
  edit.SetBounds(0, 0, 200, 24);
  edit.SetText(ItemCaption(int(state.range(0)) - 1));
  Paint(edit, state);
}

void LookUpEdit(benchmark::State& state, TLookUpDrawStyle drawStyle) {
  THeadlessDriver ui;
  const int n = int(state.range(0));
  TLookUp lookUp(nullptr);
  for (int i = 0; i < n; ++i) lookUp.AddItem(ItemCaption(i), u"", u"", i);
  lookUp.SetDrawStyle(drawStyle);
  TKVEdit edit(nullptr);
  edit.SetBounds(0, 0, 200, 24);
  edit.SetLookUp(&lookUp);
  edit.SetDisplayStyle(dsCaptionGlyph);
  edit.SetText(ItemCaption(n - 1));
  Paint(edit, state);
  edit.SetLookUp(nullptr);
}

// The lookup changed before every paint (the last caption stored again): its caption index is
// dropped each time, so every paint walks the items. The bound on a lookup that changes as often
// as it is painted.
void BM_EditPaint_LookUpChangedEveryPaint(benchmark::State& state) {
  THeadlessDriver ui;
  const int n = int(state.range(0));
  TLookUp lookUp(nullptr);
  for (int i = 0; i < n; ++i) lookUp.AddItem(ItemCaption(i), u"", u"", i);
  TKVEdit edit(nullptr);
  edit.SetBounds(0, 0, 200, 24);
  edit.SetLookUp(&lookUp);
  edit.SetDisplayStyle(dsCaptionGlyph);
  edit.SetText(ItemCaption(n - 1));
  auto* last = static_cast<TLookUpItem*>(lookUp.GetItem(n - 1));
  const String caption = last->Caption();
  TCairoDevice device(edit.Width(), edit.Height());
  TCanvas canvas(&device);
  for (auto _ : state) {
    last->StoreCaption(caption);
    edit.PaintWindowTree(canvas, {0, 0, edit.Width(), edit.Height()});
    benchmark::ClobberMemory();
  }
  edit.SetLookUp(nullptr);
}

void BM_EditPaint_LookUpCaptionGlyph(benchmark::State& state) { LookUpEdit(state, ldsStandard); }
void BM_EditPaint_LookUpDrawItem(benchmark::State& state) { LookUpEdit(state, ldsLookUpDraw); }

BENCHMARK(BM_EditPaint_Platform)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditPaint_LookUpCaptionGlyph)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditPaint_LookUpDrawItem)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditPaint_LookUpChangedEveryPaint)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
  std::vector<kv::bench::TRatio> ratios;
  for (const char* n : {"1000", "10000", "100000"}) {
    const std::string peer = std::string("BM_EditPaint_Platform/") + n;
    ratios.push_back({std::string("BM_EditPaint_LookUpCaptionGlyph/") + n, peer, 2});
    ratios.push_back({std::string("BM_EditPaint_LookUpDrawItem/") + n, peer, 2});
    ratios.push_back({std::string("BM_EditPaint_LookUpChangedEveryPaint/") + n, peer, 0});
  }
  return kv::bench::BenchMain(argc, argv, ratios);
}
