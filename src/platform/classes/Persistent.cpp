#include "platform/classes/Persistent.h"

namespace kv {

KV_CLASS_IMPL(TPersistent, TObject)

namespace {

TPersistentGoneProc gGoneProc = nullptr;

}  // namespace

TPersistentGoneProc SetPersistentGoneProc(TPersistentGoneProc proc) { return std::exchange(gGoneProc, proc); }

TPersistent::~TPersistent() {
  if (gGoneProc) gGoneProc(this);
}

void TPersistent::Assign(const TPersistent* source) {
  if (!source) AssignError(nullptr);
  source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* dest) const { dest->AssignError(this); }

void TPersistent::AssignError(const TPersistent* source) const {
  const String sourceName = source ? source->ClassName() : String(u"nil");
  throw EConvertError(u"Cannot assign a " + sourceName + u" to a " + ClassName());
}

void TPersistent::DefineProperties(TFiler&) {}

}  // namespace kv
