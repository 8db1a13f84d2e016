/*
 * Holds one checked-value error as a parameter message plus its error numbers. StoreError writes
 * it as a record field by field, LoadError empties the item and reads the same fields back in the
 * same order, and AssignTo copies it into another parameter object. When no explicit Level is set,
 * GetLevel derives one from MessageId.
 */
#include "objects/ErrorItem.h"

#include "objects/ObjectStream.h"
#include "objects/StreamableObject.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {

KV_REGISTER(TErrorItem) {}

// MessageId is inherited from the parameter base, so it is set in the body rather than in the
// initializer list; Data3, Data4, Flags, Group and Level keep their declared defaults.
TErrorItem::TErrorItem(uint16_t kind, int32_t data1, int32_t data2, int32_t fieldCode, int32_t messageId)
    : Data1(data1), Kind(kind), Data2(data2), FieldCode(fieldCode) {
  MessageId = messageId;
}

void TErrorItem::AddErrorString(const String& text) {
  if (text != u"~~") AddString(text);
}

uint8_t TErrorItem::GetLevel() const {
  if (Level != 0) return Level;
  if (MessageId >= 0x90000) return 0;
  // Example: Level 0 and MessageId 0x30005 give high word 3 and level 4. A negative MessageId
  // passes the test above but has a high word of at least 0x8000, so it falls to the default and
  // gets 0.
  switch ((static_cast<uint32_t>(MessageId) >> 16) & 0xFFFF) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 4;
    case 4: return 5;
    case 5: return 6;
    case 6: return 7;
    case 7: return 8;
    case 8: return 3;
    default: return 0;
  }
}

void TErrorItem::StoreError(TObjectStream& stream) const {
  // This order must match LoadError read for read; a field added to one must be added to the other
  // at the same position.
  stream.WriteWord(Group);
  stream.WriteInt32(MessageId);
  stream.WriteInt32(SecondMessageId);
  stream.WriteInt32(Data1);
  stream.WriteWord(Kind);
  stream.WriteInt32(Data2);
  stream.WriteInt32(FieldCode);
  stream.WriteInt32(Data4);
  stream.WriteWord(Flags);
  stream.WriteByte(Level);
  stream.WriteInt32(Data3);
  stream.WriteInt32(StringCount());
  for (int i = 0; i < StringCount(); ++i) stream.WriteString(GetString(i));
  stream.WriteInt32(IntegerCount());
  for (int i = 0; i < IntegerCount(); ++i) stream.WriteInt32(GetInteger(i));
  stream.WriteInt32(FloatCount());
  for (int i = 0; i < FloatCount(); ++i) stream.WriteDouble(GetFloat(i));
  stream.WriteInt32(ItemRefCount());
  for (int i = 0; i < ItemRefCount(); ++i) {
    TItemRef ref;
    GetItemRef(i, ref);
    stream.WriteInt32(ref.ItemId);
    // Number travels as a 16-bit word and LoadError reads it back as int16_t, so only values in
    // that range return unchanged.
    stream.WriteWord(static_cast<uint16_t>(ref.Number));
    stream.WriteInt32(ref.SubNumber);
  }
}

void TErrorItem::LoadError(TObjectStream& stream) {
  // The loops below only add, so clearing first keeps earlier parameters from piling up.
  Clear();
  Group = stream.ReadWord();
  MessageId = stream.ReadInt32();
  SecondMessageId = stream.ReadInt32();
  Data1 = stream.ReadInt32();
  Kind = stream.ReadWord();
  Data2 = stream.ReadInt32();
  FieldCode = stream.ReadInt32();
  Data4 = stream.ReadInt32();
  Flags = stream.ReadWord();
  Level = stream.ReadByte();
  Data3 = stream.ReadInt32();
  // Each count is checked against the smallest size of its entries.
  int32_t count = stream.ReadInt32();
  stream.CheckCount(int64_t(count) * 2, u"String parameters");
  for (int32_t i = 0; i < count; ++i) AddString(stream.ReadString());
  count = stream.ReadInt32();
  stream.CheckCount(int64_t(count) * 4, u"Integer parameters");
  for (int32_t i = 0; i < count; ++i) AddInteger(stream.ReadInt32());
  count = stream.ReadInt32();
  stream.CheckCount(int64_t(count) * 8, u"Float parameters");
  for (int32_t i = 0; i < count; ++i) AddFloat(stream.ReadDouble());
  count = stream.ReadInt32();
  // Ten bytes is the smallest item reference: a 32-bit id, a 16-bit number and a 32-bit
  // sub-number. The product is taken in 64 bits so that a large count cannot overflow.
  stream.CheckCount(int64_t(count) * 10, u"Item references");
  for (int32_t i = 0; i < count; ++i) {
    TItemRef ref;
    ref.ItemId = stream.ReadInt32();
    ref.Number = static_cast<int16_t>(stream.ReadWord());
    ref.SubNumber = stream.ReadInt32();
    AddItemRef(ref);
  }
}

void TErrorItem::AssignTo(std::unique_ptr<TParamsObject>& target) const {
  if (!target) target = std::make_unique<TErrorItem>();
  CopyParamsTo(*target);
  // A target of another parameter class gets only the copied parameters; Level is copied as
  // stored, not as GetLevel would derive it.
  if (auto* item = ObjectAs<TErrorItem>(target.get())) {
    item->Data1 = Data1;
    item->Kind = Kind;
    item->Data2 = Data2;
    item->FieldCode = FieldCode;
    item->Data3 = Data3;
    item->Data4 = Data4;
    item->Flags = Flags;
    item->Group = Group;
    item->Level = Level;
  }
}

}  // namespace kv
