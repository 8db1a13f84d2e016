// The layout of a pop-up lookup list over 1,000 / 10,000 / 100,000 items: every cell measured in
// markup, the grid computed from the room on the monitor, the list sized. The peer measures the same
// captions as plain text with TCanvas::TextWidth on the same device and keeps the widest (the least
// any list sized to its content must do). Each iteration lays the list out anew; nothing is cached.
#include "BenchRatios.h"
#include "lookups/controls/LookUpCtrls.h"
#include "platform/backend/Backend.h"
#include "platform/graphics/Canvas.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kv {
namespace {

constexpr int64_t kSizes[] = {1000, 10000, 100000};

std::unique_ptr<TLookUp> MakeLookUp(int64_t n) {
  auto lookUp = std::make_unique<TLookUp>(nullptr);
  for (int64_t i = 0; i < n; ++i)
    lookUp->AddItem(u"Item " + IntToStr(i * 7919 % n) + u" of the list", String(), String(), int32_t(i));
  return lookUp;
}

void BM_LookUpListLayout(benchmark::State& state) {
  auto lookUp = MakeLookUp(state.range(0));
  auto list = std::make_unique<TLookUpList>(nullptr);
  list->SetStyle(lsFlat);
  list->SetDisplayStyle(dsCaption);
  list->SetPopupRect(Rect(200, 300, 400, 321));
  list->SetLookUp(lookUp.get());
  for (auto _ : state) {
    list->LayoutList();
    benchmark::DoNotOptimize(list->CellWidth());
  }
  list.reset();
}

void BM_MeasureCaptions(benchmark::State& state) {
  auto lookUp = MakeLookUp(state.range(0));
  TFont font;
  for (auto _ : state) {
    TCanvas canvas(&CurrentBackend().MeasureDevice());
    canvas.SetFont(font);
    int widest = 0;
    for (int32_t i = 0; i < lookUp->GetCount(); ++i)
      widest = std::max(widest, canvas.TextWidth(lookUp->GetItem(i)->GetCaption()));
    benchmark::DoNotOptimize(widest);
  }
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int64_t n : kSizes) b->Arg(n);
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_LookUpListLayout)->Apply(Sizes);
BENCHMARK(BM_MeasureCaptions)->Apply(Sizes);

std::vector<bench::TRatio> Ratios() {
  std::vector<bench::TRatio> ratios;
  for (int64_t n : kSizes) {
    std::string ours("BM_LookUpListLayout/"), peer("BM_MeasureCaptions/");
    ours.append(std::to_string(n));
    peer.append(std::to_string(n));
    ratios.push_back({ours, peer, 2.0});
  }
  return ratios;
}

}  // namespace
}  // namespace kv

int main(int argc, char** argv) { return kv::bench::BenchMain(argc, argv, kv::Ratios()); }
