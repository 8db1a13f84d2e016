#include "platform/dialogs/MessageBoxPresenter.h"

#include <cstdio>

namespace kv {

namespace {

// Fallback for programs without a screen: the box goes to standard error, the first button answers.
class TConsolePresenter : public TMessageBoxPresenter {
 public:
  int Show(const String& text, const String& caption, uint32_t flags) override {
    std::string line(1, '[');
    line.append(StringToUtf8(caption)).append("] ").append(StringToUtf8(text)).append(1, '\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
    return FirstButtonAnswer(flags);
  }
};

THook<TMessageBoxPresenter*>& Installed() {
  static THook<TMessageBoxPresenter*> hook;
  return hook;
}

}  // namespace

TMessageBoxPresenter& CurrentMessageBoxPresenter() {
  static TConsolePresenter console;
  TMessageBoxPresenter* installed = Installed().Get();
  return installed ? *installed : console;
}

TMessageBoxPresenter* SetMessageBoxPresenter(TMessageBoxPresenter* presenter) { return Installed().Set(presenter); }

}  // namespace kv
