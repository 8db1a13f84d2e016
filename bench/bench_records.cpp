// FieldByName over a record of 1,000 / 10,000 / 100,000 fields beside an std::unordered_map from the
// same names to the same fields. Each pass looks up every name once, in a shuffled order; the record
// answers through its name index (built on the first lookup, before timing), without regard to
// case; the peer hashes the exact names.
#include "BenchRatios.h"

#include "data/KVDB.h"
#include "platform/controls/DataModule.h"

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

struct TFixture {
  std::unique_ptr<kv::TDataModule> Module;
  kv::TKVDBRecord* Record = nullptr;
  std::vector<kv::String> Names;  // shuffled
  std::unordered_map<kv::String, kv::TCustomKVField*> Map;
};

TFixture& Fixture(int64_t n) {
  // Kept to the end of the process on purpose: the fields must not be freed after the units have
  // shut down, which static destruction would do.
  static auto& fixtures = *new std::map<int64_t, std::unique_ptr<TFixture>>();
  auto& f = fixtures[n];
  if (f) return *f;
  f = std::make_unique<TFixture>();
  f->Module = std::make_unique<kv::TDataModule>();
  f->Record = new kv::TKVDBRecord(f->Module.get());
  for (int64_t i = 0; i < n; ++i) {
    auto* field = new kv::TDataStringField(f->Module.get());
    f->Record->AddField(field);  // unnamed: no duplicate search while building
    const kv::String name = u"Field" + kv::IntToStr(i * 7919 % 1000003);
    field->SetName(name);
    f->Names.push_back(name);
    f->Map.emplace(name, field);
  }
  std::shuffle(f->Names.begin(), f->Names.end(), std::mt19937(42));
  f->Record->FieldByName(f->Names.front());  // builds the index
  return *f;
}

void BM_FieldByName(benchmark::State& state) {
  TFixture& f = Fixture(state.range(0));
  for (auto _ : state)
    for (const kv::String& name : f.Names) benchmark::DoNotOptimize(f.Record->FieldByName(name));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(f.Names.size()));
}

void BM_UnorderedMap(benchmark::State& state) {
  TFixture& f = Fixture(state.range(0));
  for (auto _ : state)
    for (const kv::String& name : f.Names) benchmark::DoNotOptimize(f.Map.find(name)->second);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(f.Names.size()));
}

BENCHMARK(BM_FieldByName)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_UnorderedMap)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace

int main(int argc, char** argv) {
  return kv::bench::BenchMain(argc, argv,
                              {{"BM_FieldByName/1000", "BM_UnorderedMap/1000", 2.0},
                               {"BM_FieldByName/10000", "BM_UnorderedMap/10000", 2.0},
                               {"BM_FieldByName/100000", "BM_UnorderedMap/100000", 2.0}});
}
