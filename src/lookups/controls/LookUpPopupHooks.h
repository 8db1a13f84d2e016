// The current pop-up lookup list and the three process-wide window hooks that serve it: keys go to
// the list, a deactivated window closes it, the mouse outside it closes it or is kept from the
// windows below. The hooks are installed with the first current list and removed whenever the
// current list leaves (it is chosen from, closed or destroyed), on every path.
#pragma once

namespace kv {

class TCustomLookUpList;

class TLookUpPopupHooks {
 public:
  // list becomes the current pop-up list; an older current list is closed. Installs the hooks.
  static void Enter(TCustomLookUpList* list);
  // When list is the current pop-up list: no list is current and the hooks are removed.
  static void Leave(TCustomLookUpList* list);
  static TCustomLookUpList* Current();
  // Whether the hooks are installed (tests check that nothing is left behind).
  static bool Installed();

  // Sets the current list aside while a choice's callback runs and puts it back afterwards, unless
  // it went meanwhile (or it is the list that chose).
  class TAside {
   public:
    explicit TAside(TCustomLookUpList* choosing);
    ~TAside();
    TAside(const TAside&) = delete;
    TAside& operator=(const TAside&) = delete;

   private:
    TCustomLookUpList* FSaved = nullptr;
  };
};

}  // namespace kv
