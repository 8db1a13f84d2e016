// One value change reaching the data-aware edits. A field bound to n edits gets a new text (every
// TKVDBEdit reloads it through the binding), and n fields each bound to one edit get a new text
// each; the peer sets the same texts on n plain edits directly. The edits sit on one form of the
// headless toolkit in both cases, so what differs is the binding's own work: the field storing the
// text and notifying, the refresh guard, the field's display text, the properties refresh
// (visibility, enabled state, colours, alignment, limits).
#include "BenchRatios.h"
#include "data/KVDB.h"
#include "dbcontrols/KVDBControls.h"
#include "platform/backend/Backend.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/controls/DataModule.h"
#include "platform/controls/Form.h"
#include "platform/stdctrls/Edit.h"

#include <memory>
#include <vector>

namespace kv {
namespace {

const String kTexts[2] = {u"Ann Smith", u"Bob Jones"};

struct TBench {
  THeadlessBackend Backend;
  TBackendScope Scope{&Backend};
  TDataModule Module{nullptr};
  std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
  std::vector<TDataStringField*> Fields;
  std::vector<TCustomEdit*> Edits;

  // Alignment is held while the form is built: each edit shown by its binding would otherwise
  // realign every sibling, which makes building 100,000 edits quadratic. Only the timed change
  // matters here; Build() releases it once, like a form streamed in.
  TBench() {
    Form->SetBounds(0, 0, 800, 600);
    Form->DisableAlign();
  }
  void Build() { Form->EnableAlign(); }
  template <class T>
  T* AddEdit(int i) {
    auto* e = new T(Form.get());
    e->SetParent(Form.get());
    e->SetBounds((i % 4) * 200, (i / 4) % 20 * 30, 190, 24);
    Edits.push_back(e);
    return e;
  }
  TDataStringField* AddField() {
    auto* f = new TDataStringField(&Module);
    Fields.push_back(f);
    return f;
  }
};

void BM_OneFieldManyEdits_Ours(benchmark::State& state) {
  TBench b;
  TDataStringField* field = b.AddField();
  for (int i = 0; i < state.range(0); ++i) b.AddEdit<TKVDBEdit>(i)->SetKVField(field);
  b.Build();
  int k = 0;
  for (auto _ : state) field->SetText(kTexts[++k & 1]);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ManyFieldsOneEditEach_Ours(benchmark::State& state) {
  TBench b;
  for (int i = 0; i < state.range(0); ++i) b.AddEdit<TKVDBEdit>(i)->SetKVField(b.AddField());
  b.Build();
  int k = 0;
  for (auto _ : state) {
    const String& text = kTexts[++k & 1];
    for (TDataStringField* f : b.Fields) f->SetText(text);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PlainEdits_Peer(benchmark::State& state) {
  TBench b;
  for (int i = 0; i < state.range(0); ++i) b.AddEdit<TEdit>(i);
  b.Build();
  int k = 0;
  for (auto _ : state) {
    const String& text = kTexts[++k & 1];
    for (TCustomEdit* e : b.Edits) e->SetText(text);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_OneFieldManyEdits_Ours)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ManyFieldsOneEditEach_Ours)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainEdits_Peer)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
  std::vector<kv::bench::TRatio> ratios;
  for (const char* n : {"1000", "10000", "100000"}) {
    const std::string peer = std::string("BM_PlainEdits_Peer/") + n;
    ratios.push_back({std::string("BM_OneFieldManyEdits_Ours/") + n, peer, 2.0});
    ratios.push_back({std::string("BM_ManyFieldsOneEditEach_Ours/") + n, peer, 2.0});
  }
  return kv::bench::BenchMain(argc, argv, ratios);
}
