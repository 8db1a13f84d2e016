// A program outside the project that links the installed library. It includes a component header
// and the objects' chief header, which need C++20, without asking for that standard itself.
#include "Units.h"
#include "objects/Objects7.h"
#include "platform/classes/Component.h"
#include "platform/rtl/KVString.h"
#include "platform/rtl/StringTable.h"

#include <cstdio>
#include <memory>

int main() {
  kv::InitializeUnits();
  int status = 0;
  {
    auto owner = std::make_unique<kv::TComponent>(nullptr);
    auto* child = new kv::TComponent(owner.get());
    child->SetName(u"Child");
    if (owner->FindComponent(u"child") != child) {
      std::puts("owned component not found");
      status = 1;
    }
    const kv::String text = kv::LoadStr(2747);
    if (text.empty()) {
      std::puts("string table is empty");
      status = 1;
    } else {
      std::puts(kv::StringToUtf8(text).c_str());
    }
  }
  kv::FinalizeUnits();
  return status;
}
