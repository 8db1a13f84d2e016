// verdicts: what the framework makes of typed values.
//
//   verdicts [--sep=,|--sep=.] [--bool=FALSE,TRUE] [value...]
//
// Each value (the arguments, or else the lines of standard input) is read as a number, as an
// integer and as a Boolean (against the display texts of false and true); each reading prints
// the value or the check result's code, level and message as plain text. No box is ever shown.
#include "Units.h"
#include "platform/rtl/Locale.h"
#include "text/boxes/MessageBoxes.h"
#include "text/plain/MarkupPlain.h"
#include "text/verdicts/CheckResult.h"
#include "text/verdicts/ValueParse.h"

#include <iostream>
#include <string>
#include <vector>

using namespace kv;

namespace {

struct TOptions {
  Char Separator = 0;  // 0: the locale's
  TTextBoolValues BoolTexts = {u"Нет", u"Да"};
  std::vector<String> Values;
  bool FromStdin = true;
};

void Usage() {
  std::cerr << "usage: verdicts [--sep=,|--sep=.] [--bool=FALSE,TRUE] [value...]\n"
               "Reads each value (or each line of standard input) as a number, an integer and a Boolean.\n";
}

bool ParseOptions(int argc, char** argv, TOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--sep=," || arg == "--sep=.") {
      options.Separator = static_cast<Char>(arg.back());
    } else if (arg.rfind("--bool=", 0) == 0) {
      const std::vector<String> texts = SplitString(Utf8ToString(arg.substr(7)), u',');
      if (texts.size() != 2) return false;
      options.BoolTexts = {texts[0], texts[1]};
    } else if (arg == "--") {
      for (++i; i < argc; ++i) options.Values.push_back(Utf8ToString(argv[i]));
      options.FromStdin = false;
    } else if (arg.rfind("--", 0) == 0) {
      return false;
    } else {
      options.Values.push_back(Utf8ToString(arg));
      options.FromStdin = false;
    }
  }
  return true;
}

// The refusal as one line: code, level and the message without its markup.
std::string Refusal() {
  const TCheckResult& r = CheckResult();
  return "refused (code " + std::to_string(r.Code()) + ", level " + std::to_string(r.MessageLevel) +
         "): " + StringToUtf8(MarkupToPlainText(r.GetMessage(), false));
}

void Report(const String& text, const TTextBoolValues& boolTexts) {
  std::cout << "\"" << StringToUtf8(text) << "\"\n";
  double number;
  if (TryTextToFloat(text, number))
    std::cout << "  number:  " << (number == UNDEFINED_FLOAT ? "(no value)" : StringToUtf8(FloatToShortText(14, number))) << "\n";
  else
    std::cout << "  number:  " << Refusal() << "\n";
  int32_t integer;
  if (TryTextToInt(text, integer))
    std::cout << "  integer: " << (integer == UNDEFINED_INT ? "(no value)" : StringToUtf8(IntToStr(integer))) << "\n";
  else
    std::cout << "  integer: " << Refusal() << "\n";
  bool flag;
  if (TextToBool(text, boolTexts, flag))
    std::cout << "  boolean: " << StringToUtf8(boolTexts[flag ? 1 : 0]) << "\n";
  else
    std::cout << "  boolean: " << Refusal() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  TOptions options;
  if (!ParseOptions(argc, argv, options)) {
    Usage();
    return 2;
  }
  InitializeUnits();  // reads the locale from the environment
  if (options.Separator) {
    Locale().DecimalSeparator = options.Separator;
    LocaleDecimalText = String(1, options.Separator);
  }
  MessagesEnabled = false;  // refusals are printed, never shown in a box
  SilentMode = true;

  int status = 0;
  try {
    if (options.FromStdin) {
      std::string line;
      while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Report(Utf8ToString(line), options.BoolTexts);
      }
    } else {
      for (const String& value : options.Values) Report(value, options.BoolTexts);
    }
  } catch (const std::exception& e) {
    std::cerr << "verdicts: " << e.what() << "\n";
    status = 1;
  }
  FinalizeUnits();
  return status;
}
