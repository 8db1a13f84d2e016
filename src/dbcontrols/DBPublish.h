// What every data-aware control publishes of its binding.
#pragma once

#include "data/CustomField.h"
#include "data/FieldsUnit.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {

// KVField, and Hint so that the reference to the bound field ("@$" and the field's id in this run)
// is never written into a resource: it names a field of this run only, a form loaded in another run
// (or beside other fields) would name a stranger with it, and binding makes it anew on loading.
template <class T>
void PublishKVField(TPublisher<T>& P) {
  P.Component(u"KVField", &T::KVField, &T::SetKVField);
  P.String(u"Hint", &T::Hint, &T::SetHint).Default(u"").Stored([](const T& c) {
    const TCustomKVField* field = c.GetBoundField();
    return !field || c.Hint() != FieldHintReference(*field);
  });
}

}  // namespace kv
