/*
 * Implements TPersistent's copying and its part of streaming. Assign hands off to the source's
 * AssignTo, whose base turns around and raises the error on the destination. DefineProperties
 * offers each defined property of the class's property list to the filer.
 */
#include "platform/classes/Persistent.h"

#include "platform/classes/Filer.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {

KV_REGISTER(TPersistent) {}

namespace {

TPersistentGoneProc gGoneProc = nullptr;

}  // namespace

TPersistentGoneProc SetPersistentGoneProc(TPersistentGoneProc proc) { return std::exchange(gGoneProc, proc); }

TPersistent::~TPersistent() {
  if (gGoneProc) gGoneProc(this);
}

void TPersistent::Assign(const TPersistent* source) {
  // A null source raises here, before it would be dereferenced; AssignError does not return.
  if (!source) AssignError(nullptr);
  source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* dest) const { dest->AssignError(this); }

void TPersistent::AssignError(const TPersistent* source) const {
  const String sourceName = source ? source->ClassName() : String(u"nil");
  throw EConvertError(u"Cannot assign a " + sourceName + u" to a " + ClassName());
}

void TPersistent::DefineProperties(TFiler& filer) {
  for (const TDefinedProp* d : GetPropList(*this).DefinedProperties()) {
    // A property with no HasData test always counts as having data.
    const bool hasData = !d->HasData || d->HasData(*this);
    if (d->Binary)
      filer.DefineBinaryProperty(
          d->Name, [this, d](TStream& s) { d->ReadBinary(*this, s); }, [this, d](TStream& s) { d->WriteBinary(*this, s); },
          hasData);
    else
      filer.DefineProperty(
          d->Name, [this, d](TReader& r) { d->ReadList(*this, r); }, [this, d](TWriter& w) { d->WriteList(*this, w); },
          hasData);
  }
}

}  // namespace kv
