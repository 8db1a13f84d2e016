// The rich edit's work that grows with the document, at 1,000 / 10,000 / 100,000:
// - filling a template: every tag of a document replaced (TKVDBRichEdit::ReplaceTag) beside a
//   single-pass find-and-replace over a std::u16string (no attributes: the lower bound);
// - reading RTF (LoadRtf) beside pugixml parsing the same runs written as XML and walking them;
// - laying out paragraphs for the Cairo device (TRichLayout::Build) beside measuring each
//   paragraph's whole text once with the same device.
#include "BenchRatios.h"
#include "controls/KVDBRichEdit.h"
#include "platform/device/CairoDevice.h"
#include "platform/richedit/RichLayout.h"
#include "platform/richedit/Rtf.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

using namespace kv;

namespace {

// The three document sizes every benchmark in this file runs at; Sizes3 registers each one as an
// argument.
const int Sizes[] = {1000, 10000, 100000};

// n lines, each with a tag to fill.
String Template(int n) {
  String t;
  // Each line carries exactly one occurrence of the double-braced tag, so a template of n lines
  // holds n tags and the per-item counters divide cleanly by n.
  for (int i = 0; i < n; ++i) t += u"Line " + IntToStr(i) + u": dear {{Name}}, thank you.\r\n";
  return t;
}

// The document is built once outside the loop. Each iteration restores it with SetDocument while
// timing is paused, so every timed ReplaceTag starts from the same unfilled text and only the
// replacement itself is measured.
void BM_FillTags(benchmark::State& state) {
  const int n = int(state.range(0));
  TRichDocument doc;
  doc.SetText(Template(n));
  TKVDBRichEdit edit(nullptr);
  for (auto _ : state) {
    state.PauseTiming();
    edit.SetDocument(doc);
    state.ResumeTiming();
    edit.ReplaceTag(u"{Name}", u"Ann Lee");
    // Reading the length keeps the replaced document observable, so the optimizer cannot drop the
    // ReplaceTag call.
    benchmark::DoNotOptimize(edit.Document().Length());
  }
  // Items are lines (one tag each), so items per second compare directly with the peer at the same
  // size.
  state.SetItemsProcessed(state.iterations() * n);
}

// The peer copies the text between matches and appends the replacement in one left-to-right pass,
// with no attributes. For "ab{{Name}}c", p is 2, "ab" and "Ann Lee" are appended and at becomes
// 10; the next find returns npos and the tail "c" is appended.
void BM_FillTagsPeer(benchmark::State& state) {
  const int n = int(state.range(0));
  const String text = Template(n);
  const String tag = u"{{Name}}", with = u"Ann Lee";
  for (auto _ : state) {
    String out;
    // The replacement (7 characters) is shorter than the tag (8), so the output never exceeds the
    // input's size and this reserve avoids any reallocation.
    out.reserve(text.size());
    size_t at = 0;
    for (size_t p = text.find(tag); p != String::npos; p = text.find(tag, at)) {
      out.append(text, at, p - at);
      out += with;
      at = p + tag.size();
    }
    // Appends whatever follows the last tag, or the whole text when no tag was found.
    out.append(text, at, String::npos);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// n paragraphs of three runs each: plain, bold and coloured.
std::string Rtf(int n) {
  // The colour table's entry 1 is the red used by \cf1 (200 is 0xC8, the same colour as the XML's
  // "c80000"), and \fs20 is in half-points, matching the XML's size="10".
  std::string s = "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}{\\colortbl ;\\red200\\green0\\blue0;}\\f0\\fs20 ";
  for (int i = 0; i < n; ++i)
    s += "Paragraph " + std::to_string(i) + " has \\b bold\\b0  and \\cf1 red\\cf0  words.\\par\r\n";
  return s + "}";
}

// The same paragraphs as Rtf, with each run a <r> element; bold and colour are carried as the b
// and color attributes.
std::string Xml(int n) {
  std::string s = "<doc font=\"Tahoma\" size=\"10\">";
  for (int i = 0; i < n; ++i)
    s += "<p><r>Paragraph " + std::to_string(i) + " has </r><r b=\"1\">bold</r><r> and </r><r color=\"c80000\">red</r>"
         "<r> words.</r></p>\n";
  return s + "</doc>";
}

// The RTF string is built once; each iteration parses all of it into a fresh document.
void BM_LoadRtf(benchmark::State& state) {
  const std::string rtf = Rtf(int(state.range(0)));
  for (auto _ : state) {
    TRichDocument d = LoadRtf(rtf);
    benchmark::DoNotOptimize(d.Runs().size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The peer parses the XML and walks every <r> into a TRun. A missing color falls back to "0" and
// is read as hex, so "c80000" gives 0xC80000 and a plain run gives 0.
void BM_LoadXmlPeer(benchmark::State& state) {
  const std::string xml = Xml(int(state.range(0)));
  struct TRun {
    String Text;
    bool Bold;
    uint32_t Color;
  };
  for (auto _ : state) {
    pugi::xml_document doc;
    // The buffer is parsed inside the loop, so parsing counts towards the timing, not just the
    // walk.
    doc.load_buffer(xml.data(), xml.size());
    std::vector<TRun> runs;
    for (pugi::xml_node p : doc.child("doc").children("p"))
      for (pugi::xml_node r : p.children("r"))
        runs.push_back({Utf8ToString(r.text().get()), r.attribute("b").as_bool(),
                        uint32_t(std::stoul(r.attribute("color").as_string("0"), nullptr, 16))});
    benchmark::DoNotOptimize(runs.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The document is loaded outside the loop. The 1×1 Cairo device is only used to measure text, so
// only Build is timed.
void BM_Layout(benchmark::State& state) {
  const TRichDocument doc = LoadRtf(Rtf(int(state.range(0))));
  TCairoDevice device(1, 1);
  for (auto _ : state) {
    TRichLayout layout;
    layout.Build(doc, device, 96, 400);
    benchmark::DoNotOptimize(layout.Height());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LayoutPeer(benchmark::State& state) {
  const TRichDocument doc = LoadRtf(Rtf(int(state.range(0))));
  // The text is split on '\n' and any trailing '\r' is dropped, so a CR-LF paragraph break leaves
  // no stray character to be measured.
  std::vector<String> paragraphs = SplitString(doc.Text(), u'\n');
  for (String& p : paragraphs)
    if (!p.empty() && p.back() == u'\r') p.pop_back();
  TCairoDevice device(1, 1);
  // One font, taken from the default attributes, is used for every paragraph; bold and colour runs
  // are ignored.
  const TFontSpec font = doc.DefaultAttributes().Spec(96);
  for (auto _ : state) {
    int64_t total = 0;
    // One TextWidth call per paragraph, with the widths summed so the calls can't be optimized
    // away.
    for (const String& p : paragraphs) total += device.TextWidth(font, p);
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Registers each of the three sizes as the benchmark's argument and reports times in milliseconds.
void Sizes3(benchmark::internal::Benchmark* b) {
  for (int n : Sizes) b->Arg(n);
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_FillTags)->Apply(Sizes3);
BENCHMARK(BM_FillTagsPeer)->Apply(Sizes3);
BENCHMARK(BM_LoadRtf)->Apply(Sizes3);
BENCHMARK(BM_LoadXmlPeer)->Apply(Sizes3);
BENCHMARK(BM_Layout)->Apply(Sizes3);
BENCHMARK(BM_LayoutPeer)->Apply(Sizes3);

}  // namespace

// The pairs name runs as "benchmark/argument", the form Google Benchmark gives a run with one
// argument. At each size, every operation is paired with its peer.
int main(int argc, char** argv) {
  std::vector<kv::bench::TRatio> ratios;
  for (const char* a : {"/1000", "/10000", "/100000"}) {
    ratios.push_back({std::string("BM_FillTags") + a, std::string("BM_FillTagsPeer") + a, 0});
    ratios.push_back({std::string("BM_LoadRtf") + a, std::string("BM_LoadXmlPeer") + a, 0});
    ratios.push_back({std::string("BM_Layout") + a, std::string("BM_LayoutPeer") + a, 0});
  }
  return kv::bench::BenchMain(argc, argv, ratios);
}
