// The clipboard the edits cut to and paste from. The process keeps one text clipboard of its own
// (TInProcessClipboard); a window backend that talks to the system's clipboard, or a test that
// wants one of its own, installs another through the seam.
//
//   TClipboard* Clipboard();                    the clipboard in force
//   TClipboard* SetClipboard(TClipboard*);      installs one, answers the previous
//   TClipboardScope scope(&myClipboard);        for the life of a scope
#pragma once

#include "platform/rtl/Hook.h"
#include "platform/rtl/KVString.h"

namespace kv {

// Text on the clipboard.
class TClipboard {
 public:
  virtual ~TClipboard() = default;
  // The text on the clipboard; empty when it holds none.
  virtual String AsText() const = 0;
  virtual void SetAsText(const String& text) = 0;
  // Whether there is text to paste.
  virtual bool HasText() const = 0;
  virtual void Clear() = 0;
};

// Keeps the text in the process; what the edits use unless another clipboard is installed.
class TInProcessClipboard : public TClipboard {
 public:
  String AsText() const override { return FText; }
  void SetAsText(const String& text) override {
    FText = text;
    FHasText = true;
  }
  bool HasText() const override { return FHasText; }
  void Clear() override {
    FText.clear();
    FHasText = false;
  }

 private:
  String FText;
  bool FHasText = false;
};

TClipboard* Clipboard();
// nullptr puts the process's own clipboard back.
TClipboard* SetClipboard(TClipboard* clipboard);
using TClipboardScope = THookScope<&SetClipboard>;

}  // namespace kv
