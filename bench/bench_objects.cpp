// The object model against its peers, in one run:
//  - writing and reading 1,000,000 small registered objects through a collection in a file, beside a
//    raw buffered write and read (stdio) of the same bytes;
//  - sorted-collection search and insert beside std::lower_bound on a sorted vector;
//  - the XML form beside pugixml alone building and walking the same document.
// After the table the program prints the ratios (ours / peer throughput) that docs/PERFORMANCE.md keeps.
#include "Units.h"
#include "objects/Objects7.h"
#include "platform/xml/XmlDocument.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace kv {
namespace {

constexpr int kObjects = 1000000;
constexpr int kSorted = 100000;
constexpr int kXmlItems = 100000;

// A small registered object: a number and a double.
class TBenchItem : public TLinesItem {
  KV_STREAMABLE(TBenchItem, TLinesItem)

 public:
  static constexpr int32_t Code = 9100;
  int32_t Value = 0;
  double Amount = 0;
  void Load(TObjectStream& s) override {
    Value = s.ReadInt32();
    Amount = s.ReadDouble();
  }
  void Store(TObjectStream& s) override {
    s.WriteInt32(Value);
    s.WriteDouble(Amount);
  }
  void LoadXml(TXmlDocument& reader) override {
    ReadXmlInteger(reader, u"Value", Value);
  }
  void StoreXml(TXmlDocument& writer) override { WriteXmlInteger(writer, u"Value", Value); }
};
KV_REGISTER_STREAMABLE_CODE(TBenchItem, TBenchItem::Code) {}

std::string TempFile(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("kv-bench-") + std::to_string(::getpid()) + name))
      .string();
}

std::unique_ptr<TObjectCollection> gObjects;
std::unique_ptr<TObjectCollection> gXmlObjects;

TObjectCollection& Objects() {
  if (!gObjects) {
    gObjects = std::make_unique<TObjectCollection>(kObjects);
    for (int i = 0; i < kObjects; ++i) {
      auto* item = new TBenchItem;
      item->Value = i;
      item->Amount = i * 0.5;
      gObjects->Insert(item);
    }
  }
  return *gObjects;
}

constexpr int64_t kFileBytes = 16 + int64_t(kObjects) * 16;

// ---- Binary file: objects and raw stdio

void BM_ObjectsWrite(benchmark::State& state) {
  const std::string path = TempFile("-objects.kv");
  TObjectCollection& list = Objects();
  for (auto _ : state) {
    TFileStream file(Utf8ToString(path), fmCreate);
    TObjectStream s(&file, false);
    s.PutObject(list);
    s.Flush();
  }
  state.SetBytesProcessed(state.iterations() * kFileBytes);
  std::remove(path.c_str());
}

void BM_RawWrite(benchmark::State& state) {
  const std::string path = TempFile("-raw.bin");
  std::vector<char> buffer(64 * 1024);
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::setvbuf(f, buffer.data(), _IOFBF, buffer.size());
    const int32_t head[4] = {150, kObjects, kObjects, 10};
    std::fwrite(head, 4, 4, f);
    for (int i = 0; i < kObjects; ++i) {
      const int32_t code = TBenchItem::Code;
      const int32_t value = i;
      const double amount = i * 0.5;
      std::fwrite(&code, 4, 1, f);
      std::fwrite(&value, 4, 1, f);
      std::fwrite(&amount, 8, 1, f);
    }
    std::fclose(f);
  }
  state.SetBytesProcessed(state.iterations() * kFileBytes);
  std::remove(path.c_str());
}

void BM_ObjectsRead(benchmark::State& state) {
  const std::string path = TempFile("-objects-read.kv");
  {
    TFileStream file(Utf8ToString(path), fmCreate);
    TObjectStream s(&file, false);
    s.PutObject(Objects());
  }
  for (auto _ : state) {
    TFileStream file(Utf8ToString(path), fmOpenRead);
    TObjectStream s(&file, false);
    auto list = s.GetObject();
    benchmark::DoNotOptimize(list.get());
    state.PauseTiming();
    list.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * kFileBytes);
  std::remove(path.c_str());
}

struct TRawItem {
  int32_t Value;
  double Amount;
};

void BM_RawRead(benchmark::State& state) {
  const std::string path = TempFile("-raw-read.bin");
  {
    TFileStream file(Utf8ToString(path), fmCreate);
    TObjectStream s(&file, false);
    s.PutObject(Objects());
  }
  std::vector<char> buffer(64 * 1024);
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::setvbuf(f, buffer.data(), _IOFBF, buffer.size());
    int32_t head[4];
    if (std::fread(head, 4, 4, f) != 4) state.SkipWithError("short read");
    std::vector<TRawItem> items;
    items.reserve(static_cast<size_t>(head[1]));
    for (int i = 0; i < head[1]; ++i) {
      int32_t code;
      TRawItem item;
      if (std::fread(&code, 4, 1, f) != 1 || std::fread(&item.Value, 4, 1, f) != 1 ||
          std::fread(&item.Amount, 8, 1, f) != 1)
        state.SkipWithError("short read");
      items.push_back(item);
    }
    std::fclose(f);
    benchmark::DoNotOptimize(items.data());
  }
  state.SetBytesProcessed(state.iterations() * kFileBytes);
  std::remove(path.c_str());
}

// ---- Sorted collections and std::lower_bound

class TIntSorted : public TCustomSortedCollection {
 public:
  const void* KeyOf(TObject* item) override { return &static_cast<TBenchItem*>(item)->Value; }
  int32_t Compare(const void* a, const void* b) override {
    const int32_t x = *static_cast<const int32_t*>(a);
    const int32_t y = *static_cast<const int32_t*>(b);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
};

std::vector<int32_t> RandomKeys(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<int32_t> keys(static_cast<size_t>(count));
  for (auto& k : keys) k = static_cast<int32_t>(random() % 10000000);
  return keys;
}

void BM_SortedSearch(benchmark::State& state) {
  TIntSorted list;
  for (int32_t key : RandomKeys(kSorted, 1)) {
    auto* item = new TBenchItem;
    item->Value = key;
    list.Insert(item);
  }
  const std::vector<int32_t> probes = RandomKeys(1024, 2);
  size_t i = 0;
  for (auto _ : state) {
    int32_t index = 0;
    benchmark::DoNotOptimize(list.Search(&probes[i++ & 1023], index));
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_VectorLowerBound(benchmark::State& state) {
  std::vector<int32_t> keys = RandomKeys(kSorted, 1);
  std::sort(keys.begin(), keys.end());
  const std::vector<int32_t> probes = RandomKeys(1024, 2);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::lower_bound(keys.begin(), keys.end(), probes[i++ & 1023]));
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_SortedInsert(benchmark::State& state) {
  const std::vector<int32_t> keys = RandomKeys(kSorted, 3);
  for (auto _ : state) {
    TIntSorted list;
    for (int32_t key : keys) {
      auto* item = new TBenchItem;
      item->Value = key;
      list.Insert(item);
    }
    state.PauseTiming();
    list.FreeAll();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kSorted);
}

void BM_VectorInsert(benchmark::State& state) {
  const std::vector<int32_t> keys = RandomKeys(kSorted, 3);
  for (auto _ : state) {
    std::vector<TBenchItem*> items;
    for (int32_t key : keys) {
      auto* item = new TBenchItem;
      item->Value = key;
      auto at = std::lower_bound(items.begin(), items.end(), key,
                                 [](TBenchItem* a, int32_t k) { return a->Value < k; });
      items.insert(at, item);
    }
    state.PauseTiming();
    for (TBenchItem* item : items) delete item;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kSorted);
}

// ---- XML form and pugixml alone

TObjectCollection& XmlObjects() {
  if (!gXmlObjects) {
    gXmlObjects = std::make_unique<TObjectCollection>();
    for (int i = 0; i < kXmlItems; ++i) {
      auto* item = new TBenchItem;
      item->Value = i;
      gXmlObjects->Insert(item);
    }
  }
  return *gXmlObjects;
}

void BM_XmlObjectsWrite(benchmark::State& state) {
  for (auto _ : state) {
    TXmlDocument doc;
    XmlObjects().StoreXml(doc);
    benchmark::DoNotOptimize(doc.SaveToString());
  }
  state.SetItemsProcessed(state.iterations() * kXmlItems);
}

std::string PugiDocument() {
  pugi::xml_document doc;
  pugi::xml_node list = doc.append_child("root").append_child("TObjectCollection");
  for (int i = 0; i < kXmlItems; ++i) {
    pugi::xml_node item = list.append_child("TBenchItem");
    item.append_attribute("RegCode").set_value(TBenchItem::Code);
    pugi::xml_node value = item.append_child("Value");
    value.text().set(i);
    value.append_attribute("Typ").set_value("Integer");
  }
  std::ostringstream out;
  doc.save(out, "  ");
  return std::move(out).str();
}

void BM_PugiWrite(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PugiDocument());
  state.SetItemsProcessed(state.iterations() * kXmlItems);
}

void BM_XmlObjectsRead(benchmark::State& state) {
  TXmlDocument source;
  XmlObjects().StoreXml(source);
  const std::string text = source.SaveToString();
  for (auto _ : state) {
    TXmlDocument doc;
    doc.LoadFromString(text);
    TObjectCollection list;
    list.LoadXml(doc);
    benchmark::DoNotOptimize(list.Count());
    state.PauseTiming();
    list.FreeAll();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kXmlItems);
}

void BM_PugiRead(benchmark::State& state) {
  const std::string text = PugiDocument();
  for (auto _ : state) {
    pugi::xml_document doc;
    doc.load_buffer(text.data(), text.size());
    std::vector<TRawItem> items;
    for (pugi::xml_node item : doc.document_element().first_child().children()) {
      if (item.attribute("RegCode").as_int() != TBenchItem::Code) state.SkipWithError("bad code");
      items.push_back({item.child("Value").text().as_int(), 0});
    }
    benchmark::DoNotOptimize(items.data());
  }
  state.SetItemsProcessed(state.iterations() * kXmlItems);
}

BENCHMARK(BM_ObjectsWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObjectsRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortedSearch);
BENCHMARK(BM_VectorLowerBound);
BENCHMARK(BM_SortedInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlObjectsWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugiWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlObjectsRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugiRead)->Unit(benchmark::kMillisecond);

// Console table plus the time per iteration of every run, for the ratio lines.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> Times;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) Times[run.benchmark_name()] = run.GetAdjustedRealTime();
  }
};

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
  kv::InitializeUnits();
  benchmark::Initialize(&argc, argv);
  kv::TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const std::pair<const char*, const char*> pairs[] = {
      {"BM_ObjectsWrite", "BM_RawWrite"},       {"BM_ObjectsRead", "BM_RawRead"},
      {"BM_SortedSearch", "BM_VectorLowerBound"}, {"BM_SortedInsert", "BM_VectorInsert"},
      {"BM_XmlObjectsWrite", "BM_PugiWrite"},   {"BM_XmlObjectsRead", "BM_PugiRead"},
  };
  std::printf("\nThroughput of the object model relative to its peer (1.00 = as fast):\n");
  for (auto [ours, peer] : pairs) {
    auto o = reporter.Times.find(ours);
    auto p = reporter.Times.find(peer);
    if (o == reporter.Times.end() || p == reporter.Times.end()) continue;
    std::printf("ratio %-20s / %-20s %.2f\n", ours, peer, p->second / o->second);
  }
  kv::gObjects.reset();
  kv::gXmlObjects.reset();
  benchmark::Shutdown();
  kv::FinalizeUnits();
  return 0;
}
