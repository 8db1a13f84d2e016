// The object model against its peers, in one run, at 1,000, 10,000 and 100,000 items:
//  - collections: appending items, detaching them all (Clear) and freeing them all, beside a
//    std::vector of the same pointers doing the same work;
//  - the binary object stream: writing and reading small registered objects (class code, an
//    integer and a double) through a file, beside raw writes and reads of the same bytes through
//    the same 64 KB memory buffer (reads once into a vector of structs, the physical limit, and
//    once allocating every item on the heap, the floor of a one-object-per-item model);
//  - sorted search beside std::lower_bound over the same item pointers, and sorted insert beside
//    std::lower_bound with vector::insert;
//  - the XML form beside pugixml alone building and walking the same document.
// Small sizes repeat the work on several copies, so that every timed pass handles at least 100,000
// items; the "per_item" column is the time per item, which stays flat where cost grows linearly.
// The ratio lines after the table are time ratios, ours over the peer's: lower is better.
#include "BenchRatios.h"

#include "objects/Objects7.h"
#include "platform/classes/Collection.h"
#include "platform/xml/XmlDocument.h"

#include <pugixml.hpp>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace kv {
namespace {

constexpr int64_t kSizes[] = {1000, 10000, 100000};
constexpr int64_t kMinItemsPerPass = 100000;
constexpr size_t kBufferSize = 64 * 1024;
constexpr size_t kProbes = 1 << 16;

// Copies handled per timed pass for collections of n items.
int64_t Reps(int64_t n) { return std::max<int64_t>(1, kMinItemsPerPass / n); }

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
  void LoadXml(TXmlDocument& reader) override { ReadXmlInteger(reader, u"Value", Value); }
  void StoreXml(TXmlDocument& writer) override { WriteXmlInteger(writer, u"Value", Value); }
};
KV_REGISTER_STREAMABLE_CODE(TBenchItem, TBenchItem::Code) {}

// The peers' item: the same payload.
struct TRawItem {
  int32_t Value;
  double Amount;
};

// Items sorted by Value, key and order compiled in.
using TByValue = TSortedCollectionOf<TBenchItem, TMemberKey<&TBenchItem::Value>>;

// The same order through the two virtual calls, as a subclass that overrides them gets it.
class TByValueVirtual : public TCustomSortedCollection {
 public:
  const void* KeyOf(TObject* item) override { return &static_cast<TBenchItem*>(item)->Value; }
  int32_t Compare(const void* a, const void* b) override {
    const int32_t x = *static_cast<const int32_t*>(a);
    const int32_t y = *static_cast<const int32_t*>(b);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
};

void SetPerItem(benchmark::State& state, int64_t itemsPerPass) {
  state.SetItemsProcessed(state.iterations() * itemsPerPass);
  state.counters["per_item"] = benchmark::Counter(static_cast<double>(itemsPerPass),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

std::vector<int32_t> RandomKeys(int64_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<int32_t> keys(static_cast<size_t>(count));
  for (auto& k : keys) k = static_cast<int32_t>(random() % 10000000);
  return keys;
}

// n items with values 0, 1, ... (or the given keys), owned by the caller.
std::vector<std::unique_ptr<TBenchItem>> MakeItems(int64_t n, const std::vector<int32_t>* keys = nullptr) {
  std::vector<std::unique_ptr<TBenchItem>> items;
  items.reserve(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i) {
    auto item = std::make_unique<TBenchItem>();
    item->Value = keys ? (*keys)[static_cast<size_t>(i)] : static_cast<int32_t>(i);
    item->Amount = static_cast<double>(i) * 0.5;
    items.push_back(std::move(item));
  }
  return items;
}

// A collection of n items for the stream benchmarks, made once per size.
TObjectCollection& StreamList(int64_t n) {
  static std::map<int64_t, std::unique_ptr<TObjectCollection>> lists;
  auto& list = lists[n];
  if (!list) {
    list = std::make_unique<TObjectCollection>(static_cast<int32_t>(n));
    for (auto& item : MakeItems(n)) list->Insert(std::move(item));
  }
  return *list;
}

std::string TempFile(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("kv-bench-" + std::to_string(::getpid()) + "-" + name)).string();
}

// ---- Collections

void BM_CollectionInsert(benchmark::State& state) {
  const int64_t n = state.range(0), reps = Reps(n);
  auto items = MakeItems(n);
  std::vector<std::unique_ptr<TObjectCollection>> lists(static_cast<size_t>(reps));
  for (auto _ : state) {
    for (auto& list : lists) {
      list = std::make_unique<TObjectCollection>();
      for (auto& item : items) list->Insert(item.get());
    }
    state.PauseTiming();
    for (auto& list : lists) list->DeleteAll();  // the items stay with the benchmark
    state.ResumeTiming();
  }
  SetPerItem(state, n * reps);
}

void BM_VectorInsert(benchmark::State& state) {
  const int64_t n = state.range(0), reps = Reps(n);
  auto items = MakeItems(n);
  std::vector<std::vector<TObject*>> lists(static_cast<size_t>(reps));
  for (auto _ : state) {
    for (auto& list : lists) {
      list = std::vector<TObject*>();
      for (auto& item : items) list.push_back(item.get());
      benchmark::DoNotOptimize(list.data());
    }
  }
  SetPerItem(state, n * reps);
}

void BM_CollectionClear(benchmark::State& state) {
  const int64_t n = state.range(0), reps = Reps(n);
  auto items = MakeItems(n);
  std::vector<TObjectCollection> lists(static_cast<size_t>(reps));
  for (auto _ : state) {
    state.PauseTiming();
    for (auto& list : lists)
      for (auto& item : items) list.Insert(item.get());
    state.ResumeTiming();
    for (auto& list : lists) list.Clear();
  }
  SetPerItem(state, n * reps);
}

// Frees collections of n fresh items each; made is called untimed to make one.
template <class TList>
void RunFree(benchmark::State& state) {
  const int64_t n = state.range(0), reps = Reps(n);
  std::vector<std::unique_ptr<TList>> lists(static_cast<size_t>(reps));
  for (auto _ : state) {
    state.PauseTiming();
    for (auto& list : lists) {
      list = std::make_unique<TList>();
      for (auto& item : MakeItems(n)) list->Insert(std::move(item));
    }
    state.ResumeTiming();
    for (auto& list : lists) list.reset();
  }
  SetPerItem(state, n * reps);
}

void BM_CollectionFree(benchmark::State& state) { RunFree<TObjectCollection>(state); }
void BM_SortedFree(benchmark::State& state) { RunFree<TByValue>(state); }

void BM_VectorFree(benchmark::State& state) {
  const int64_t n = state.range(0), reps = Reps(n);
  std::vector<std::vector<std::unique_ptr<TBenchItem>>> lists(static_cast<size_t>(reps));
  for (auto _ : state) {
    state.PauseTiming();
    for (auto& list : lists) list = MakeItems(n);
    state.ResumeTiming();
    for (auto& list : lists) list.clear();
  }
  SetPerItem(state, n * reps);
}

// The platform's owned collection (list-valued published properties), cleared.
void BM_PlatformCollectionClear(benchmark::State& state) {
  const int64_t n = state.range(0), reps = Reps(n);
  std::vector<std::unique_ptr<TCollection>> lists(static_cast<size_t>(reps));
  for (auto& list : lists) list = std::make_unique<TCollection>(CollectionItemClassOf<TCollectionItem>());
  for (auto _ : state) {
    state.PauseTiming();
    for (auto& list : lists)
      for (int64_t i = 0; i < n; ++i) list->Add();
    state.ResumeTiming();
    for (auto& list : lists) list->Clear();
  }
  SetPerItem(state, n * reps);
}

// ---- Binary object stream and raw file access through a 64 KB buffer

void BM_ObjectsWrite(benchmark::State& state) {
  const int64_t n = state.range(0), reps = Reps(n);
  TObjectCollection& list = StreamList(n);
  const std::string path = TempFile("objects-write.kv");
  for (auto _ : state) {
    TFileStream file(Utf8ToString(path), fmCreate);
    TObjectStream s(file);
    for (int64_t r = 0; r < reps; ++r) s.PutObject(list);
    s.Flush();
  }
  SetPerItem(state, n * reps);
  state.SetBytesProcessed(state.iterations() * reps * (16 + n * 16));
  std::filesystem::remove(path);
}

// Raw writes into a 64 KB buffer, written out with write(2) when full: what our stream does.
class TRawWriter {
 public:
  explicit TRawWriter(const std::string& path) : FHandle(::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0666)) {}
  ~TRawWriter() {
    Flush();
    ::close(FHandle);
  }
  template <class T>
  void Put(const T& value) {
    if (FLength + sizeof(T) > kBufferSize) Flush();
    std::memcpy(FBuffer + FLength, &value, sizeof(T));
    FLength += sizeof(T);
  }
  void Flush() {
    if (FLength > 0 && ::write(FHandle, FBuffer, FLength) != static_cast<ssize_t>(FLength)) std::abort();
    FLength = 0;
  }

 private:
  int FHandle;
  size_t FLength = 0;
  char FBuffer[kBufferSize];
};

void BM_RawWrite(benchmark::State& state) {
  const int64_t n = state.range(0), reps = Reps(n);
  const std::string path = TempFile("raw-write.bin");
  std::vector<TRawItem> items(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i) items[static_cast<size_t>(i)] = {static_cast<int32_t>(i), static_cast<double>(i) * 0.5};
  for (auto _ : state) {
    auto out = std::make_unique<TRawWriter>(path);
    for (int64_t r = 0; r < reps; ++r) {
      out->Put(int32_t{150});
      out->Put(static_cast<int32_t>(n));
      out->Put(static_cast<int32_t>(n));
      out->Put(int32_t{10});
      for (const TRawItem& item : items) {
        out->Put(TBenchItem::Code);
        out->Put(item.Value);
        out->Put(item.Amount);
      }
    }
  }
  SetPerItem(state, n * reps);
  state.SetBytesProcessed(state.iterations() * reps * (16 + n * 16));
  std::filesystem::remove(path);
}

// The file the read benchmarks read: reps copies of the collection of n items.
std::string ReadFile(int64_t n) {
  const std::string path = TempFile("read-" + std::to_string(n) + ".kv");
  if (!std::filesystem::exists(path)) {
    TFileStream file(Utf8ToString(path), fmCreate);
    TObjectStream s(file);
    for (int64_t r = 0, reps = Reps(n); r < reps; ++r) s.PutObject(StreamList(n));
  }
  return path;
}

void BM_ObjectsRead(benchmark::State& state) {
  const int64_t n = state.range(0), reps = Reps(n);
  const std::string path = ReadFile(n);
  std::vector<std::unique_ptr<TStreamableObject>> lists(static_cast<size_t>(reps));
  for (auto _ : state) {
    TFileStream file(Utf8ToString(path), fmOpenRead);
    TObjectStream s(file);
    for (auto& list : lists) list = s.GetObject();
    state.PauseTiming();
    if (static_cast<TObjectCollection&>(*lists.back()).Count() != n) state.SkipWithError("short read");
    for (auto& list : lists) list.reset();
    state.ResumeTiming();
  }
  SetPerItem(state, n * reps);
  state.SetBytesProcessed(state.iterations() * reps * (16 + n * 16));
}

// Raw reads through a 64 KB buffer refilled with read(2): what our stream does.
class TRawReader {
 public:
  explicit TRawReader(const std::string& path) : FHandle(::open(path.c_str(), O_RDONLY)) {}
  ~TRawReader() { ::close(FHandle); }
  template <class T>
  T Get() {
    T value;
    if (FEnd - FPos < sizeof(T)) Refill(sizeof(T));
    std::memcpy(&value, FBuffer + FPos, sizeof(T));
    FPos += sizeof(T);
    return value;
  }

 private:
  void Refill(size_t need) {
    const size_t kept = FEnd - FPos;
    std::memmove(FBuffer, FBuffer + FPos, kept);
    const ssize_t got = ::read(FHandle, FBuffer + kept, kBufferSize - kept);
    if (got <= 0 || kept + static_cast<size_t>(got) < need) std::abort();
    FPos = 0;
    FEnd = kept + static_cast<size_t>(got);
  }
  int FHandle;
  size_t FPos = 0;
  size_t FEnd = 0;
  char FBuffer[kBufferSize];
};

// Reads the head of a stored collection and answers its count.
int32_t RawHead(TRawReader& in) {
  const auto code = in.Get<int32_t>();
  const auto count = in.Get<int32_t>();
  in.Get<int32_t>();
  in.Get<int32_t>();
  if (code != 150) std::abort();
  return count;
}

void RawItem(TRawReader& in, TRawItem& item) {
  if (in.Get<int32_t>() != TBenchItem::Code) std::abort();
  item.Value = in.Get<int32_t>();
  item.Amount = in.Get<double>();
}

void BM_RawRead(benchmark::State& state) {
  const int64_t n = state.range(0), reps = Reps(n);
  const std::string path = ReadFile(n);
  std::vector<std::vector<TRawItem>> lists(static_cast<size_t>(reps));
  for (auto _ : state) {
    auto in = std::make_unique<TRawReader>(path);
    for (auto& list : lists) {
      const int32_t count = RawHead(*in);
      list.resize(static_cast<size_t>(count));
      for (TRawItem& item : list) RawItem(*in, item);
    }
    benchmark::DoNotOptimize(lists.back().data());
    state.PauseTiming();
    for (auto& list : lists) list = {};
    state.ResumeTiming();
  }
  SetPerItem(state, n * reps);
  state.SetBytesProcessed(state.iterations() * reps * (16 + n * 16));
}

void BM_RawReadHeap(benchmark::State& state) {
  const int64_t n = state.range(0), reps = Reps(n);
  const std::string path = ReadFile(n);
  std::vector<std::vector<TRawItem*>> lists(static_cast<size_t>(reps));
  for (auto _ : state) {
    auto in = std::make_unique<TRawReader>(path);
    for (auto& list : lists) {
      const int32_t count = RawHead(*in);
      list.reserve(static_cast<size_t>(count));
      for (int32_t i = 0; i < count; ++i) {
        auto* item = new TRawItem;
        RawItem(*in, *item);
        list.push_back(item);
      }
    }
    benchmark::DoNotOptimize(lists.back().data());
    state.PauseTiming();
    for (auto& list : lists) {
      for (TRawItem* item : list) delete item;
      list = {};
    }
    state.ResumeTiming();
  }
  SetPerItem(state, n * reps);
  state.SetBytesProcessed(state.iterations() * reps * (16 + n * 16));
}

// ---- Sorted collections and std::lower_bound over the same items

// A sorted collection of n random keys and the probes searched for, made once per size.
template <class TList>
struct TSortedFixture {
  TList List;
  // More probes than a branch predictor can learn the paths of.
  std::vector<int32_t> Probes = RandomKeys(kProbes, 2);
  explicit TSortedFixture(int64_t n) {
    for (auto& item : MakeItems(n, &Keys(n))) List.Insert(std::move(item));
  }
  static const std::vector<int32_t>& Keys(int64_t n) {
    static std::map<int64_t, std::vector<int32_t>> keys;
    auto& k = keys[n];
    if (k.empty()) k = RandomKeys(n, 1);
    return k;
  }
};

template <class TList>
void RunSortedSearch(benchmark::State& state) {
  TSortedFixture<TList> fixture(state.range(0));
  size_t i = 0;
  for (auto _ : state) {
    int32_t index = 0;
    const int32_t key = fixture.Probes[i++ & (kProbes - 1)];
    benchmark::DoNotOptimize(fixture.List.Search(&key, index));
    benchmark::DoNotOptimize(index);
  }
  SetPerItem(state, 1);
}

void BM_SortedSearch(benchmark::State& state) { RunSortedSearch<TByValue>(state); }
void BM_SortedSearchVirtual(benchmark::State& state) { RunSortedSearch<TByValueVirtual>(state); }

void BM_LowerBound(benchmark::State& state) {
  TSortedFixture<TByValue> fixture(state.range(0));
  const std::vector<TObject*> items(fixture.List.begin(), fixture.List.end());  // the same pointers
  size_t i = 0;
  for (auto _ : state) {
    const int32_t key = fixture.Probes[i++ & (kProbes - 1)];
    auto at = std::lower_bound(items.begin(), items.end(), key,
                               [](TObject* item, int32_t k) { return static_cast<TBenchItem*>(item)->Value < k; });
    benchmark::DoNotOptimize(at != items.end() && static_cast<TBenchItem*>(*at)->Value == key);
    benchmark::DoNotOptimize(at);
  }
  SetPerItem(state, 1);
}

// Inserts n items in random key order (or ascending with range(1) = 1); the items are made once.
void BM_SortedInsert(benchmark::State& state) {
  const int64_t n = state.range(0), reps = Reps(n);
  std::vector<int32_t> keys = RandomKeys(n, 3);
  if (state.range(1)) std::sort(keys.begin(), keys.end());
  auto items = MakeItems(n, &keys);
  std::vector<TByValue> lists(static_cast<size_t>(reps));
  for (auto _ : state) {
    for (auto& list : lists)
      for (auto& item : items) list.Insert(item.get());
    state.PauseTiming();
    for (auto& list : lists) list.DeleteAll();
    state.ResumeTiming();
  }
  SetPerItem(state, n * reps);
}

void BM_VectorSortedInsert(benchmark::State& state) {
  const int64_t n = state.range(0), reps = Reps(n);
  std::vector<int32_t> keys = RandomKeys(n, 3);
  if (state.range(1)) std::sort(keys.begin(), keys.end());
  auto items = MakeItems(n, &keys);
  std::vector<std::vector<TBenchItem*>> lists(static_cast<size_t>(reps));
  for (auto _ : state) {
    for (auto& list : lists) {
      list = {};
      for (auto& item : items) {
        auto at = std::lower_bound(list.begin(), list.end(), item->Value,
                                   [](TBenchItem* a, int32_t k) { return a->Value < k; });
        list.insert(at, item.get());
      }
      benchmark::DoNotOptimize(list.data());
    }
  }
  SetPerItem(state, n * reps);
}

// ---- XML form and pugixml alone

void BM_XmlObjectsWrite(benchmark::State& state) {
  const int64_t n = state.range(0);
  TObjectCollection& list = StreamList(n);
  for (auto _ : state) {
    TMemoryStream out;
    StoreXmlDocument(out, list);
    benchmark::DoNotOptimize(out.Memory());
  }
  SetPerItem(state, n);
}

std::string PugiDocument(int64_t n) {
  pugi::xml_document doc;
  pugi::xml_node list = doc.append_child("KVObjectStream").append_child("TObjectCollection");
  list.append_attribute("RegCode").set_value(150);
  pugi::xml_node items = list.append_child("TObjectCollection");
  for (int64_t i = 0; i < n; ++i) {
    pugi::xml_node item = items.append_child("TBenchItem");
    item.append_attribute("RegCode").set_value(TBenchItem::Code);
    pugi::xml_node value = item.append_child("Value");
    value.text().set(static_cast<int>(i));
    value.append_attribute("Typ").set_value("Integer");
  }
  std::ostringstream out;
  doc.save(out, "  ");
  return std::move(out).str();
}

void BM_PugiWrite(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PugiDocument(state.range(0)));
  SetPerItem(state, state.range(0));
}

void BM_XmlObjectsRead(benchmark::State& state) {
  const int64_t n = state.range(0);
  TMemoryStream source;
  StoreXmlDocument(source, StreamList(n));
  const std::vector<uint8_t> text = source.Bytes();
  for (auto _ : state) {
    TReadOnlyMemoryStream in(text.data(), static_cast<int64_t>(text.size()));
    auto list = LoadXmlDocument(in);
    benchmark::DoNotOptimize(list.get());
    state.PauseTiming();
    list.reset();
    state.ResumeTiming();
  }
  SetPerItem(state, n);
}

void BM_PugiRead(benchmark::State& state) {
  const std::string text = PugiDocument(state.range(0));
  for (auto _ : state) {
    pugi::xml_document doc;
    doc.load_buffer(text.data(), text.size());
    std::vector<TRawItem> items;
    for (pugi::xml_node item : doc.document_element().first_child().first_child().children()) {
      if (item.attribute("RegCode").as_int() != TBenchItem::Code) state.SkipWithError("bad code");
      items.push_back({item.child("Value").text().as_int(), 0});
    }
    benchmark::DoNotOptimize(items.data());
  }
  SetPerItem(state, state.range(0));
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int64_t n : kSizes) b->Arg(n);
}

void OrderAndSizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"n", "in_order"});
  for (int64_t order : {0, 1})
    for (int64_t n : kSizes) b->Args({n, order});
}

BENCHMARK(BM_CollectionInsert)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VectorInsert)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CollectionClear)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CollectionFree)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortedFree)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VectorFree)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlatformCollectionClear)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ObjectsWrite)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawWrite)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ObjectsRead)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawRead)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawReadHeap)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortedSearch)->Apply(Sizes);
BENCHMARK(BM_SortedSearchVirtual)->Apply(Sizes);
BENCHMARK(BM_LowerBound)->Apply(Sizes);
BENCHMARK(BM_SortedInsert)->Apply(OrderAndSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VectorSortedInsert)->Apply(OrderAndSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XmlObjectsWrite)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PugiWrite)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XmlObjectsRead)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PugiRead)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

// Ours against the peer at every size; aim 0 prints the ratio without one.
std::vector<bench::TRatio> Ratios() {
  const struct {
    const char* Ours;
    const char* Peer;
    double Aim;
  } pairs[] = {
      {"BM_CollectionInsert", "BM_VectorInsert", 0},
      {"BM_CollectionFree", "BM_VectorFree", 0},
      {"BM_SortedFree", "BM_VectorFree", 0},
      {"BM_ObjectsWrite", "BM_RawWrite", 2.0},
      {"BM_ObjectsRead", "BM_RawRead", 0},
      {"BM_ObjectsRead", "BM_RawReadHeap", 1.25},
      {"BM_SortedSearch", "BM_LowerBound", 2.0},
      {"BM_SortedSearchVirtual", "BM_LowerBound", 0},
      {"BM_XmlObjectsWrite", "BM_PugiWrite", 0},
      {"BM_XmlObjectsRead", "BM_PugiRead", 0},
  };
  // Names built by appending: g++ 12 sees false overlaps in chains of operator+ on strings.
  auto named = [](const char* name, const std::string& args) {
    std::string text(name);
    text.append(args);
    return text;
  };
  std::vector<bench::TRatio> ratios;
  for (const auto& p : pairs)
    for (int64_t n : kSizes) {
      std::string size("/");
      size.append(std::to_string(n));
      ratios.push_back({named(p.Ours, size), named(p.Peer, size), p.Aim});
    }
  for (int order : {0, 1})
    for (int64_t n : kSizes) {
      std::string args("/n:");
      args.append(std::to_string(n)).append("/in_order:").append(std::to_string(order));
      ratios.push_back({named("BM_SortedInsert", args), named("BM_VectorSortedInsert", args), 0});
    }
  return ratios;
}

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
  // Both sides allocate and free hundreds of thousands of small objects per pass. With glibc's
  // defaults the cost of a pass then depends on what the pass before it freed (the heap is handed
  // back to the system and faulted in again, large blocks merge the small free ones first), which
  // swings either side by several times between runs. The heap stays with the process instead,
  // as in a program that has run for a while; the same for ours and for the peers.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_TOP_PAD, 64 << 20);
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  const int result = kv::bench::BenchMain(argc, argv, kv::Ratios());
  for (int64_t n : kv::kSizes) std::filesystem::remove(kv::TempFile("read-" + std::to_string(n) + ".kv"));
  return result;
}
