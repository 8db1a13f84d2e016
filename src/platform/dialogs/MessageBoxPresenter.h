// The seam through which every message box of the process is shown. The framework's message box
// service hands the finished plain text, caption and flags to the current presenter and answers
// what it answers. Tests install a scripted presenter; the windowed application installs a real
// dialog. Until one is installed, a console presenter writes each box to standard error and
// answers its first button, so a program without a screen never blocks.
#pragma once

#include "platform/dialogs/BoxFlags.h"
#include "platform/rtl/Hook.h"
#include "platform/rtl/KVString.h"

namespace kv {

// Shows one box and answers the button chosen (IDOK, IDCANCEL, IDYES, IDNO, ...).
class TMessageBoxPresenter {
 public:
  virtual ~TMessageBoxPresenter() = default;
  virtual int Show(const String& text, const String& caption, uint32_t flags) = 0;
};

// The presenter in force: the installed one, else the console presenter.
TMessageBoxPresenter& CurrentMessageBoxPresenter();
// Installs a presenter (not owned; nullptr puts the console presenter back) and answers the previous
// one (nullptr when the console presenter was in force).
TMessageBoxPresenter* SetMessageBoxPresenter(TMessageBoxPresenter* presenter);

// Installs a presenter (given as the object) for the lifetime of the scope and puts the previous one
// back afterwards.
using TMessageBoxPresenterScope = THookScope<SetMessageBoxPresenter>;

}  // namespace kv
