// The check of fuzz_field_values_lookup, shared with the regression test of the fields (tests/data),
// so that a kept input is replayed exactly as the harness read it.
//
// The first byte sets up three lookup fields alike: bit 0 StoreDefaultValue, bit 1 vmItemIndex (else
// vmItemId), bit 2 AcceptNotLookUpValues, bit 3 a lookup (else none), bits 4 and 5 LookUpReturnStr
// (rsCaption, rsHint, rsId, rsIdStr). The rest is an object stream of their values. A stream that
// reads must write, read into fresh fields and write the same bytes again; and each field's text,
// set back into it, must settle after one round (the text it then shows sets the same value).
#pragma once

#include "data/LookUpField.h"
#include "lookups/LookUp.h"
#include "objects/ObjectStream.h"
#include "platform/controls/DataModule.h"
#include "platform/io/Stream.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kv::fuzz {

struct TLookUpFieldSet {
  TDataModule Module;
  TLookUp* Kinds = nullptr;
  std::vector<TDataLookUpField*> Fields;

  explicit TLookUpFieldSet(uint8_t mode) {
    if (mode & 8) {
      Kinds = new TLookUp(&Module);
      Kinds->SetName(u"Kinds");
      Kinds->AddItem(u"Tak", u"T|YRED", u"", 1);
      Kinds->AddItem(u"Nie", u"N", u"Odmowa", 0);
      Kinds->AddItem(u"!BTotal!b", u"ALL", u"Sum", 7);
      Kinds->AddItem(u"3", u"12", u"twelve", 12);  // a caption that reads as a number
    }
    for (int i = 0; i < 3; ++i) {
      auto* f = new TDataLookUpField(&Module);
      f->SetName(u"L" + IntToStr(i));
      f->SetStoreDefaultValue((mode & 1) != 0);
      f->SetValueMode((mode & 2) ? vmItemIndex : vmItemId);
      f->SetAcceptNotLookUpValues((mode & 4) != 0);
      f->SetLookUpReturnStr(static_cast<TReturnStr>((mode >> 4) & 3));
      f->SetLookUp(Kinds);
      Fields.push_back(f);
    }
  }

  std::vector<uint8_t> Write() {
    TMemoryStream memory;
    {
      TObjectStream s(&memory, false);
      for (auto* f : Fields) f->WriteValue(s);
      s.Flush();
    }
    return memory.Bytes();
  }

  // False when the stream refuses (a value that is not all there).
  bool Read(const uint8_t* data, size_t size) {
    TReadOnlyMemoryStream memory(data, static_cast<int64_t>(size));
    TObjectStream s(&memory, false);
    try {
      for (auto* f : Fields) f->ReadValue(s);
    } catch (const Exception&) {
      return false;
    }
    return true;
  }
};

// Empty when the input keeps every rule; else what broke.
inline std::string CheckLookUpFieldValues(const uint8_t* data, size_t size) {
  if (size == 0) return std::string();
  const uint8_t mode = data[0];
  TLookUpFieldSet fields(mode);
  if (!fields.Read(data + 1, size - 1)) return std::string();
  const std::vector<uint8_t> first = fields.Write();
  TLookUpFieldSet again(mode);
  if (!again.Read(first.data(), first.size())) return "the written values do not read back";
  if (again.Write() != first) return "the values read back write other bytes";
  for (TDataLookUpField* f : fields.Fields) {
    f->SetText(f->GetText());
    const String settled = f->GetText();
    const int32_t value = f->Value();
    f->SetText(settled);
    if (f->GetText() != settled || f->Value() != value)
      return "the text '" + StringToUtf8(settled) + "' does not set its own value";
  }
  return std::string();
}

}  // namespace kv::fuzz
