// demo: a person entered step by step in a wizard. The data module Demo.kvr holds the record (every
// field type, lookups with pictures); the wizard's pages are forms declared in F_Demo*Page.kvr. On
// a display the wizard opens in a window; when it closes, the record is written (Finish) or
// dropped (Cancel). Without a display, or with --script FILE, a script of user actions is played
// headlessly (demo.script by default), every snapshot is written as a PNG, and the record is
// written as text and as an object stream. The summary page prints to DIR/summary.pdf. Every file
// written is printed. Help opens the page's topic in help/ through the help library.
//
//   demo [--script FILE] [--out DIR]
//
// Exit status: 0 done, 1 an expectation of the script failed, 2 a file or a script could not be
// read or written, 3 the wizard was cancelled.
#include "DemoApp.h"
#include "DemoPages.h"
#include "ScriptPlayer.h"

#include "Units.h"
#include "platform/app/Application.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/backend/x11/X11Session.h"
#include "platform/io/FileSystem.h"
#include "platform/registry/Registry.h"
#include "shell/HtmlHelp.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

// Fontconfig, under Pango's text, keeps a little memory it never frees; not ours to report.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace {

struct TOptions {
  std::string Script;
  std::string Out = "demo-out";
};

int Usage() {
  std::cerr << "usage: demo [--script FILE] [--out DIR]\n";
  return 2;
}

// Help: the demo keeps its settings in a hive of its own (in the build tree), registers the help
// library built beside it there, and shows the topics of its help folder.
void SetUpHelp() {
  kv::SetRegistryDirectory(kv::Utf8ToString(KV_DEMO_SETTINGS_DIR));
  try {
    kv::TRegistry registry(kv::HKEY_CLASSES_ROOT);
    if (registry.OpenKey(kv::HtmlHelpClassKey, true)) registry.WriteString(u"", kv::Utf8ToString(KV_HELP_LIBRARY_FILE));
  } catch (const std::exception& e) {
    std::cerr << "demo: help is not available: " << e.what() << "\n";
  }
  kv::LoadHtmlHelp();
  kv::Application.HelpFile = kv::Utf8ToString(KV_DEMO_DIR "/help/Demo.html");
}

// The summary page prints into the output folder.
void ChoosePdfFile(const std::string& out) {
  const kv::String dir = kv::Utf8ToString(out);
  kv::ForceDirectories(dir);
  kv::SetDemoPdfFile(dir + u"/summary.pdf");
}

void WriteRecord(kv::TDemoApp& demo, const std::string& out) {
  const kv::String dir = kv::Utf8ToString(out);
  kv::ForceDirectories(dir);
  if (kv::FileExists(kv::DemoPdfFile())) std::cout << kv::StringToUtf8(kv::DemoPdfFile()) << "\n";
  const kv::String text = dir + u"/record.txt", stream = dir + u"/record.kv";
  demo.WriteRecordText(text);
  demo.WriteRecordStream(stream);
  std::cout << kv::StringToUtf8(text) << "\n" << kv::StringToUtf8(stream) << "\n";
}

// 1 when the window ran, 0 when no display could be opened, 3 when it was cancelled.
int RunInWindow(const TOptions& options) {
  ChoosePdfFile(options.Out);
  kv::TDemoApp demo(kv::Utf8ToString(KV_DEMO_DIR));
  if (!kv::RunFormInWindow(demo.Wizard())) return 0;
  if (demo.Wizard().ModalResult() != kv::mrOk) {
    std::cerr << "demo: cancelled, nothing written\n";
    return 3;
  }
  WriteRecord(demo, options.Out);
  return 1;
}

int RunScript(const TOptions& options) {
  std::ifstream in(options.Script, std::ios::binary);
  if (!in) {
    std::cerr << "demo: cannot read " << options.Script << "\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  const auto steps = kv::ParseScript(kv::Utf8ToString(text.str()));
  kv::THeadlessDriver ui;
  kv::TCairoMetricsScope metrics;
  ChoosePdfFile(options.Out);
  kv::TDemoApp demo(kv::Utf8ToString(KV_DEMO_DIR));
  demo.Wizard().Show();
  ui.ProcessMessages();
  const kv::TScriptOutcome outcome = kv::PlayScript(ui, demo, steps, kv::Utf8ToString(options.Out));
  for (const kv::String& line : outcome.Log) std::cerr << kv::StringToUtf8(line) << "\n";
  for (const kv::String& path : outcome.Pictures) std::cout << kv::StringToUtf8(path) << "\n";
  WriteRecord(demo, options.Out);
  std::cerr << kv::StringToUtf8(demo.RecordsText());
  return outcome.FailedExpectations ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  TOptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--script") == 0 && i + 1 < argc)
      options.Script = argv[++i];
    else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc)
      options.Out = argv[++i];
    else
      return Usage();
  }
  kv::InitializeUnits();
  SetUpHelp();
  int status = 0;
  try {
    const char* display = std::getenv("DISPLAY");
    bool ran = false;
    if (options.Script.empty() && display && *display) {
      const int result = RunInWindow(options);
      ran = result != 0;
      if (result == 3) status = 3;
      if (!ran) std::cerr << "demo: the display " << display << " could not be opened; playing the script\n";
    }
    if (!ran) {
      if (options.Script.empty()) options.Script = KV_DEMO_DIR "/demo.script";
      status = RunScript(options);
    }
  } catch (const std::exception& e) {
    std::cerr << "demo: " << e.what() << "\n";
    status = 2;
  }
  kv::FinalizeUnits();
  return status;
}
