// person: a person's card declared as data. The data module Person.kvr holds the record (a name
// with its own rule, a yes/no field, two lookups, an age that may not be left wrong, a height with
// a default, notes); the form PersonForm.kvr shows it in data-aware controls. On a display the
// form opens in a window; when it closes, the record is written. Without a display, or with
// --script FILE, a script of user actions is played headlessly (demo.script by default) and every
// snapshot is written as a PNG; then the record is written as text and as an object stream. Every
// file written is printed.
//
//   person [--script FILE] [--out DIR] [--form-first]
//
// Exit status: 0 done, 1 an expectation of the script failed, 2 a file or a script could not be
// read or written.
#include "PersonDemo.h"
#include "ScriptPlayer.h"

#include "Units.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/backend/x11/X11Session.h"
#include "platform/io/FileSystem.h"
#include "text/boxes/MessageSwitch.h"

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
  std::string Out = "person-out";
  bool FormFirst = false;
};

int Usage() {
  std::cerr << "usage: person [--script FILE] [--out DIR] [--form-first]\n";
  return 2;
}

void WriteRecord(kv::TPersonDemo& demo, const std::string& out) {
  const kv::String dir = kv::Utf8ToString(out);
  kv::ForceDirectories(dir);
  const kv::String text = dir + u"/person.txt", stream = dir + u"/person.kv";
  demo.WriteRecordText(text);
  demo.WriteRecordStream(stream);
  std::cout << kv::StringToUtf8(text) << "\n" << kv::StringToUtf8(stream) << "\n";
}

// 1 when the window ran, 0 when no display could be opened.
int RunInWindow(const TOptions& options) {
  kv::TPersonDemo demo({kv::Utf8ToString(KV_PERSON_DIR), options.FormFirst});
  if (!kv::RunFormInWindow(demo.Form())) return 0;
  WriteRecord(demo, options.Out);
  return 1;
}

int RunScript(const TOptions& options) {
  std::ifstream in(options.Script, std::ios::binary);
  if (!in) {
    std::cerr << "person: cannot read " << options.Script << "\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  const auto steps = kv::ParseScript(kv::Utf8ToString(text.str()));
  kv::THeadlessDriver ui;
  kv::TCairoMetricsScope metrics;
  kv::TPersonDemo demo({kv::Utf8ToString(KV_PERSON_DIR), options.FormFirst});
  demo.Form().Show();
  ui.ProcessMessages();
  const kv::TScriptOutcome outcome = kv::PlayScript(ui, demo, steps, kv::Utf8ToString(options.Out));
  for (const kv::String& line : outcome.Log) std::cerr << kv::StringToUtf8(line) << "\n";
  for (const kv::String& path : outcome.Pictures) std::cout << kv::StringToUtf8(path) << "\n";
  WriteRecord(demo, options.Out);
  std::cerr << kv::StringToUtf8(demo.RecordText());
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
    else if (std::strcmp(argv[i], "--form-first") == 0)
      options.FormFirst = true;
    else
      return Usage();
  }
  kv::InitializeUnits();
  int status = 0;
  try {
    const char* display = std::getenv("DISPLAY");
    bool ran = false;
    if (options.Script.empty() && display && *display) {
      ran = RunInWindow(options) == 1;
      if (!ran) std::cerr << "person: the display " << display << " could not be opened; playing the script\n";
    }
    if (!ran) {
      if (options.Script.empty()) options.Script = KV_PERSON_DIR "/demo.script";
      status = RunScript(options);
    }
  } catch (const std::exception& e) {
    std::cerr << "person: " << e.what() << "\n";
    status = 2;
  }
  kv::FinalizeUnits();
  return status;
}
