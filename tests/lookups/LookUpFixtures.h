// A small lookup shared by the lookup tests: captions with markup and accelerators, hints (one equal
// to its caption), IdStrs with "|" parts, and an item without an Id.
#pragma once

#include "lookups/LookUps.h"

#include <memory>
#include <string>

namespace kv::test {

// Items in insertion order:
//   0 "Tak"        IdStr "T|YRED"   hint ""                 Id 1
//   1 "Nie"        IdStr "N|NRED"   hint "Odmowa"           Id 0
//   2 "!BTotal!b"  IdStr "ALL|ALL"  hint "!ISum!i of all"   Id 7
//   3 "&Other"     IdStr "o"        hint "&Other"           Id 12
//   4 ""           IdStr "EMPTY"    hint ""                 Id UNDEFINED_INT
std::unique_ptr<TLookUp> MakeSmallLookUp(TComponent* owner = nullptr);

// The caption of the item at index, "none" for -1 and "undefined" for UNDEFINED_INT.
std::string CaptionAt(TCustomLookUp& lookUp, int32_t index);

// A dependant that records what it was told.
class TRecordingClient : public TComponent, public ILookUpClient {
  KV_CLASS(TRecordingClient, TComponent)
 public:
  explicit TRecordingClient(TComponent* owner = nullptr) : TComponent(owner) {}
  int Changes = 0;
  int Destroyings = 0;
  TCustomLookUp* Last = nullptr;
  void LookUpChanged(TCustomLookUp* lookUp) override {
    ++Changes;
    Last = lookUp;
  }
  void LookUpDestroying(TCustomLookUp* lookUp) override {
    ++Destroyings;
    Last = lookUp;
  }
};

}  // namespace kv::test
