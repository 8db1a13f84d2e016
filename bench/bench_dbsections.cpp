// Sections of a form that follow a field. One field that hides its controls while empty is bound
// to n display controls (group boxes, bevels and caption labels in turn); each pass fills it and
// empties it again, so every control is shown and hidden once through the binding. The peer shows
// and hides n plain controls of the same kinds directly (both on panels of 100 controls). And a tab set that takes its tabs from a
// field's lookup of n items makes them anew when an item's caption changes; the peer fills a plain
// tab set with the same n texts by code.
#include "BenchRatios.h"
#include "controls/KVControls.h"
#include "controls/KVTabs.h"
#include "data/KVDB.h"
#include "dbcontrols/KVDBControls.h"
#include "lookups/LookUp.h"
#include "platform/backend/Backend.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/classes/UpdateGuard.h"
#include "platform/controls/DataModule.h"
#include "platform/controls/Form.h"
#include "platform/stdctrls/ExtCtrls.h"
#include "platform/stdctrls/Panels.h"

#include <memory>
#include <vector>

namespace kv {
namespace {

struct TBench {
  THeadlessBackend Backend;
  TBackendScope Scope{&Backend};
  TDataModule Module{nullptr};
  std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);

  // Alignment is held while the form is built (each control shown would realign its siblings).
  TBench() {
    Form->SetBounds(0, 0, 800, 600);
    Form->DisableAlign();
  }
  void Build() { Form->EnableAlign(); }
  // Controls sit on panels of 100, as sections of a form sit in their containers: showing or
  // hiding a control costs the platform a pass over its siblings, so one parent of 100,000
  // controls would measure that pass rather than the binding (see docs/PERFORMANCE.md).
  template <class T>
  T* Add(int i) {
    if (i % 100 == 0) {
      Panel = new TPanel(Form.get());
      Panel->SetParent(Form.get());
      Panel->SetBounds(0, 0, 800, 600);
    }
    auto* c = new T(Form.get());
    c->SetParent(Panel);
    c->SetBounds((i % 4) * 200, (i / 4) % 20 * 30, 190, 24);
    return c;
  }
  TPanel* Panel = nullptr;
};

// One field per panel of 100 controls: a field bound to 100,000 controls makes unbinding them
// quadratic (each leaves the field's lists one by one; see docs/PERFORMANCE.md).
void BM_SectionsFollowField_Ours(benchmark::State& state) {
  TBench b;
  std::vector<TDataStringField*> fields;
  for (int i = 0; i < state.range(0); ++i) {
    if (i % 100 == 0) {
      fields.push_back(new TDataStringField(&b.Module));
      fields.back()->SetCaption(u"Delivery address");
      fields.back()->SetHideContrtolsIfEmpty(true);
    }
    TDataStringField* field = fields.back();
    if (i % 3 == 0) b.Add<TKVDBGroupBox>(i)->SetKVField(field);
    if (i % 3 == 1) b.Add<TKVDBBevel>(i)->SetKVField(field);
    if (i % 3 == 2) b.Add<TKVDBCaptionLabel>(i)->SetKVField(field);
  }
  b.Build();
  for (auto _ : state) {
    for (TDataStringField* f : fields) f->SetText(u"12 Long Street");
    for (TDataStringField* f : fields) f->Clear();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}

void BM_SectionsShownByCode_Peer(benchmark::State& state) {
  TBench b;
  std::vector<TControl*> controls;
  for (int i = 0; i < state.range(0); ++i) {
    if (i % 3 == 0) controls.push_back(b.Add<TKVGroupBox>(i));
    if (i % 3 == 1) controls.push_back(b.Add<TBevel>(i));
    if (i % 3 == 2) {
      auto* label = b.Add<TKVLabel>(i);
      label->SetCaption(u"Delivery address");
      controls.push_back(label);
    }
  }
  b.Build();
  for (auto _ : state) {
    for (TControl* c : controls) c->SetVisible(true);
    for (TControl* c : controls) c->SetVisible(false);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}

void BM_TabsFromLookUp_Ours(benchmark::State& state) {
  TBench b;
  auto* lookUp = new TLookUp(&b.Module);
  for (int i = 0; i < state.range(0); ++i) lookUp->AddItem(u"Tab " + IntToStr(i), u"", u"Hint " + IntToStr(i), i);
  auto* field = new TDataLookUpField(&b.Module);
  field->SetLookUp(lookUp);
  field->SetValueMode(vmItemIndex);
  field->SetAsInteger(1);
  auto* tabs = b.Add<TKVDBTabSetExt>(0);
  tabs->SetTabsFromFieldLookUp(true);
  tabs->SetKVField(field);
  b.Build();
  const String names[2] = {u"First", u"Tab 0"};
  int k = 0;
  for (auto _ : state) lookUp->GetItem(0)->SetCaption(names[++k & 1]);  // the tabs are made anew
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_TabsByCode_Peer(benchmark::State& state) {
  TBench b;
  std::vector<String> texts;
  for (int i = 0; i < state.range(0); ++i) texts.push_back(u"Tab " + IntToStr(i) + u"|Hint " + IntToStr(i));
  auto* tabs = b.Add<TKVTabSetExt>(0);
  b.Build();
  const String names[2] = {u"First|Hint 0", u"Tab 0|Hint 0"};
  int k = 0;
  for (auto _ : state) {
    texts[0] = names[++k & 1];
    TUpdateGuard guard(*tabs->Tabs());
    tabs->Tabs()->Clear();
    for (const String& t : texts) tabs->Tabs()->Add(t);
    tabs->SetTabIndex(1);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_SectionsFollowField_Ours)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SectionsShownByCode_Peer)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
// Not at 100,000: adding a tab looks for the smallest free Id among all tabs, so filling a tab set
// is quadratic on both sides (see docs/PERFORMANCE.md).
BENCHMARK(BM_TabsFromLookUp_Ours)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabsByCode_Peer)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
  std::vector<kv::bench::TRatio> ratios;
  for (const char* n : {"1000", "10000", "100000"})
    ratios.push_back({std::string("BM_SectionsFollowField_Ours/") + n, std::string("BM_SectionsShownByCode_Peer/") + n, 2.0});
  for (const char* n : {"1000", "10000"})
    ratios.push_back({std::string("BM_TabsFromLookUp_Ours/") + n, std::string("BM_TabsByCode_Peer/") + n, 1.5});
  return kv::bench::BenchMain(argc, argv, ratios);
}
