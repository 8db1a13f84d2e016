// The framework's notebook: a notebook that follows a framework tab set. Showing one of its pages
// (as a control on it asking to be shown does) selects the tab of that page too.
#pragma once

#include "controls/KVTabSet.h"
#include "platform/stdctrls/Pages.h"

namespace kv {

class TKVNotebook : public TNotebook {
  KV_CLASS(TKVNotebook, TNotebook)
 public:
  using TNotebook::TNotebook;

  // Cleared when that tab set is freed.
  TCustomKVTabSet0* KVTabSet() const { return FKVTabSet; }
  void SetKVTabSet(TCustomKVTabSet0* value) { FKVTabSet = value; }

  // With a tab set linked and page one of ours: the tab set's TabIndex and the page index become
  // the page's index; otherwise the platform's handling.
  bool ShowChildPage(TControl* page) override;

 private:
  TComponentRef<TCustomKVTabSet0> FKVTabSet{this};
};

}  // namespace kv
