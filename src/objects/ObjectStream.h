// TObjectStream: the binary container of the object model. A file (or any byte stream), optionally
// opened by a header that names the file format version, followed by objects written one after
// another, each preceded by its class code so that a reader can recreate objects of any registered
// class. Primitives are little-endian; binary texts are ANSI with a 16-bit length.
//
// Reading trusts nothing in the data: a count or length larger than the bytes that remain and
// nesting deeper than MaxObjectNesting raise EObjectStream (code osDataError); a read past the end
// raises EReadError.
#pragma once

#include "objects/ObjectErrors.h"
#include "objects/StreamableObject.h"
#include "platform/io/Stream.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

namespace kv {

class TXmlDocument;

// Identification texts written into extended headers: program code, program language, second
// language, application version text, and a fifth (unused) text. Set by the application at start-up.
extern std::array<String, 5> FileHeaderTexts;
// Header version written into extended headers (0 unless the application sets it).
extern uint16_t FileHeaderVersion;
// The value GetStreamVersion answers by default.
extern int32_t ObjectStreamVersion;

// Objects nested deeper than this (collections of collections ...) are refused when reading.
constexpr int32_t MaxObjectNesting = 200;

// The 12-byte signature that opens an extended header.
constexpr std::string_view VerInfoSignature = "KVFILEVERINF";

// Table of the format versions a file may carry; NextVerInfo is tried when none matches.
class TFileVerInfo : public TObject {
 public:
  static constexpr int VersionCount = 13;
  static constexpr int VersionIdLength = 12;
  using TVersionId = std::array<char, VersionIdLength>;

  // Up to five identifiers for positions 0 to 4 (ANSI, padded with spaces or cut to 12 characters).
  TFileVerInfo(std::initializer_list<StringView> ids, bool writeHeader, int32_t tag = 0, uint8_t checkFlag = 0);

  uint8_t ReadIndex = 255;  // position found when reading; 255 = none
  uint8_t WriteIndex = 0;   // position of the identifier to write
  bool WriteHeader;         // write the extended header
  std::array<TVersionId, VersionCount> VersionIds;
  int32_t Tag;
  TFileVerInfo* NextVerInfo = nullptr;  // not owned
  uint8_t CheckFlag;

  // The storage rule of the two index bytes: UNDEFINED_INT becomes 255, negative values their magnitude.
  void SetReadIndex(int32_t value) { ReadIndex = IndexByte(value); }
  void SetWriteIndex(int32_t value) { WriteIndex = IndexByte(value); }
  void SetVersionId(int index, StringView id);
  String VersionId(int index) const;
  static TVersionId MakeVersionId(StringView id);

 private:
  static uint8_t IndexByte(int32_t value);
};

// The two standard version tables created at start-up: "STANDARD_4.0" at position 0, and a table
// of blank identifiers. Both write the extended header.
TFileVerInfo* StandardVerInfo();
TFileVerInfo* BlankVerInfo();

class TObjectStream : public TObject {
  KV_CLASS(TObjectStream, TObject)

 public:
  // Opens fileName; with verInfo, reads the header (modes read and read-write) or writes it
  // (modes write and create). headerFlag receives the flag read, or gives the one to write.
  static std::unique_ptr<TObjectStream> Create(int32_t context, const String& fileName, TFileVerInfo* verInfo,
                                               uint16_t mode, uint8_t& headerFlag, int32_t reserved = 0,
                                               uint8_t options = 0);
  // Create with a header flag of 0.
  static std::unique_ptr<TObjectStream> CreateNoFlag(int32_t context, const String& fileName, TFileVerInfo* verInfo,
                                                     uint16_t mode, uint8_t options = 0);
  // Opens fileName without any header.
  static std::unique_ptr<TObjectStream> CreatePlain(const String& fileName, uint16_t mode, int32_t reserved = 0,
                                                    uint8_t options = 0);
  // Create over any stream (memory, a file the caller opened, ...), which the object stream then
  // owns: with verInfo, reads the header at the stream's position (modes read and read-write) or
  // writes it (modes write and create). name stands for the data in a version error.
  static std::unique_ptr<TObjectStream> Create(int32_t context, std::unique_ptr<TStream> stream,
                                               TFileVerInfo* verInfo, uint16_t mode, uint8_t& headerFlag,
                                               const String& name = String(), uint8_t options = 0);

  // An object stream over stream, starting at its current position; it owns the stream.
  explicit TObjectStream(std::unique_ptr<TStream> stream, int32_t context = 0, uint8_t options = 0);
  // An object stream over a stream the caller keeps alive until the object stream is gone.
  explicit TObjectStream(TStream& stream, int32_t context = 0, uint8_t options = 0);
  // The same with the ownership as a flag, for code written against it.
  TObjectStream(TStream* stream, bool ownsStream, int32_t context = 0, uint8_t options = 0);
  // Flushes what is still buffered; call Flush first to see write errors.
  ~TObjectStream() override;
  TObjectStream(const TObjectStream&) = delete;
  TObjectStream& operator=(const TObjectStream&) = delete;

  uint8_t HeaderFlag2 = 0;
  uint8_t Options;
  int32_t Context;
  bool VersionMatched = false;
  int32_t FormatIndex = 0;  // position of the version identifier, negated

  // What the last header read found (for listings): whether it had the extended block, its
  // version identifier, header version, block length and five texts.
  bool HasExtendedHeader = false;
  String HeaderVersionId;
  uint16_t HeaderVersion = 0;
  int32_t HeaderBlockLength = 0;
  std::array<String, 5> HeaderTexts;

  virtual String GetHeaderText2();
  virtual void HeaderText2Read(const String& text);
  virtual int32_t GetStreamVersion();
  virtual void SetStreamVersion(int32_t value);
  virtual String GetHeaderText1();
  virtual void HeaderText1Read(const String& text);

  // Reads the header at the current position, trying verInfo and then its NextVerInfo chain
  // (each table once). No match: EFVersionError naming fileName (by default the file the stream
  // opened), unless the file's fourth header text starts with 15 spaces, in which case
  // VersionMatched stays false.
  void ReadHeader(TFileVerInfo& verInfo, uint8_t& headerFlag, const String& fileName = String());
  void WriteHeader(TFileVerInfo& verInfo, uint8_t headerFlag);

  // Primitives.
  void ReadBuffer(void* buffer, int64_t count);
  void WriteBuffer(const void* buffer, int64_t count);
  int32_t ReadInt32() { return ReadValue<int32_t>(); }
  void WriteInt32(int32_t value) { WriteValue(value); }
  int64_t ReadInt64() { return ReadValue<int64_t>(); }
  void WriteInt64(int64_t value) { WriteValue(value); }
  uint16_t ReadWord() { return ReadValue<uint16_t>(); }
  void WriteWord(uint16_t value) { WriteValue(value); }
  uint8_t ReadByte() { return ReadValue<uint8_t>(); }
  void WriteByte(uint8_t value) { WriteValue(value); }
  bool ReadBoolean() { return ReadByte() != 0; }
  void WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }
  void WriteFalse() { WriteByte(0); }
  double ReadDouble() { return std::bit_cast<double>(ReadValue<uint64_t>()); }
  void WriteDouble(double value) { WriteValue(std::bit_cast<uint64_t>(value)); }
  // Signed 16-bit; -32768 is the no-value marker and reads as UNDEFINED_INT.
  int32_t ReadShortInt();
  // UNDEFINED_INT is written as -32768; any other value outside -32767..32767 is an ERangeError.
  void WriteShortInt(int32_t value);
  // 16-bit length, then that many ANSI bytes.
  String ReadString();
  // Raises ERangeError for a text longer than 65535 characters.
  void WriteString(StringView text);
  int32_t GetPosition();
  void SetPosition(int64_t position);

  // Bytes between the position and the end of the data.
  int64_t Remaining();
  // Raises osDataError when count is negative or larger than the bytes that remain; what names
  // the value in the message.
  void CheckCount(int64_t count, StringView what);
  // Room for count items that a collection is about to read, granted as far as the bytes that
  // remain could hold them (minBytes each) beyond what collections being read already hold, so
  // memory reserved ahead stays within a few times the data however counts nest. The reader
  // gives the grant back with ReturnItems when it is done.
  int32_t GrantItems(int32_t count, int32_t minBytes);
  void ReturnItems(int32_t granted) { FGranted -= granted; }
  // Writes out the buffer (and, for files, pushes it to the disk when sync is true).
  void Flush(bool sync = false);
  // The underlying stream, with the buffer written out.
  TStream& Stream();

  // Objects in the binary, short and wide forms: class code, then the object's own data.
  std::unique_ptr<TStreamableObject> GetObject();
  void PutObject(TStreamableObject& object);
  std::unique_ptr<TStreamableObject> GetItemShort();
  void PutItemShort(TStreamableObject& object);
  std::unique_ptr<TStreamableObject> GetItemWide();
  void PutItemWide(TStreamableObject& object);

 protected:
  // Opens fileName without touching the header; subclasses read or write it themselves.
  TObjectStream(const String& fileName, uint16_t mode, int32_t context, uint8_t options);

 private:
  template <class T>
  T ReadValue() {
    T value;
    if (FMode == bmRead && FBufLen - FBufPos >= sizeof(T)) {
      std::memcpy(&value, FBuffer.get() + FBufPos, sizeof(T));
      FBufPos += sizeof(T);
    } else {
      ReadSlow(&value, sizeof(T));
    }
    if constexpr (std::endian::native == std::endian::big) value = ByteSwap(value);
    return value;
  }
  template <class T>
  void WriteValue(T value) {
    if constexpr (std::endian::native == std::endian::big) value = ByteSwap(value);
    if (FMode == bmWrite && FBufLen + sizeof(T) <= BufferSize) {
      std::memcpy(FBuffer.get() + FBufLen, &value, sizeof(T));
      FBufLen += sizeof(T);
    } else {
      WriteSlow(&value, sizeof(T));
    }
  }
  template <class T>
  static T ByteSwap(T value) {
    auto bytes = std::bit_cast<std::array<unsigned char, sizeof(T)>>(value);
    std::reverse(bytes.begin(), bytes.end());
    return std::bit_cast<T>(bytes);
  }
  // The one constructor the public ones go through; owned is stream or nil.
  TObjectStream(std::unique_ptr<TStream> owned, TStream* stream, int32_t context, uint8_t options);
  void ReadSlow(void* buffer, size_t count);
  void WriteSlow(const void* buffer, size_t count);
  void DropReadBuffer();
  void OpenHeader(TFileVerInfo* verInfo, uint16_t mode, uint8_t& headerFlag);
  friend class TObjectNesting;

  static constexpr size_t BufferSize = 64 * 1024;
  enum TBufferMode : uint8_t { bmNone, bmRead, bmWrite };

  TStream* FStream;
  std::unique_ptr<TStream> FOwnedStream;
  String FFileName;
  std::unique_ptr<uint8_t[]> FBuffer;
  size_t FBufPos = 0;  // reading: next unread byte
  size_t FBufLen = 0;  // reading: bytes in the buffer; writing: bytes waiting to be written
  TBufferMode FMode = bmNone;
  int64_t FStreamPos = 0;  // position of the underlying stream
  int64_t FSize = -1;      // size of the underlying stream while reading; -1 unknown
  int32_t FNesting = 0;
  int64_t FGranted = 0;  // item places granted to collections being read
};

// Counts one level of object nesting while it lives and raises EObjectStream (osDataError) beyond
// MaxObjectNesting. GetObject and its short and wide forms use it; a class that reads nested
// objects of its own (not through them) uses it too.
class TObjectNesting {
 public:
  explicit TObjectNesting(TObjectStream& stream) : FStream(stream) {
    if (FStream.FNesting >= MaxObjectNesting) TooDeep(stream);
    ++FStream.FNesting;
  }
  ~TObjectNesting() { --FStream.FNesting; }
  TObjectNesting(const TObjectNesting&) = delete;
  TObjectNesting& operator=(const TObjectNesting&) = delete;

 private:
  [[noreturn]] static void TooDeep(TObjectStream& stream);
  TObjectStream& FStream;
};

// XML form: the reader and writer share the document's current element.
// Adds a child element named after the object (GetStreamName) with its code in "RegCode", and has
// the object write itself into it. Unregistered classes raise EObjectStream -9.
void PutItemXml(TXmlDocument& writer, TStreamableObject& object);
// Recreates the object that the current element describes.
std::unique_ptr<TStreamableObject> GetItemXml(TXmlDocument& reader);
// One object as an XML document (UTF-8) and back: the document element <KVObjectStream> holds the
// object's element, as PutItemXml writes it. The loader reads the first object of such a
// document (also of one that kvstream to-xml wrote) and raises EObjectStream when there is none.
void StoreXmlDocument(TStream& stream, TStreamableObject& object);
std::unique_ptr<TStreamableObject> LoadXmlDocument(TStream& stream);
// Value elements on the current element: a child Name holding the value, with attribute "Typ".
void WriteXmlString(TXmlDocument& writer, StringView name, StringView value);
void WriteXmlInteger(TXmlDocument& writer, StringView name, int32_t value);
void WriteXmlBoolean(TXmlDocument& writer, StringView name, bool value);
// The values back; false (value untouched) when the element is absent or its text does not fit.
bool ReadXmlString(TXmlDocument& reader, StringView name, String& value);
bool ReadXmlInteger(TXmlDocument& reader, StringView name, int32_t& value);
bool ReadXmlBoolean(TXmlDocument& reader, StringView name, bool& value);

}  // namespace kv
