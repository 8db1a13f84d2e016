// Shared set-up of the verdict tests: a chosen decimal separator (for the platform's conversions
// and for the displayed numbers alike), message boxes off, and a clean check result.
#pragma once

#include "platform/rtl/Locale.h"
#include "text/verdicts/CheckResult.h"
#include "text/verdicts/ValueParse.h"

#include <gtest/gtest.h>

namespace kv::test {

class TSeparatorScope {
 public:
  explicit TSeparatorScope(Char separator) : FPlatform(separator), FSavedText(LocaleDecimalText) {
    LocaleDecimalText = String(1, separator);
  }
  ~TSeparatorScope() { LocaleDecimalText = FSavedText; }

 private:
  TDecimalSeparatorScope FPlatform;
  String FSavedText;
};

// Runs each test once with "," and once with "." as the decimal separator.
class VerdictTest : public ::testing::TestWithParam<Char> {
 protected:
  void SetUp() override {
    FSeparator = std::make_unique<TSeparatorScope>(GetParam());
    CheckResult().Reset();
  }
  void TearDown() override { FSeparator.reset(); }

  Char Sep() const { return GetParam(); }
  // The text with every "." written as the separator of this run.
  String Local(StringView text) const {
    String s(text);
    for (auto& c : s)
      if (c == u'.') c = Sep();
    return s;
  }

 private:
  TMessagesEnabledScope FSilent{false};
  std::unique_ptr<TSeparatorScope> FSeparator;
};

inline std::string SeparatorName(const ::testing::TestParamInfo<Char>& info) {
  return info.param == u',' ? "Comma" : "Dot";
}

}  // namespace kv::test
