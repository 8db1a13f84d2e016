// The four stream forms of collections and the item hooks they go through.
#include "objects/ObjectCollection.h"

#include "objects/ObjectStream.h"
#include "platform/xml/XmlDocument.h"

#include <algorithm>
#include <typeinfo>

namespace kv {

namespace {

constexpr int32_t kStoredDelta = 10;  // written after Count and Limit; read and ignored

TStreamableObject& Streamable(TObject* item) {
  auto* s = ObjectAs<TStreamableObject>(item);
  if (!s) throw EObjectStream(osPutError, {item ? item->ClassName() : String(u"nil")});
  return *s;
}

// The element that holds the items: the collection's own element (a child without "RegCode" and
// "Typ") when there is one, else the element itself.
TXmlElement ItemsElement(TXmlElement start) {
  for (TXmlElement child = start.FirstChild(); child; child = child.NextSibling())
    if (!child.HasAttribute(u"RegCode") && !child.HasAttribute(u"Typ")) return child;
  return start;
}

}  // namespace

std::unique_ptr<TObject> TObjectCollection::GetItem(TObjectStream& stream) { return stream.GetObject(); }
std::unique_ptr<TObject> TObjectCollection::GetItemXml(TXmlDocument& reader) { return kv::GetItemXml(reader); }
std::unique_ptr<TObject> TObjectCollection::GetItemWide(TObjectStream& stream) { return stream.GetItemWide(); }
std::unique_ptr<TObject> TObjectCollection::GetItemShort(TObjectStream& stream) { return stream.GetItemShort(); }
void TObjectCollection::PutItem(TObjectStream& stream, TObject* item) { stream.PutObject(Streamable(item)); }
void TObjectCollection::PutItemXml(TXmlDocument& writer, TObject* item) { kv::PutItemXml(writer, Streamable(item)); }
void TObjectCollection::PutItemShort(TObjectStream& stream, TObject* item) { stream.PutItemShort(Streamable(item)); }
void TObjectCollection::PutItemWide(TObjectStream& stream, TObject* item) { stream.PutItemWide(Streamable(item)); }

void TObjectCollection::ReserveLoaded(int32_t expected) {
  // Beyond what the stream granted ahead, room doubles with the items read so far, up to the count
  // the stream announced: memory follows what has arrived, never a count alone.
  if (FCount < FLimit) return;
  SetLimit(std::min(expected, std::max(FLimit * 2, 16)));
}

namespace {
// Item places granted by the stream for the time one collection is read.
class TItemGrant {
 public:
  TItemGrant(TObjectStream& stream, int32_t count, int32_t minBytes)
      : FStream(stream), FGranted(stream.GrantItems(count, minBytes)) {}
  ~TItemGrant() { FStream.ReturnItems(FGranted); }
  TItemGrant(const TItemGrant&) = delete;
  TItemGrant& operator=(const TItemGrant&) = delete;
  int32_t Granted() const { return FGranted; }

 private:
  TObjectStream& FStream;
  int32_t FGranted;
};
}  // namespace

bool TObjectCollection::HooksAreOwn() const {
  // Exactly these classes run the hooks' own bodies: Notify (nothing, or OnNotify), PrepareInsert
  // (the item itself), Changed (nothing), Progress (OnProgress) and the item readers (the stream's).
  // A subclass may override any of them, so it takes the general road.
  const std::type_info& type = typeid(*this);
  if (type == typeid(TObjectCollection)) return true;
  return type == typeid(TNotifyObjectCollection) && !static_cast<const TNotifyObjectCollection*>(this)->OnNotify;
}

template <class TRead>
void TObjectCollection::ReadPlain(int32_t count, int32_t last, TRead read) {
  // What the general loop does through the hooks, with their bodies inline: this is the road of
  // every plain collection read from a file, one turn per object.
  for (int32_t i = 0; i < count; ++i) {
    if (FCount == FLimit) {
      ReserveLoaded(last);
      if (FCount == FLimit) Grow();  // an OnChange handler added items of its own
    }
    FItems[FCount] = read().release();
    ++FCount;
    Modified = true;
    if (OnChange) OnChange(this);
    if (OnProgress) Progress((i + 1) * 100.0 / count);
  }
}

void TObjectCollection::ReadItems(int32_t count, TObjectStream& stream,
                                  std::unique_ptr<TObject> (TObjectCollection::*get)(TObjectStream&),
                                  std::unique_ptr<TStreamableObject> (TObjectStream::*read)(), int32_t minBytes) {
  stream.CheckCount(count, u"Item count");
  const int32_t last = FCount + count;
  // One array for all the items when the data can hold them: growing it step by step would copy
  // it and free the old arrays, which costs more than the items themselves.
  const TItemGrant grant(stream, count, minBytes);
  if (FCount + grant.Granted() > FLimit) SetLimit(FCount + grant.Granted());
  if (HooksAreOwn()) {
    if (read == &TObjectStream::GetObject)
      ReadPlain(count, last, [&stream] { return stream.GetObject(); });
    else if (read == &TObjectStream::GetItemShort)
      ReadPlain(count, last, [&stream] { return stream.GetItemShort(); });
    else
      ReadPlain(count, last, [&stream, read] { return (stream.*read)(); });
  } else {
    for (int32_t i = 0; i < count; ++i) {
      ReserveLoaded(last);
      AppendLoaded((this->*get)(stream));
      Progress((i + 1) * 100.0 / count);
    }
  }
  SetLimit(FCount);
  Modified = false;
  Changed();
}

template <class TWrite>
void TObjectCollection::WritePlain(TWrite write) {
  // The item hook's own body inline; an item's class is checked once for a run of items of that
  // class (an object of a streamable metaclass is streamable).
  const int32_t count = FCount;
  const TMetaClass* checked = nullptr;
  for (int32_t i = 0; i < count && i < FCount; ++i) {
    TObject* item = FItems[i];
    if (!item || &item->ClassType() != checked) {
      Streamable(item);
      checked = &item->ClassType();
    }
    write(*static_cast<TStreamableObject*>(item));
    if (OnProgress) Progress((i + 1) * 100.0 / count);
  }
}

void TObjectCollection::WriteItems(TObjectStream& stream, void (TObjectCollection::*put)(TObjectStream&, TObject*),
                                   void (TObjectStream::*write)(TStreamableObject&)) {
  if (HooksAreOwn()) {
    if (write == &TObjectStream::PutObject) {
      // PutObject's body, with its check that the code is registered made once per run of
      // items with the same code.
      bool known = false;
      int32_t knownCode = 0;
      WritePlain([&](TStreamableObject& object) {
        const int32_t code = object.GetRegCode();
        if (!known || code != knownCode) {
          stream.PutObject(object);
          known = true;
          knownCode = code;
          return;
        }
        stream.WriteInt32(code);
        object.Store(stream);
      });
    } else {
      WritePlain([&stream, write](TStreamableObject& object) { (stream.*write)(object); });
    }
    return;
  }
  const int32_t count = FCount;
  for (int32_t i = 0; i < count; ++i) {
    (this->*put)(stream, FItems[i]);
    Progress((i + 1) * 100.0 / count);
  }
}

void TObjectCollection::WriteCounts(TObjectStream& stream, bool shortForm) {
  const int32_t count = FItems ? FCount : 0;
  const int32_t limit = FItems ? FLimit : 0;
  if (shortForm) {
    stream.WriteShortInt(count);
    stream.WriteShortInt(std::min(limit, 32767));  // the reader ignores the capacity
    stream.WriteShortInt(kStoredDelta);
  } else {
    stream.WriteInt32(count);
    stream.WriteInt32(limit);
    stream.WriteInt32(kStoredDelta);
  }
}

int32_t TObjectCollection::ReadCount(TObjectStream& stream, bool shortForm) {
  auto read = [&] { return shortForm ? stream.ReadShortInt() : stream.ReadInt32(); };
  const int32_t count = read();
  read();  // the stored capacity and delta are not used
  read();
  return count;
}

void TObjectCollection::Store(TObjectStream& stream) {
  TLinesItem::Store(stream);
  WriteCounts(stream, false);
  WriteItems(stream, &TObjectCollection::PutItem, &TObjectStream::PutObject);
}

void TObjectCollection::Load(TObjectStream& stream) {
  TLinesItem::Load(stream);
  ReadItems(ReadCount(stream, false), stream, &TObjectCollection::GetItem, &TObjectStream::GetObject, 4);
}

void TObjectCollection::StoreShort(TObjectStream& stream) {
  TLinesItem::StoreShort(stream);
  WriteCounts(stream, true);
  WriteItems(stream, &TObjectCollection::PutItemShort, &TObjectStream::PutItemShort);
}

void TObjectCollection::LoadShort(TObjectStream& stream) {
  TLinesItem::LoadShort(stream);
  ReadItems(ReadCount(stream, true), stream, &TObjectCollection::GetItemShort, &TObjectStream::GetItemShort, 2);
}

void TObjectCollection::StoreWide(TObjectStream& stream) {
  TLinesItem::StoreWide(stream);
  WriteCounts(stream, false);
  WriteItems(stream, &TObjectCollection::PutItemWide, &TObjectStream::PutItemWide);
}

void TObjectCollection::LoadWide(TObjectStream& stream) {
  TLinesItem::LoadWide(stream);
  ReadItems(ReadCount(stream, false), stream, &TObjectCollection::GetItemWide, &TObjectStream::GetItemWide, 4);
}

void TObjectCollection::LoadItems(const TStreamClass& itemClass, TObjectStream& stream) {
  const int32_t count = stream.ReadInt32();
  stream.CheckCount(count, u"Item count");
  ItemClass = &itemClass;
  const int32_t last = FCount + count;
  for (int32_t i = 0; i < count; ++i) {
    ReserveLoaded(last);
    AppendLoaded(itemClass.Load(stream));
  }
  SetLimit(FCount);
  Modified = false;
  Changed();
}

void TObjectCollection::PutItems(TObjectStream& stream) {
  stream.WriteInt32(FCount);
  for (TObject* item : *this) Streamable(item).Store(stream);
}

void TObjectCollection::PutItemsWide(TObjectStream& stream) {
  stream.WriteInt32(FCount);
  for (TObject* item : *this) Streamable(item).StoreWide(stream);
}

void TObjectCollection::StoreXml(TXmlDocument& writer) {
  TLinesItem::StoreXml(writer);
  TXmlCurrentScope scope(writer);
  TXmlElement list = (writer.Current ? writer.Current : writer.Root()).AddChild(ClassName());
  writer.Current = list;
  const int32_t count = FCount;
  for (int32_t i = 0; i < count; ++i) {
    PutItemXml(writer, FItems[i]);
    Progress((i + 1) * 100.0 / count);
  }
  StoreXmlAttributes(list);
}

void TObjectCollection::LoadXml(TXmlDocument& reader) {
  TLinesItem::LoadXml(reader);
  TXmlCurrentScope scope(reader);
  const TXmlElement list = ItemsElement(reader.Current ? reader.Current : reader.Root());
  const int32_t count = list.ChildCount();
  if (FCount + count > FLimit && FCount + count <= MaxCollectionSize) SetLimit(FCount + count);  // the elements are there
  int32_t done = 0;
  for (TXmlElement child = list.FirstChild(); child; child = child.NextSibling()) {
    reader.Current = child;
    AppendLoaded(GetItemXml(reader));
    Progress(++done * 100.0 / count);
  }
  LoadXmlAttributes(list);
  SetLimit(FCount);
  Modified = false;
  Changed();
}

void TObjectCollection::StoreXmlAttributes(TXmlElement&) {}
void TObjectCollection::LoadXmlAttributes(const TXmlElement&) {}

}  // namespace kv
