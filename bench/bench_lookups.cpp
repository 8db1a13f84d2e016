// Lookup searches: IndexOfCaption and IndexOfId over 1,000 / 10,000 / 100,000 items, with the lookup
// sorted by the key searched for and unsorted, beside std::unordered_map holding the same keys.
// Every iteration searches for the next key of a shuffled list of keys that are all present, so no
// answer is cached and every search does its whole work.
#include "BenchRatios.h"
#include "lookups/LookUps.h"

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace kv {
namespace {

constexpr int64_t kSizes[] = {1000, 10000, 100000};

// The items of one size: captions "Item <n> of the list" in a shuffled order, Ids unique and spread.
struct TData {
  std::vector<String> Captions;
  std::vector<int32_t> Ids;
  std::vector<size_t> Order;  // the order the searches ask for them
};

const TData& Data(int64_t n) {
  static std::unordered_map<int64_t, std::unique_ptr<TData>> cache;
  auto& slot = cache[n];
  if (!slot) {
    slot = std::make_unique<TData>();
    std::mt19937 random(static_cast<uint32_t>(n));
    for (int64_t i = 0; i < n; ++i) {
      slot->Captions.push_back(u"Item " + IntToStr(i * 7919 % n) + u" of the list");
      slot->Ids.push_back(static_cast<int32_t>(i * 37 + 11));
      slot->Order.push_back(static_cast<size_t>(i));
    }
    std::shuffle(slot->Ids.begin(), slot->Ids.end(), random);
    std::shuffle(slot->Order.begin(), slot->Order.end(), random);
  }
  return *slot;
}

std::unique_ptr<TLookUp> MakeLookUp(const TData& data, TLookUpSortMethod sort) {
  auto lookUp = std::make_unique<TLookUp>(nullptr);
  for (size_t i = 0; i < data.Captions.size(); ++i) lookUp->AddItem(data.Captions[i], String(), String(), data.Ids[i]);
  lookUp->SetRuntimeSortMethod(sort);
  return lookUp;
}

void PerSearch(benchmark::State& state) {
  state.counters["per_search"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_IndexOfCaption_Sorted(benchmark::State& state) {
  const TData& data = Data(state.range(0));
  auto lookUp = MakeLookUp(data, lsSortByCaption);
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lookUp->IndexOfCaption(data.Captions[data.Order[next]]));
    if (++next == data.Order.size()) next = 0;
  }
  PerSearch(state);
}

// The same search right after an item's key was stored again (unchanged): every change drops the
// hash index, so this is the binary search a lookup that changes between searches runs.
void BM_IndexOfCaption_SortedAfterChange(benchmark::State& state) {
  const TData& data = Data(state.range(0));
  auto lookUp = MakeLookUp(data, lsSortByCaption);
  auto* touched = static_cast<TLookUpItem*>(lookUp->GetItem(0));
  const String caption = touched->Caption();
  size_t next = 0;
  for (auto _ : state) {
    touched->StoreCaption(caption);
    benchmark::DoNotOptimize(lookUp->IndexOfCaption(data.Captions[data.Order[next]]));
    if (++next == data.Order.size()) next = 0;
  }
  PerSearch(state);
}

void BM_IndexOfCaption_Unsorted(benchmark::State& state) {
  const TData& data = Data(state.range(0));
  auto lookUp = MakeLookUp(data, lsNoSort);
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lookUp->IndexOfCaption(data.Captions[data.Order[next]]));
    if (++next == data.Order.size()) next = 0;
  }
  PerSearch(state);
}

// The peer: the caption's position by exact key (the lookup compares without case, the map exactly).
void BM_MapCaption(benchmark::State& state) {
  const TData& data = Data(state.range(0));
  std::unordered_map<String, int32_t> map;
  map.reserve(data.Captions.size());
  for (size_t i = 0; i < data.Captions.size(); ++i) map.emplace(data.Captions[i], static_cast<int32_t>(i));
  size_t next = 0;
  for (auto _ : state) {
    auto it = map.find(data.Captions[data.Order[next]]);
    benchmark::DoNotOptimize(it == map.end() ? -1 : it->second);
    if (++next == data.Order.size()) next = 0;
  }
  PerSearch(state);
}

void BM_IndexOfId_Sorted(benchmark::State& state) {
  const TData& data = Data(state.range(0));
  auto lookUp = MakeLookUp(data, lsSortById);
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lookUp->IndexOfId(data.Ids[data.Order[next]]));
    if (++next == data.Order.size()) next = 0;
  }
  PerSearch(state);
}

void BM_IndexOfId_SortedAfterChange(benchmark::State& state) {
  const TData& data = Data(state.range(0));
  auto lookUp = MakeLookUp(data, lsSortById);
  auto* touched = static_cast<TLookUpItem*>(lookUp->GetItem(0));
  const int32_t id = touched->LookUpId();
  size_t next = 0;
  for (auto _ : state) {
    touched->StoreId(id);
    benchmark::DoNotOptimize(lookUp->IndexOfId(data.Ids[data.Order[next]]));
    if (++next == data.Order.size()) next = 0;
  }
  PerSearch(state);
}

void BM_IndexOfId_Unsorted(benchmark::State& state) {
  const TData& data = Data(state.range(0));
  auto lookUp = MakeLookUp(data, lsNoSort);
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lookUp->IndexOfId(data.Ids[data.Order[next]]));
    if (++next == data.Order.size()) next = 0;
  }
  PerSearch(state);
}

void BM_MapId(benchmark::State& state) {
  const TData& data = Data(state.range(0));
  std::unordered_map<int32_t, int32_t> map;
  map.reserve(data.Ids.size());
  for (size_t i = 0; i < data.Ids.size(); ++i) map.emplace(data.Ids[i], static_cast<int32_t>(i));
  size_t next = 0;
  for (auto _ : state) {
    auto it = map.find(data.Ids[data.Order[next]]);
    benchmark::DoNotOptimize(it == map.end() ? -1 : it->second);
    if (++next == data.Order.size()) next = 0;
  }
  PerSearch(state);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int64_t n : kSizes) b->Arg(n);
}

BENCHMARK(BM_IndexOfCaption_Sorted)->Apply(Sizes);
BENCHMARK(BM_IndexOfCaption_SortedAfterChange)->Apply(Sizes);
BENCHMARK(BM_IndexOfCaption_Unsorted)->Apply(Sizes);
BENCHMARK(BM_MapCaption)->Apply(Sizes);
BENCHMARK(BM_IndexOfId_Sorted)->Apply(Sizes);
BENCHMARK(BM_IndexOfId_SortedAfterChange)->Apply(Sizes);
BENCHMARK(BM_IndexOfId_Unsorted)->Apply(Sizes);
BENCHMARK(BM_MapId)->Apply(Sizes);

std::vector<bench::TRatio> Ratios() {
  const struct {
    const char* Ours;
    const char* Peer;
    double Aim;
  } pairs[] = {
      {"BM_IndexOfCaption_Sorted", "BM_MapCaption", 3.0},
      {"BM_IndexOfCaption_SortedAfterChange", "BM_MapCaption", 0},
      {"BM_IndexOfCaption_Unsorted", "BM_MapCaption", 0},
      {"BM_IndexOfId_Sorted", "BM_MapId", 3.0},
      {"BM_IndexOfId_SortedAfterChange", "BM_MapId", 0},
      {"BM_IndexOfId_Unsorted", "BM_MapId", 0},
  };
  std::vector<bench::TRatio> ratios;
  for (const auto& p : pairs)
    for (int64_t n : kSizes) {
      std::string size("/");
      size.append(std::to_string(n));
      std::string ours(p.Ours), peer(p.Peer);
      ours.append(size);
      peer.append(size);
      ratios.push_back({ours, peer, p.Aim});
    }
  return ratios;
}

}  // namespace
}  // namespace kv

int main(int argc, char** argv) { return kv::bench::BenchMain(argc, argv, kv::Ratios()); }
