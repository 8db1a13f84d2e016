// The tab list in resources: "Strings" holds the tab texts, "Objects" one record per tab: its
// stored text ("caption", "|hint" when there is one, "¤N" when disabled), the predefined mark, the
// image index, whether a glyph follows, and the glyph as binary (a 4-byte length, then the bitmap).
#include "controls/Tabs.h"

#include "platform/classes/Filer.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/classes/UpdateGuard.h"
#include "platform/io/Stream.h"

#include <cstring>

namespace kv {

namespace {

constexpr char16_t DisabledMark = u'\u00A4';

bool HasTabs(const TTabs& tabs) { return tabs.Count() > 0; }

}  // namespace

KV_REGISTER(TTabs) {
  P.List(u"Strings", &TTabs::ReadTabStrings, &TStrings::WriteStrings, HasTabs);
  P.List(u"Objects", &TTabs::ReadTabObjects, &TTabs::WriteTabObjects, HasTabs);
}

void TTabs::ReadTabStrings(TReader& reader) {
  reader.ReadListBegin();
  {
    TUpdateGuard guard(*this);
    Clear();
    while (!reader.EndOfList()) {
      const int index = Add(reader.ReadString());
      Tab(index)->SetImageIndex(index);
    }
  }
  reader.ReadListEnd();
}

void TTabs::WriteTabObjects(TWriter& writer) const {
  writer.WriteListBegin();
  for (int i = 0, n = Count(); i < n; ++i) {
    const TTabObject* tab = Tab(i);
    String text = tab->StoredCaption;
    if (!Trim(tab->StoredHint).empty()) text += u"|" + tab->StoredHint;
    if (!tab->Enabled()) text += String(1, DisabledMark) + u"N";
    writer.WriteString(text);
    writer.WriteBoolean(tab->Predefined);
    writer.WriteInteger(tab->ImageIndex());
    writer.WriteBoolean(tab->Glyph() != nullptr);
    if (const TBitmap* glyph = tab->Glyph()) {
      TMemoryStream bmp;
      glyph->SaveToStream(bmp);
      const uint32_t size = uint32_t(bmp.GetSize());
      std::vector<uint8_t> bytes(4 + size);
      std::memcpy(bytes.data(), &size, 4);  // little-endian, as every binary value here
      std::memcpy(bytes.data() + 4, bmp.Bytes().data(), size);
      writer.WriteBinary(bytes.data(), bytes.size());
    }
  }
  writer.WriteListEnd();
}

void TTabs::ReadTabObjects(TReader& reader) {
  reader.ReadListBegin();
  TUpdateGuard guard(*this);
  // Records go to the existing tabs by position; records beyond them are read and dropped.
  for (int i = 0; !reader.EndOfList(); ++i) {
    const String text = reader.ReadString();
    const bool predefined = reader.ReadBoolean();
    const int32_t imageIndex = reader.ReadInteger();
    const bool hasGlyph = reader.ReadBoolean();
    std::unique_ptr<TBitmap> glyph;
    if (hasGlyph) {
      const std::vector<uint8_t> bytes = reader.ReadBinary();
      uint32_t size = 0;
      if (bytes.size() >= 4) std::memcpy(&size, bytes.data(), 4);
      if (bytes.size() < 4 || size != bytes.size() - 4) reader.Error(u"the glyph's length does not match its bytes");
      TMemoryStream bmp;
      bmp.Write(bytes.data() + 4, size);
      bmp.Seek(0, TSeekOrigin::soBeginning);
      glyph = std::make_unique<TBitmap>();
      try {
        glyph->LoadFromStream(bmp);
      } catch (const Exception& e) {
        reader.Error(u"the glyph is no bitmap: " + e.Message());
      }
    }
    if (i >= Count()) continue;
    TTabObject* tab = Tab(i);
    tab->Id = i;
    ForgetIds();
    const size_t mark = text.find(DisabledMark);
    const String kept = mark == String::npos ? text : text.substr(0, mark);
    tab->SetEnabled(mark == String::npos);
    const size_t bar = kept.find(u'|');
    tab->StoredCaption = bar == String::npos ? kept : kept.substr(0, bar);
    tab->StoredHint = bar == String::npos ? String() : kept.substr(bar + 1);
    tab->Predefined = predefined;
    tab->SetImageIndex(imageIndex);
    if (glyph) {
      tab->SetGlyph(glyph.get());
      tab->FImageIndex = imageIndex;  // the record's index stands beside its glyph
    }
  }
  reader.ReadListEnd();
}

}  // namespace kv
