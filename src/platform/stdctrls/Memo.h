// The memo: an edit of many lines. Lines are the text split at line breaks ("\r\n" in the text),
// kept in step both ways: changing Lines changes the text and typing changes Lines. Enter types a
// line break (WantReturns), Up and Down move between lines keeping the column, Home and End go to
// the ends of the caret's line.
#pragma once

#include "platform/classes/Strings.h"
#include "platform/stdctrls/Edit.h"

#include <memory>

namespace kv {

class TCustomMemo : public TCustomEdit {
  KV_CLASS(TCustomMemo, TCustomEdit)
 public:
  explicit TCustomMemo(TComponent* owner);
  ~TCustomMemo() override;

  TStrings* Lines() const { return FLines.get(); }
  void SetLines(const TStrings* value) { FLines->Assign(value); }
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool value) { FWantReturns = value; }
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool value) { FWantTabs = value; }
  // The caret's line and column (both from 0).
  TPoint CaretPoint() const;

 protected:
  bool MultiLine() const override { return true; }
  void TextChanged() override;
  void Dispatch(TMessage& message) override;
  void EditKeyDown(uint16_t& key, TShiftState shift) override;
  void KeyPress(char16_t& key) override;
  void PaintText(TCanvas& canvas) override;
  int PositionAt(TPoint p) const override;
  void ScrollCaretIntoView() override;

 private:
  // The text position where line starts (the end of the text past the last line).
  int LineStart(int line) const;
  int LineHeight() const;
  bool FWantReturns = true;
  bool FWantTabs = false;
  bool FSyncing = false;
  bool FSkipTab = false;
  std::unique_ptr<TStringList> FLines;
};

class TMemo : public TCustomMemo {
  KV_CLASS(TMemo, TCustomMemo)
 public:
  using TCustomMemo::TCustomMemo;
};

}  // namespace kv
