// Common base of fonts, pens and brushes: an object whose setters report every real change
// through OnChange, so that the canvas or control that holds it can react (repaint, reselect).
#pragma once

#include "platform/classes/Events.h"
#include "platform/rtl/Object.h"

namespace kv {

class TGraphicsObject : public TObject {
  KV_CLASS(TGraphicsObject, TObject)
 public:
  // Fires after a property changed its value; Sender is the graphics object.
  TNotifyEvent OnChange;

 protected:
  void Changed() { FireEvent(OnChange, this); }
  // Assigns and reports only when the value differs.
  template <class T, class V>
  void Update(T& field, const V& value) {
    if (field == value) return;
    field = value;
    Changed();
  }
};

}  // namespace kv
