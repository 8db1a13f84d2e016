// The published binding properties the data-aware edit and memo share, in their order, with their
// defaults; each class's declaration goes on with its own properties.
#pragma once

#include "dbcontrols/DBPublish.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {

template <class T>
void PublishTextBinding(TPublisher<T>& P) {
  // Created hidden: a refresh from a field shows it.
  P.Boolean(u"Visible", &T::Visible, &T::SetVisible).Default(false);
  PublishKVField(P);
  P.Boolean(u"SetFieldDataOnExit", &T::SetFieldDataOnExit, &T::SetSetFieldDataOnExit).Default(true);
  P.Boolean(u"SetFieldDataOnChange", &T::SetFieldDataOnChange, &T::SetSetFieldDataOnChange).Default(false);
  P.Boolean(u"FieldAlignment", &T::FieldAlignment, &T::SetFieldAlignment).Default(true);
  P.Boolean(u"FieldDisplayStyle", &T::FieldDisplayStyle, &T::SetFieldDisplayStyle).Default(true);
}

}  // namespace kv
