// Records: the link object, the records that follow it, and the stack of saved link objects.
#include "data/KVDBRecord.h"

#include "platform/classes/Events.h"

#include <algorithm>

namespace kv {

namespace {
// Sets a flag for the lifetime of the scope and puts back what it was, also on failure (a silent
// link made from inside an event keeps the guard of the link change around it).
class TFlagScope {
 public:
  explicit TFlagScope(bool& flag) : FFlag(flag), FWas(flag) { FFlag = true; }
  ~TFlagScope() { FFlag = FWas; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

 private:
  bool& FFlag;
  bool FWas;
};

// The link object is told about its own going when it is a component.
void Watch(TComponent& record, TPersistent* object) {
  if (auto* component = dynamic_cast<TComponent*>(object)) component->FreeNotification(&record);
}
}  // namespace

void TCustomKVDBRecord::LinkObject(TPersistent* object) {
  if (object == FLinkedObject || FLinking) return;
  TFlagScope linking(FLinking);
  FLinkedObject = object;
  Watch(*this, object);
  if (OnLinkObject)
    FireEvent(OnLinkObject, this);
  else
    FireEvent(OnFLinkObject, this);
  for (TCustomKVDBRecord* record : std::vector<TCustomKVDBRecord*>(FLinkedRecords)) record->LinkObject(object);
  if (object) UpdateFields(-1);
}

void TCustomKVDBRecord::FLinkObject(TPersistent* object) {
  if (FLinking || object == FLinkedObject) return;
  TFlagScope linking(FLinking);
  FLinkedObject = object;
  Watch(*this, object);
  FireEvent(OnFLinkObject, this);
  for (TCustomKVDBRecord* record : std::vector<TCustomKVDBRecord*>(FLinkedRecords)) record->FLinkObject(object);
}

void TCustomKVDBRecord::SetLinkObjectSilent(TPersistent* object) {
  if (object == FLinkedObject) return;
  TFlagScope linking(FLinking);
  FLinkedObject = object;
  Watch(*this, object);
  for (TCustomKVDBRecord* record : std::vector<TCustomKVDBRecord*>(FLinkedRecords))
    record->SetLinkObjectSilent(object);
}

void TCustomKVDBRecord::SetLinkObjectQuiet(TPersistent* object) {
  if (FLinking || object == FLinkedObject) return;
  TFlagScope linking(FLinking);
  FLinkedObject = object;
  Watch(*this, object);
  for (TCustomKVDBRecord* record : std::vector<TCustomKVDBRecord*>(FLinkedRecords))
    record->SetLinkObjectQuiet(object);
}

void TCustomKVDBRecord::PushLinkObject() {
  if (FPushing) return;  // the chain of linked records came back here
  TFlagScope pushing(FPushing);
  if (!FSavedLinkObjects) FSavedLinkObjects = std::make_unique<std::vector<TPersistent*>>();
  FSavedLinkObjects->push_back(FLinkedObject);
  for (TCustomKVDBRecord* record : std::vector<TCustomKVDBRecord*>(FLinkedRecords)) record->PushLinkObject();
}

void TCustomKVDBRecord::PopLinkObject() {
  if (FPushing) return;
  TFlagScope pushing(FPushing);
  TPersistent* saved = nullptr;
  if (FSavedLinkObjects && !FSavedLinkObjects->empty()) {
    saved = FSavedLinkObjects->back();
    FSavedLinkObjects->pop_back();
  }
  SetLinkObjectQuiet(saved);
  for (TCustomKVDBRecord* record : std::vector<TCustomKVDBRecord*>(FLinkedRecords)) record->PopLinkObject();
}

void TCustomKVDBRecord::AddLinkedRecord(TCustomKVDBRecord* record) {
  if (!record || record == this) return;
  if (std::find(FLinkedRecords.begin(), FLinkedRecords.end(), record) != FLinkedRecords.end()) return;
  FLinkedRecords.push_back(record);
  record->FreeNotification(this);
}

void TCustomKVDBRecord::RemoveLinkedRecord(TCustomKVDBRecord* record) {
  auto it = std::find(FLinkedRecords.begin(), FLinkedRecords.end(), record);
  if (it != FLinkedRecords.end()) FLinkedRecords.erase(it);
}

}  // namespace kv
