// What a field asks of a control bound to it. The data-aware controls implement this interface;
// the field keeps a list of them (LinkedControls) and calls them when something about the field
// changes, when the record wants pending input, and when the field itself goes away. The field
// never owns a control and a control never owns its field.
#pragma once

#include "data/FieldTypes.h"
#include "platform/rtl/Hook.h"
#include "platform/rtl/KVString.h"

#include <functional>
#include <vector>

namespace kv {

class TKVField0;

// How a control answers refresh requests.
enum class TBoundControlKind {
  Data,      // edits, memos, boxes, check boxes, groups, tab sets, track bars: value and properties
  Single,    // labels, images, shapes, notebooks, buttons, bevels: one refresh for either request
  Caption,   // caption labels: one refresh; never asked to commit
  Container  // group boxes and panels: one refresh; never asked to commit
};

class TKVBoundControl {
 public:
  virtual ~TKVBoundControl() = default;

  // Which refresh operations the control has, and whether it commits input.
  virtual TBoundControlKind BoundKind() const = 0;
  // Reload the shown value, then the properties (Data controls).
  virtual void UpdateControlValue() = 0;
  // Reload everything but the value: visibility, enabled state, caption, colours ... (Data).
  virtual void UpdateControlProperties() = 0;
  // The single refresh of controls without a value (Single, Caption, Container).
  virtual void UpdateControl() = 0;
  // Write the control's current value into its field (input controls; others ignore it).
  virtual void UpdateFieldFromControl() = 0;

  // Unbinding: the control drops its field reference (its KVField becomes none), removing itself
  // from the field's list, clearing its hint and, at run time, hiding.
  virtual void SetKVField(TKVField0* field) = 0;

  // A windowed control has a window of its own; RecreateWindows asks those with a handle to
  // rebuild it (the control keeps its state).
  virtual bool IsWindowed() const { return false; }
  virtual bool HandleAllocated() const { return false; }
  virtual void RecreateWindow() {}
  // Focus: whether it can take the focus now, and taking it.
  virtual bool CanFocus() const { return false; }
  virtual void SetFocus() {}

  // The control's hint (for a bound control, the "@$" reference to its field).
  virtual String Hint() const { return String(); }
  // Before a help request: zero the help context of the first parent (from the control itself,
  // when windowed) that has one, or of the topmost parent, and answer how to put it back. The
  // field restores it after the request. The default has no parents to change.
  virtual std::function<void()> SuspendHelpContext() { return {}; }
};

// Shows a short list of texts for a control (the pull-down of a Boolean field); the chosen text comes
// back through callback. The list controls install it; without one a field offers no such list
// and answers the request with help instead.
using TShowValueListProc = std::function<void(TKVBoundControl* control, const std::vector<String>& items,
                                              const String& text, const TSetTextEvent& callback)>;
TShowValueListProc ShowValueListProc();
TShowValueListProc SetShowValueListProc(TShowValueListProc proc);
using TShowValueListProcScope = THookScope<SetShowValueListProc>;

}  // namespace kv
