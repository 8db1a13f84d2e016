// A shown form with an edit, a lookup and the headless driver, for the tests of pop-up lookup
// lists: PullDown opens the lookup's list under the edit as an edit's button would.
#pragma once

#include "lookups/controls/LookUpCtrls.h"
#include "platform/app/WindowHooks.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/controls/Form.h"
#include "platform/stdctrls/Edit.h"

#include <memory>
#include <string>
#include <vector>

namespace kv::test {

// The hooks installed in each chain, to compare before and after.
struct THookCounts {
  int Keyboard = HookCount(WH_KEYBOARD);
  int WndProc = HookCount(WH_CALLWNDPROC);
  int Mouse = HookCount(WH_MOUSE);
  friend bool operator==(const THookCounts&, const THookCounts&) = default;
};

struct TPopupFixture {
  THeadlessDriver ui;
  std::unique_ptr<TForm> form;
  TEdit* edit = nullptr;
  std::unique_ptr<TLookUp> lookUp;
  // Every text handed back, as prefix + "|" + text.
  std::vector<std::string> chosen;
  TSetTextEvent callback;
  THookCounts hooksBefore;

  TPopupFixture();
  ~TPopupFixture();
  // Items named "Item 0" ... "Item n-1" with Ids 0 ... n-1.
  void Fill(int n);
  // The edit's rectangle on the screen.
  TRect EditRect() const;
  // Opens the lookup's pull-down list under the edit (the mouse resting on the edit); the list.
  TCustomLookUpList* PullDown(TReturnStr returnStr = rsCaption);
  // Runs the loop until deferred releases are done.
  void Settle();
};

}  // namespace kv::test
