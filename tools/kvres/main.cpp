// kvres: checks text resources (data modules, forms) without running the program that loads them.
//   kvres check FILE...   every problem, as "file:line:column: error: message" on stderr;
//                         files given together may refer to each other's components
//   kvres print FILE      the resource in normal form on stdout
//   kvres render FILE... --out DIR [--data MODULE.kvr ...]
//                         every form of the files drawn to DIR/<form name>.png (Render.h)
// Exit status: 0 clean, 1 when a file has errors or cannot be read, 2 for a wrong command line.
//
// Built twice from this file: kvres knows the library's classes, kvres_test also the classes of
// the test suites (KVRES_TEST_CLASSES), so that it can check the tests' resources.
#include "Render.h"
#include "Units.h"
#include "platform/controls/DataModule.h"
#include "platform/io/Stream.h"
#include "platform/resources/ResourceCheck.h"
#include "platform/resources/ResourceError.h"

#ifdef KVRES_TEST_CLASSES
#include "support/TestComponents.h"
#endif

#include <iostream>
#include <string>
#include <vector>

namespace kv {
namespace {

constexpr const char* UsageText =
    "usage: kvres check FILE...   report every problem, as file:line:column: error: message\n"
    "       kvres print FILE      write the resource in normal form to standard output\n"
    "       kvres render FILE... --out DIR [--data MODULE.kvr ...]\n"
    "                             draw every form of the files to DIR/<form>.png, as a designer\n"
    "                             shows it; the modules the forms show come from the files or --data\n"
    "       kvres --help          show this text\n"
    "Files checked together may refer to each other's components as Module.Name.\n"
    "Exit status: 0 no errors, 1 errors found, 2 wrong command line.\n";

// Roots are created by programs, not by the loader, so nothing registers their classes by name;
// the checker needs them to check a root's own properties.
// The test build also keeps the test classes, which the test resources name.
void RegisterClasses() {
#ifdef KVRES_TEST_CLASSES
  test::RegisterTestClasses();
#endif
}

// The file's text (UTF-8); false after reporting why it cannot be read.
bool ReadText(const std::string& path, String& text) {
  try {
    TFileStream file(Utf8ToString(path), fmOpenRead | fmShareDenyWrite);
    std::string bytes(static_cast<size_t>(file.Size()), '\0');
    file.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    text = Utf8ToString(bytes);
    return true;
  } catch (const std::exception& e) {
    std::cerr << path << ": error: cannot read the file: " << e.what() << "\n";
    return false;
  }
}

int Check(const std::vector<std::string>& files) {
  std::vector<TResSource> sources;
  bool unreadable = false;
  for (const std::string& path : files) {
    TResSource source{Utf8ToString(path), String()};
    if (ReadText(path, source.Text))
      sources.push_back(std::move(source));
    else
      unreadable = true;
  }
  const std::vector<TResDiagnostic> diagnostics = CheckResources(sources);
  for (const TResDiagnostic& d : diagnostics) std::cerr << StringToUtf8(d.Text()) << "\n";
  return diagnostics.empty() && !unreadable ? 0 : 1;
}

int Print(const std::string& path) {
  String text;
  if (!ReadText(path, text)) return 1;
  try {
    std::cout << StringToUtf8(NormalResourceText(text, Utf8ToString(path)));
    return 0;
  } catch (const EResourceError& e) {
    std::cerr << StringToUtf8(TResDiagnostic{e.FileName(), {e.Line(), e.Column()}, e.Detail()}.Text())
              << "\n";
    return 1;
  }
}

// "render FILE... --out DIR [--data FILE]...": false for a wrong command line.
bool ParseRender(const std::vector<std::string>& args, TRenderOptions& options) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--out" || a == "--data") {
      if (i + 1 >= args.size() || args[i + 1].empty()) return false;
      if (a == "--out") {
        if (!options.OutDir.empty()) return false;
        options.OutDir = args[++i];
      } else {
        options.DataFiles.push_back(args[++i]);
      }
    } else if (a.size() > 1 && a[0] == '-') {
      return false;
    } else {
      options.Files.push_back(a);
    }
  }
  return !options.Files.empty() && !options.OutDir.empty();
}

int Usage() {
  std::cerr << UsageText;
  return 2;
}

int Run(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") {
      std::cout << UsageText;
      return 0;
    }
  if (args.empty()) return Usage();
  const std::string command = args[0];
  const std::vector<std::string> files(args.begin() + 1, args.end());
  if (command == "render") {
    TRenderOptions options;
    if (!ParseRender(files, options)) return Usage();
    return RenderForms(options, std::cout, std::cerr);
  }
  for (const std::string& f : files)
    if (f.size() > 1 && f[0] == '-') return Usage();  // no options besides --help
  if (command == "check" && !files.empty()) return Check(files);
  if (command == "print" && files.size() == 1) return Print(files[0]);
  return Usage();
}

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
  kv::InitializeUnits();
  kv::RegisterClasses();
  int result = 1;
  try {
    result = kv::Run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "kvres: " << e.what() << "\n";
  }
  kv::FinalizeUnits();
  return result;
}
