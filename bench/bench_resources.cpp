// Loading a data module from its text resource, beside pugixml parsing the same declarations as XML
// and walking them into values, in one run, for 1,000, 10,000 and 100,000 components:
//  - ours: ReadComponentResourceUtf8 of "object Fn: TBenchField ... end" blocks, five properties each
//    (integer, string, Boolean, float, and a reference to another field, half of them declared
//    further down), into a fresh root: every component created by class name, named, its
//    properties set through the registry, its reference linked, Loaded run;
//  - the peer: pugixml parsing <object name class Size Caption Visible Scale Source/> elements in
//    place and reading each into a struct, references resolved through a hash map of names.
// Freeing the loaded module is measured on its own (both sides pause while they free). Each side
// runs once before it is timed, so that both are measured with the heap the process already has
// rather than with memory the system hands out for the first time.
// The program prints ours / peer time for each size and how each side grows from size to size.
#include "BenchRatios.h"
#include "platform/classes/Component.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/resources/ComponentResource.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kv {
namespace {

class TBenchModule : public TComponent {
  KV_CLASS(TBenchModule, TComponent)
 public:
  using TComponent::TComponent;
};
KV_REGISTER(TBenchModule) {}

// A field-like component: what a record's field declares most often.
class TBenchField : public TComponent {
  KV_CLASS(TBenchField, TComponent)
 public:
  using TComponent::TComponent;
  int32_t Size = 0;
  String Caption;
  bool Visible = true;
  double Scale = 1.0;
  TBenchField* Source() const { return FSource; }
  void SetSource(TBenchField* value) {
    if (FSource) FSource->RemoveFreeNotification(this);
    FSource = value;
    if (value) value->FreeNotification(this);
  }
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FSource) FSource = nullptr;
  }

 private:
  TBenchField* FSource = nullptr;
};
KV_REGISTER(TBenchField) {
  P.Integer(u"Size", &TBenchField::Size).Default(0);
  P.String(u"Caption", &TBenchField::Caption).Default(u"");
  P.Boolean(u"Visible", &TBenchField::Visible).Default(true);
  P.Float(u"Scale", &TBenchField::Scale).Default(1.0);
  P.Component(u"Source", &TBenchField::Source, &TBenchField::SetSource);
}

// The field that field i refers to: about half of them declared further down.
int SourceOf(int i, int n) {
  return static_cast<int>((int64_t(i) * 7 + 3) % n);
}

std::string ResourceText(int n) {
  std::string text = "object Bench: TBenchModule\n";
  for (int i = 0; i < n; ++i) {
    const std::string k = std::to_string(i);
    text += "  object F" + k + ": TBenchField\n";
    text += "    Size = " + std::to_string(i % 97 + 1) + "\n";
    text += "    Caption = 'Field number " + k + "'\n";
    text += "    Visible = False\n";
    text += "    Scale = " + std::to_string(i % 10) + ".25\n";
    text += "    Source = F" + std::to_string(SourceOf(i, n)) + "\n";
    text += "  end\n";
  }
  return text + "end\n";
}

std::string XmlText(int n) {
  std::string text = "<object name=\"Bench\" class=\"TBenchModule\">\n";
  for (int i = 0; i < n; ++i) {
    const std::string k = std::to_string(i);
    text += "  <object name=\"F" + k + "\" class=\"TBenchField\" Size=\"" + std::to_string(i % 97 + 1) +
            "\" Caption=\"Field number " + k + "\" Visible=\"False\" Scale=\"" + std::to_string(i % 10) +
            ".25\" Source=\"F" + std::to_string(SourceOf(i, n)) + "\"/>\n";
  }
  return text + "</object>\n";
}

KV_UNIT_CLASSES(RegisterBenchClasses, TBenchField, TBenchModule)

std::unique_ptr<TBenchModule> Load(const std::string& text) {
  auto root = std::make_unique<TBenchModule>(nullptr);
  ReadComponentResourceUtf8(*root, text, u"bench.kvr");
  return root;
}

void BM_LoadResource(benchmark::State& state) {
  RegisterBenchClasses();
  const int n = static_cast<int>(state.range(0));
  const std::string text = ResourceText(n);
  Load(text).reset();
  for (auto _ : state) {
    std::unique_ptr<TBenchModule> root = Load(text);
    state.PauseTiming();
    if (root->ComponentCount() != n) state.SkipWithError("wrong count");
    root.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_FreeModule(benchmark::State& state) {
  RegisterBenchClasses();
  const int n = static_cast<int>(state.range(0));
  const std::string text = ResourceText(n);
  Load(text).reset();
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<TBenchModule> root = Load(text);
    state.ResumeTiming();
    root.reset();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

struct TPeerField {
  std::string Name;
  int Size = 0;
  std::string Caption;
  bool Visible = true;
  double Scale = 1.0;
  std::string_view SourceName;
  TPeerField* Source = nullptr;
};

// The peer's whole work on one document: parse in place, read every field, resolve references.
// Answers false when the document is not what was written.
bool PeerRead(std::vector<char>& buffer, int n, std::vector<TPeerField>& fields) {
  pugi::xml_document doc;
  if (!doc.load_buffer_inplace(buffer.data(), buffer.size())) return false;
  std::unordered_map<std::string_view, TPeerField*> byName;
  fields.reserve(static_cast<size_t>(n));
  byName.reserve(static_cast<size_t>(n));
  for (pugi::xml_node node : doc.document_element().children()) {
    if (std::strcmp(node.attribute("class").value(), "TBenchField") != 0) return false;
    TPeerField& f = fields.emplace_back();
    f.Name = node.attribute("name").value();
    f.Size = node.attribute("Size").as_int();
    f.Caption = node.attribute("Caption").value();
    f.Visible = node.attribute("Visible").as_bool(true);
    f.Scale = node.attribute("Scale").as_double(1.0);
    f.SourceName = node.attribute("Source").value();
    byName.emplace(f.Name, &f);
  }
  for (TPeerField& f : fields) {
    auto it = byName.find(f.SourceName);
    if (it == byName.end()) return false;
    f.Source = it->second;
  }
  return static_cast<int>(fields.size()) == n;
}

void BM_PugiXml(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string text = XmlText(n);
  std::vector<char> buffer(text.begin(), text.end());
  {
    std::vector<TPeerField> warmUp;
    PeerRead(buffer, n, warmUp);
  }
  for (auto _ : state) {
    state.PauseTiming();
    std::memcpy(buffer.data(), text.data(), text.size());
    std::vector<TPeerField> fields;
    state.ResumeTiming();
    if (!PeerRead(buffer, n, fields)) state.SkipWithError("bad document");
    benchmark::DoNotOptimize(fields.data());
    state.PauseTiming();
    fields = {};
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// Ours and the peer side by side for each size, so that both meet the same load of the machine.
BENCHMARK(BM_LoadResource)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugiXml)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadResource)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugiXml)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadResource)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugiXml)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeModule)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
  return kv::bench::BenchMain(argc, argv,
                              {{"BM_LoadResource/1000", "BM_PugiXml/1000", 3.0},
                               {"BM_LoadResource/10000", "BM_PugiXml/10000", 3.0},
                               {"BM_LoadResource/100000", "BM_PugiXml/100000", 3.0},
                               {"BM_LoadResource/10000", "BM_LoadResource/1000"},
                               {"BM_LoadResource/100000", "BM_LoadResource/10000"},
                               {"BM_PugiXml/10000", "BM_PugiXml/1000"},
                               {"BM_PugiXml/100000", "BM_PugiXml/10000"},
                               {"BM_FreeModule/10000", "BM_FreeModule/1000"},
                               {"BM_FreeModule/100000", "BM_FreeModule/10000"}});
}
