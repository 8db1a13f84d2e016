// The seam through which a lookup opens its pop-up list. The lookup list control (a later folder,
// above this one) installs the hook; without one a pull-down or help request answers that nothing
// was shown. Tests install a recording hook with TLookUpListHookScope.
#pragma once

#include "lookups/LookUpTypes.h"
#include "platform/graphics/Types.h"
#include "platform/rtl/Hook.h"

#include <cstdint>
#include <functional>

namespace kv {

class TComponent;
class TCustomLookUp;

// What a pop-up list is to show, as the lookup hands it over.
struct TLookUpListRequest {
  TCustomLookUp* LookUp = nullptr;
  // Help lists: the form that owns the list; pull-downs: nil (an ownerless top-most list).
  TComponent* Form = nullptr;
  bool Help = false;
  TReturnStr ReturnStr = rsCaption;
  TRect Bounds;  // pull-downs: (X, Y, X + W, Y + H)
  TSetTextEvent OnSetText;
  TDisplayStyle DisplayStyle = dsCaption;
  bool AddEditItem = false;
  int32_t Columns = 0;
  // Hints are shown only by styles that show no caption.
  bool ShowHints = false;
  // Help lists only: the lookup's computed measures.
  int32_t PictureWidth = 0;
  int32_t ItemHeight = 0;
};

// Shows the list; answers whether one was shown.
using TLookUpListHook = std::function<bool(const TLookUpListRequest& request)>;

const TLookUpListHook& LookUpListHook();
// Installs hook (empty: none) and answers the previous one.
TLookUpListHook SetLookUpListHook(TLookUpListHook hook);
using TLookUpListHookScope = THookScope<SetLookUpListHook>;

}  // namespace kv
