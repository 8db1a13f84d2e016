// SetText of numeric texts into the integer and the float field (no controls bound) beside
// ParseFloatText alone on the same texts: what the field adds to reading the number (the leave-
// unchanged test, the range check, storing, the change notification).
#include "BenchRatios.h"

#include "data/KVDB.h"
#include "platform/controls/DataModule.h"

#include <string>
#include <vector>

namespace {

// Typed numbers in both separators, with a few expressions; neighbours differ, so every SetText
// stores a new value.
const std::vector<kv::String>& Texts() {
  static const std::vector<kv::String> texts = {
      u"12", u"2,5", u"-7", u"123456", u"3.5", u"0,25", u"1e3", u"42", u"-0.5", u"65535",
      u"99,99", u"=2*3", u"17", u"1.5e2", u"-1234,5", u"=(1+2)*4",
  };
  return texts;
}

void BM_ParseFloatText(benchmark::State& state) {
  double sum = 0;
  for (auto _ : state)
    for (const auto& t : Texts()) {
      double v;
      kv::ParseFloatText(t, v);
      sum += v;
    }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Texts().size()));
}

template <class TField>
void SetTextInto(benchmark::State& state) {
  kv::TDataModule module;
  auto* record = new kv::TKVDBRecord(&module);
  auto* field = new TField(&module);
  field->SetName(u"Value");
  field->SetMinValue(-1e9);
  field->SetMaxValue(1e9);
  record->AddField(field);
  double sum = 0;
  for (auto _ : state)
    for (const auto& t : Texts()) {
      field->SetText(t);
      sum += field->GetAsFloat();
    }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Texts().size()));
}

void BM_IntegerFieldSetText(benchmark::State& state) { SetTextInto<kv::TKVIntegerField0>(state); }
void BM_FloatFieldSetText(benchmark::State& state) { SetTextInto<kv::TKVFloatField0>(state); }

BENCHMARK(BM_ParseFloatText);
BENCHMARK(BM_IntegerFieldSetText);
BENCHMARK(BM_FloatFieldSetText);

}  // namespace

int main(int argc, char** argv) {
  return kv::bench::BenchMain(argc, argv, {{"BM_IntegerFieldSetText", "BM_ParseFloatText", 2.0},
                                           {"BM_FloatFieldSetText", "BM_ParseFloatText", 2.0}});
}
