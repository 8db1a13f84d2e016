// The resource checker on data modules of 1,000 / 10,000 / 100,000 fields with five properties each
// (a string, an integer, a Boolean, a float and a reference to the field before), beside pugixml
// parsing and walking the same module as XML (one element per field, properties as attributes,
// pugixml's fastest form). The parser alone is measured too: the part of a check that reading the
// text costs whatever is done with it.
#include "BenchRatios.h"

#include "platform/classes/PropertyRegistry.h"
#include "platform/controls/DataModule.h"
#include "platform/resources/ResourceCheck.h"
#include "platform/resources/ResourceParser.h"

#include <pugixml.hpp>

#include <string>

namespace kv {
namespace {

class TBenchField : public TComponent {
  KV_CLASS(TBenchField, TComponent)
 public:
  explicit TBenchField(TComponent* owner) : TComponent(owner) {}
  String Caption;
  int32_t MaxLength = 0;
  bool Visible = true;
  double Scale = 1;
  TBenchField* Source = nullptr;
};
KV_REGISTER(TBenchField) {
  P.String(u"Caption", &TBenchField::Caption).Default(u"");
  P.Integer(u"MaxLength", &TBenchField::MaxLength).Default(0);
  P.Boolean(u"Visible", &TBenchField::Visible).Default(true);
  P.Float(u"Scale", &TBenchField::Scale).Default(1.0);
  P.Component(u"Source", &TBenchField::Source);
}

std::string ResourceText(int fields) {
  std::string text = "object Module: TDataModule\n";
  for (int i = 1; i <= fields; ++i) {
    const std::string n = std::to_string(i);
    text += "  object Field" + n + ": TBenchField\n    Caption = 'Field " + n + "'\n    MaxLength = " + n +
            "\n    Visible = False\n    Scale = 1.5\n    Source = " +
            (i > 1 ? "Field" + std::to_string(i - 1) : "nil") + "\n  end\n";
  }
  return text + "end\n";
}

std::string XmlText(int fields) {
  std::string text = "<object name=\"Module\" class=\"TDataModule\">\n";
  for (int i = 1; i <= fields; ++i) {
    const std::string n = std::to_string(i);
    text += "  <object name=\"Field" + n + "\" class=\"TBenchField\" Caption=\"Field " + n +
            "\" MaxLength=\"" + n + "\" Visible=\"False\" Scale=\"1.5\" Source=\"" +
            (i > 1 ? "Field" + std::to_string(i - 1) : "nil") + "\"/>\n";
  }
  return text + "</object>\n";
}


// The whole check as kvres runs it: UTF-8 to text, parse, walk against the registries (a new schema
// every time, so no scratch instance is reused between runs).
void BM_KvResCheck(benchmark::State& state) {
  const std::string utf8 = ResourceText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const std::vector<TResDiagnostic> found = CheckResources({{u"Module.kvr", Utf8ToString(utf8)}});
    if (!found.empty()) state.SkipWithError("the generated module is not clean");
    benchmark::DoNotOptimize(found.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_KvResParseOnly(benchmark::State& state) {
  const std::string utf8 = ResourceText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TResObject tree = ParseResource(Utf8ToString(utf8), u"Module.kvr");
    benchmark::DoNotOptimize(tree.Children.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PugixmlParseAndWalk(benchmark::State& state) {
  const std::string xml = XmlText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) state.SkipWithError("pugixml refused the document");
    size_t seen = 0;
    for (pugi::xml_node field : doc.first_child().children())
      for (pugi::xml_attribute a : field.attributes()) seen += std::char_traits<char>::length(a.value());
    benchmark::DoNotOptimize(seen);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_KvResCheck)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KvResParseOnly)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlParseAndWalk)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
  std::vector<kv::bench::TRatio> ratios;
  for (const char* n : {"1000", "10000", "100000"}) {
    ratios.push_back({std::string("BM_KvResCheck/") + n, std::string("BM_PugixmlParseAndWalk/") + n, 3.0});
    ratios.push_back({std::string("BM_KvResCheck/") + n, std::string("BM_KvResParseOnly/") + n});
  }
  // Growth: ten times the fields should take about ten times as long.
  ratios.push_back({"BM_KvResCheck/10000", "BM_KvResCheck/1000"});
  ratios.push_back({"BM_KvResCheck/100000", "BM_KvResCheck/10000"});
  return kv::bench::BenchMain(argc, argv, ratios);
}
