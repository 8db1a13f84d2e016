// The object stream's buffer, primitives and the binary, short and wide object forms.
#include "objects/ObjectStream.h"

#include "objects/StreamRegistry.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/NoValue.h"
#include "platform/classes/PropertyRegistry.h"

#include <limits>

namespace kv {

KV_REGISTER(TObjectStream) {}

// GetHeaderText1 and GetHeaderText2 return entries 0 and 1, and GetStreamVersion returns
// ObjectStreamVersion.
std::array<String, 5> FileHeaderTexts;
uint16_t FileHeaderVersion = 0;
int32_t ObjectStreamVersion = 0;

void TObjectNesting::TooDeep(TObjectStream& stream) {
  throw ObjectStreamDataError(u"objects nested deeper than " + IntToStr(MaxObjectNesting), stream.GetPosition());
}

namespace {
// The buffer of the last object stream closed, for the next one: a program that opens many
// streams then neither allocates nor frees 64 KB each time (glibc answers a free of that size by
// merging all its small free blocks, which makes the next small allocations slower).
thread_local std::unique_ptr<uint8_t[]> tSpareBuffer;
}  // namespace

// Takes the thread's spare buffer when there is one, else allocates BufferSize bytes. FStreamPos
// starts at the stream's current position, so GetPosition reports positions of the underlying
// stream rather than offsets from the start of this object.
TObjectStream::TObjectStream(std::unique_ptr<TStream> owned, TStream* stream, int32_t context, uint8_t options)
    : Options(options), Context(context), FStream(stream), FOwnedStream(std::move(owned)),
      FBuffer(tSpareBuffer ? std::move(tSpareBuffer) : std::unique_ptr<uint8_t[]>(new uint8_t[BufferSize])) {
  if (!FStream) throw EStreamError(u"An object stream needs a stream");
  FStreamPos = FStream->Position();
  SetStreamVersion(UNDEFINED_INT);
}

TObjectStream::TObjectStream(std::unique_ptr<TStream> stream, int32_t context, uint8_t options)
    : TObjectStream(std::unique_ptr<TStream>(), stream.get(), context, options) {
  FOwnedStream = std::move(stream);  // taken only now: stream frees it when the line above raises
}

TObjectStream::TObjectStream(TStream& stream, int32_t context, uint8_t options)
    : TObjectStream(std::unique_ptr<TStream>(), &stream, context, options) {}

// Only when ownsStream is true is the raw pointer freed with this object.
TObjectStream::TObjectStream(TStream* stream, bool ownsStream, int32_t context, uint8_t options)
    : TObjectStream(ownsStream ? std::unique_ptr<TStream>(stream) : std::unique_ptr<TStream>(), stream, context,
                    options) {}

TObjectStream::TObjectStream(const String& fileName, uint16_t mode, int32_t context, uint8_t options)
    : TObjectStream(std::make_unique<TFileStream>(fileName, mode), context, options) {
  FFileName = fileName;
}

// Pending writes are flushed before the buffer goes back to the thread's spare slot, which keeps
// one buffer at most; any further buffer is freed.
TObjectStream::~TObjectStream() {
  try {
    Flush();
  } catch (const Exception&) {
    // Destructors cannot report; writers that must know call Flush themselves first.
  }
  if (!tSpareBuffer) tSpareBuffer = std::move(FBuffer);
}

String TObjectStream::GetHeaderText2() { return FileHeaderTexts[1]; }
void TObjectStream::HeaderText2Read(const String&) {}
int32_t TObjectStream::GetStreamVersion() { return ObjectStreamVersion; }
void TObjectStream::SetStreamVersion(int32_t) {}
String TObjectStream::GetHeaderText1() { return FileHeaderTexts[0]; }
void TObjectStream::HeaderText1Read(const String&) {}

// ---- Buffer

void TObjectStream::DropReadBuffer() {
  // Bytes read ahead but not yet consumed are given back by seeking the underlying stream. For
  // example, FStreamPos 1000, FBufLen 512 and FBufPos 200 seek to 688, the position the caller has
  // actually reached.
  if (FMode == bmRead && FBufPos < FBufLen) {
    FStreamPos = FStream->Seek(FStreamPos - static_cast<int64_t>(FBufLen - FBufPos), TSeekOrigin::soBeginning);
  }
  FBufPos = FBufLen = 0;
  FMode = bmNone;
}

void TObjectStream::Flush(bool sync) {
  if (FMode == bmWrite && FBufLen > 0) {
    const size_t pending = FBufLen;
    FBufLen = 0;  // a failed write is not retried by the destructor
    FStream->WriteBuffer(FBuffer.get(), static_cast<int64_t>(pending));
    FStreamPos += static_cast<int64_t>(pending);
  }
  // With sync, a file stream is also told to flush; other stream kinds only get the buffered
  // bytes.
  if (sync)
    if (auto* file = dynamic_cast<TFileStream*>(FStream)) file->Flush();
}

// Direct access to the underlying stream first flushes and drops read-ahead, so its position
// matches GetPosition.
TStream& TObjectStream::Stream() {
  Flush();
  DropReadBuffer();
  return *FStream;
}

void TObjectStream::ReadSlow(void* buffer, size_t count) {
  if (FMode == bmWrite) Flush();
  if (FMode != bmRead) {
    FMode = bmRead;
    FBufPos = FBufLen = 0;
  }
  auto* out = static_cast<uint8_t*>(buffer);
  while (count > 0) {
    if (FBufPos == FBufLen) {
      // A request of at least a whole buffer bypasses the buffer and reads straight into the
      // caller's memory. A short read continues the loop, and a read of nothing means the data has
      // ended.
      if (count >= BufferSize) {
        const int64_t got = FStream->Read(out, static_cast<int64_t>(count));
        FStreamPos += got;
        if (got == static_cast<int64_t>(count)) return;
        if (got <= 0)
          throw EReadError(u"Stream read error: the data ends at position " + IntToStr(GetPosition()));
        out += got;
        count -= static_cast<size_t>(got);
        continue;
      }
      // Refills the whole buffer; later small reads are served from it by the memcpy below.
      const int64_t got = FStream->Read(FBuffer.get(), BufferSize);
      if (got <= 0) throw EReadError(u"Stream read error: the data ends at position " + IntToStr(GetPosition()));
      FStreamPos += got;
      FBufPos = 0;
      FBufLen = static_cast<size_t>(got);
    }
    const size_t n = std::min(count, FBufLen - FBufPos);
    std::memcpy(out, FBuffer.get() + FBufPos, n);
    FBufPos += n;
    out += n;
    count -= n;
  }
}

void TObjectStream::WriteSlow(const void* buffer, size_t count) {
  // Switching to writing drops the read-ahead and forgets the cached size in FSize, since writing
  // can make the stream longer.
  if (FMode != bmWrite) {
    DropReadBuffer();
    FMode = bmWrite;
    FSize = -1;
  }
  // Pending bytes are written out before the buffer would overflow. A block of at least BufferSize
  // then goes straight to the stream, after the pending bytes, so the order is kept.
  if (FBufLen + count > BufferSize) Flush();
  if (count >= BufferSize) {
    FStream->WriteBuffer(buffer, static_cast<int64_t>(count));
    FStreamPos += static_cast<int64_t>(count);
    return;
  }
  std::memcpy(FBuffer.get() + FBufLen, buffer, count);
  FBufLen += count;
}

void TObjectStream::ReadBuffer(void* buffer, int64_t count) {
  if (count < 0) throw EStreamError(u"Negative byte count");
  if (count == 0) return;
  // Fast path: the bytes are already in the read buffer.
  if (FMode == bmRead && FBufLen - FBufPos >= static_cast<size_t>(count)) {
    std::memcpy(buffer, FBuffer.get() + FBufPos, static_cast<size_t>(count));
    FBufPos += static_cast<size_t>(count);
    return;
  }
  ReadSlow(buffer, static_cast<size_t>(count));
}

void TObjectStream::WriteBuffer(const void* buffer, int64_t count) {
  if (count < 0) throw EStreamError(u"Negative byte count");
  if (count == 0) return;
  // Fast path: the bytes fit behind the pending ones.
  if (FMode == bmWrite && FBufLen + static_cast<size_t>(count) <= BufferSize) {
    std::memcpy(FBuffer.get() + FBufLen, buffer, static_cast<size_t>(count));
    FBufLen += static_cast<size_t>(count);
    return;
  }
  WriteSlow(buffer, static_cast<size_t>(count));
}

// The logical position is FStreamPos plus the pending writes, or minus the unread buffered bytes.
// For example, FStreamPos 4096 with 4096 bytes buffered and 100 consumed gives 100.
int32_t TObjectStream::GetPosition() {
  int64_t position = FStreamPos;
  if (FMode == bmWrite) position += static_cast<int64_t>(FBufLen);
  if (FMode == bmRead) position -= static_cast<int64_t>(FBufLen - FBufPos);
  if (position > std::numeric_limits<int32_t>::max()) throw ERangeError(u"Stream position beyond 32 bits");
  return static_cast<int32_t>(position);
}

void TObjectStream::SetPosition(int64_t position) {
  if (position < 0 || position > std::numeric_limits<int32_t>::max())
    throw ERangeError(u"Stream position out of range: " + IntToStr(position));
  // Pending writes go out first, then buffered data is discarded, so the seek starts from a
  // consistent state.
  Flush();
  FBufPos = FBufLen = 0;
  FMode = bmNone;
  FStreamPos = FStream->Seek(position, TSeekOrigin::soBeginning);
}

int64_t TObjectStream::Remaining() {
  if (FMode == bmWrite) Flush();
  // In read mode the size is cached after its first lookup; in any other mode it is asked for
  // again.
  if (FSize < 0 || FMode != bmRead) FSize = FStream->Size();
  return std::max<int64_t>(0, FSize - GetPosition());
}

void TObjectStream::CheckCount(int64_t count, StringView what) {
  // Accepted at once when that many bytes are already buffered; otherwise the count is compared
  // with Remaining. A negative count, or one larger than the bytes left, is damaged data and
  // raises before anything is allocated for it.
  if (count >= 0 && FMode == bmRead && static_cast<uint64_t>(count) <= FBufLen - FBufPos) return;
  if (count < 0 || count > Remaining())
    throw ObjectStreamDataError(String(what) + u" " + IntToStr(count) + u" exceeds the " + IntToStr(Remaining()) +
                                    u" bytes that remain",
                                GetPosition());
}

int32_t TObjectStream::GrantItems(int32_t count, int32_t minBytes) {
  if (count <= 0 || minBytes <= 0) return 0;
  // Grants as many items as the remaining bytes can hold at minBytes each, less those already
  // granted to enclosing collections. For example, 400 bytes left, minBytes 4, 30 granted before
  // and count 200 gives 70. FGranted keeps the total until ReturnItems.
  const int64_t room = Remaining() / minBytes - FGranted;
  const auto granted = static_cast<int32_t>(std::clamp<int64_t>(room, 0, count));
  FGranted += granted;
  return granted;
}

// ---- Primitives

int32_t TObjectStream::ReadShortInt() {
  const auto value = static_cast<int16_t>(ReadWord());
  // The word 0x8000 stands for UNDEFINED_INT, so ordinary values are kept within -32767 to 32767.
  return value == INT16_MIN ? UNDEFINED_INT : value;
}

void TObjectStream::WriteShortInt(int32_t value) {
  if (value == UNDEFINED_INT) {
    WriteWord(0x8000);
    return;
  }
  if (value < -32767 || value > 32767) throw ERangeError(u"Value " + IntToStr(value) + u" does not fit a short integer");
  WriteWord(static_cast<uint16_t>(static_cast<int16_t>(value)));
}

String TObjectStream::ReadString() {
  const uint16_t length = ReadWord();
  if (length == 0) return String();
  // The length is checked against the data left before the text is allocated.
  CheckCount(length, u"Text length");
  std::string bytes(length, '\0');
  ReadBuffer(bytes.data(), length);
  return AnsiToString(bytes);
}

void TObjectStream::WriteString(StringView text) {
  if (text.size() > 65535) throw ERangeError(u"Text of " + IntToStr(text.size()) + u" characters is longer than 65535");
  const std::string bytes = StringToAnsi(text);
  WriteWord(static_cast<uint16_t>(bytes.size()));
  WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

// ---- Objects

std::unique_ptr<TStreamableObject> TObjectStream::GetObject() {
  int32_t code = ReadInt32();
  // A stored code 0 is looked up as code 559.
  if (code == 0) code = 559;
  TStreamRec* rec = nullptr;
  if (!FindStreamRec(code, rec)) throw EObjectStream(osGetError, {code});
  // Counts nesting depth for the duration of the load; too deep a nesting raises through TooDeep
  // with the current position.
  TObjectNesting nesting(*this);
  return rec->StreamClass->Load(*this);
}

void TObjectStream::PutObject(TStreamableObject& object) {
  const int32_t code = object.GetRegCode();
  TStreamRec* rec = nullptr;
  if (!FindStreamRec(code, rec)) throw EObjectStream(osPutError, {object.ClassName()});
  WriteInt32(code);
  object.Store(*this);
}

std::unique_ptr<TStreamableObject> TObjectStream::GetItemShort() {
  const auto shortCode = static_cast<int16_t>(ReadWord());
  // The position is put back by the 2 bytes just read, so the error points at the code itself.
  if (shortCode < 0) throw ObjectStreamDataError(u"negative short class code " + IntToStr(shortCode), GetPosition() - 2);
  int32_t index = -1;
  if (!FindStreamRecByShortCode(shortCode, index)) throw EObjectStream(osGetError, {int32_t(shortCode)});
  const TStreamClass* cls = static_cast<TStreamRec*>(StreamRecords()->At(index))->StreamClass;
  TObjectNesting nesting(*this);
  return cls->LoadShort(*this);
}

void TObjectStream::PutItemShort(TStreamableObject& object) {
  TStreamRec* rec = nullptr;
  if (!FindStreamRec(object.GetRegCode(), rec)) throw EObjectStream(osPutError, {object.ClassName()});
  // Only codes from 0 to 32767 are written, because the reader rejects a word that reads as
  // negative.
  if (rec->ShortCode < 0 || rec->ShortCode > 32767)
    throw ERangeError(u"Short code " + IntToStr(rec->ShortCode) + u" of " + object.ClassName() + u" does not fit 16 bits");
  WriteWord(static_cast<uint16_t>(rec->ShortCode));
  object.StoreShort(*this);
}

namespace {
// The wide form's class code: the default code base plus the registration code, wrapping.
constexpr uint32_t kDefaultCodeBase = 0x80000000u;
}  // namespace

std::unique_ptr<TStreamableObject> TObjectStream::GetItemWide() {
  // The default base is subtracted with unsigned wrap-around; for example, a stored 0x80000005
  // gives code 5.
  const auto code = static_cast<int32_t>(static_cast<uint32_t>(ReadInt32()) - kDefaultCodeBase);
  TStreamRec* rec = nullptr;
  if (!FindStreamRec(code, rec)) throw EObjectStream(osGetError, {code});
  TObjectNesting nesting(*this);
  return rec->StreamClass->LoadWide(*this);
}

void TObjectStream::PutItemWide(TStreamableObject& object) {
  const int32_t code = object.GetRegCode();
  TStreamRec* rec = nullptr;
  if (!FindStreamRec(code, rec)) throw EObjectStream(osPutError, {object.ClassName()});
  // The writer adds the object's own GetCodeBase, while GetItemWide subtracts kDefaultCodeBase.
  WriteInt32(static_cast<int32_t>(static_cast<uint32_t>(object.GetCodeBase()) + static_cast<uint32_t>(code)));
  object.StoreWide(*this);
}

}  // namespace kv
