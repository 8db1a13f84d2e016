// Version tables, the file header of object streams and the constructors that open files.
#include "objects/ObjectStream.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/StringTable.h"
#include "platform/rtl/NoValue.h"

#include <set>

namespace kv {

namespace {
// String table entry whose text is the format of the version error; ReadHeader fills it with the
// file name and the version texts.
constexpr int kVersionErrorText = 2642;
// Each of the five header texts takes 16 bytes; a writer pads a shorter text with zero bytes and
// cuts a longer one, and a reader stops at the first zero byte.
constexpr int kHeaderTextLength = 16;
// Block length written into extended headers: the five 16-byte texts, 5 × 16 = 80, not counting
// the one or two flag bytes that follow the length field.
constexpr int32_t kHeaderBlockLength = 80;
}  // namespace

// More than five identifiers are refused; positions without one hold twelve spaces, so
// {"STANDARD_4.0"} fills position 0 and leaves positions 1 to 12 blank.
TFileVerInfo::TFileVerInfo(std::initializer_list<StringView> ids, bool writeHeader, int32_t tag, uint8_t checkFlag)
    : WriteHeader(writeHeader), Tag(tag), CheckFlag(checkFlag) {
  if (ids.size() > 5) throw ERangeError(u"A version table is created with at most five identifiers");
  VersionIds.fill(MakeVersionId(u""));
  int index = 0;
  for (StringView id : ids) VersionIds[index++] = MakeVersionId(id);
}

// The text is cut to 12 characters before conversion; unused places stay spaces, so "ABC" becomes
// "ABC" followed by nine spaces.
TFileVerInfo::TVersionId TFileVerInfo::MakeVersionId(StringView id) {
  TVersionId result;
  result.fill(' ');
  const std::string bytes = StringToAnsi(id.substr(0, VersionIdLength));
  std::copy(bytes.begin(), bytes.end(), result.begin());
  return result;
}

void TFileVerInfo::SetVersionId(int index, StringView id) {
  // Unlike VersionId, which answers an empty text for a bad index, setting one out of range
  // raises.
  if (index < 0 || index >= VersionCount) throw ERangeError(u"Version index out of range: " + IntToStr(index));
  VersionIds[index] = MakeVersionId(id);
}

String TFileVerInfo::VersionId(int index) const {
  if (index < 0 || index >= VersionCount) return String();
  return AnsiToString(std::string_view(VersionIds[index].data(), VersionIdLength));
}

// Negation goes through int64 so that the most negative int32 does not overflow; the cast keeps
// the low byte, so -3 gives 3 and 300 gives 44.
uint8_t TFileVerInfo::IndexByte(int32_t value) {
  if (value == UNDEFINED_INT) return 255;
  return static_cast<uint8_t>(value < 0 ? -static_cast<int64_t>(value) : value);
}

// ---- Opening files

std::unique_ptr<TObjectStream> TObjectStream::Create(int32_t context, const String& fileName, TFileVerInfo* verInfo,
                                                     uint16_t mode, uint8_t& headerFlag, int32_t, uint8_t options) {
  // If OpenHeader raises, the unique_ptr frees the new stream; the reserved argument is not used.
  std::unique_ptr<TObjectStream> stream(new TObjectStream(fileName, mode, context, options));
  stream->OpenHeader(verInfo, mode, headerFlag);
  return stream;
}

std::unique_ptr<TObjectStream> TObjectStream::CreateNoFlag(int32_t context, const String& fileName,
                                                           TFileVerInfo* verInfo, uint16_t mode, uint8_t options) {
  // A local flag, so the caller need not supply one; a flag read from the file is dropped.
  uint8_t headerFlag = 0;
  return Create(context, fileName, verInfo, mode, headerFlag, 0, options);
}

std::unique_ptr<TObjectStream> TObjectStream::CreatePlain(const String& fileName, uint16_t mode, int32_t,
                                                          uint8_t options) {
  std::unique_ptr<TObjectStream> stream(new TObjectStream(fileName, mode, 0, options));
  // No header is read here, so the stream counts as matched from the start.
  stream->VersionMatched = true;
  return stream;
}

std::unique_ptr<TObjectStream> TObjectStream::Create(int32_t context, std::unique_ptr<TStream> stream,
                                                     TFileVerInfo* verInfo, uint16_t mode, uint8_t& headerFlag,
                                                     const String& name, uint8_t options) {
  auto objects = std::make_unique<TObjectStream>(std::move(stream), context, options);
  // The name is used only in ReadHeader's version error.
  objects->FFileName = name;
  objects->OpenHeader(verInfo, mode, headerFlag);
  return objects;
}

void TObjectStream::OpenHeader(TFileVerInfo* verInfo, uint16_t mode, uint8_t& headerFlag) {
  if (!verInfo) return;
  // Create bits in the high byte or a write-only access mode mean writing; read-write therefore
  // reads the header.
  const bool writing = (mode & 0xFF00) == fmCreate || (mode & 0x0003) == fmOpenWrite;
  if (writing)
    WriteHeader(*verInfo, headerFlag);
  else
    ReadHeader(*verInfo, headerFlag);
}

// ---- Writing

void TObjectStream::WriteHeader(TFileVerInfo& verInfo, uint8_t headerFlag) {
  // WriteIndex is a byte and may hold up to 255, but only positions 0 to 12 exist.
  if (verInfo.WriteIndex >= TFileVerInfo::VersionCount)
    throw ERangeError(u"Version table has no identifier at position " + IntToStr(verInfo.WriteIndex));
  // The 12-byte signature comes first, then the identifier, so a reader can tell an extended
  // header from a plain one.
  if (verInfo.WriteHeader) WriteBuffer(VerInfoSignature.data(), TFileVerInfo::VersionIdLength);
  // FormatIndex keeps the position negated, e.g. position 2 gives -2.
  FormatIndex = -verInfo.WriteIndex;
  WriteBuffer(verInfo.VersionIds[verInfo.WriteIndex].data(), TFileVerInfo::VersionIdLength);
  if (verInfo.WriteHeader) {
    const uint16_t version = FileHeaderVersion;
    WriteWord(version);
    WriteInt32(kHeaderBlockLength);
    // The flag bytes are written only for header versions above 1 and 2, mirroring ReadHeader's
    // conditions; with the default FileHeaderVersion 0 neither is written.
    if (version > 1) WriteByte(headerFlag);
    if (version > 2) WriteByte(HeaderFlag2);
    // The first two texts come from virtual getters, so subclasses can supply them; the other
    // three come from the application's globals.
    const String texts[5] = {GetHeaderText1(), GetHeaderText2(), FileHeaderTexts[2], FileHeaderTexts[3],
                             FileHeaderTexts[4]};
    for (const String& text : texts) {
      // Zero-filled so a short text ends at a zero byte; a text of 16 characters has no
      // terminator, and the reader's strnlen caps it at 16.
      char block[kHeaderTextLength] = {};
      const std::string bytes = StringToAnsi(StringView(text).substr(0, kHeaderTextLength));
      std::copy(bytes.begin(), bytes.end(), block);
      WriteBuffer(block, kHeaderTextLength);
    }
  }
  VersionMatched = true;
}

// ---- Reading

void TObjectStream::ReadHeader(TFileVerInfo& verInfo, uint8_t& headerFlag, const String& name) {
  const String& fileName = name.empty() ? FFileName : name;
  // Every table in the chain reads from the same start, so each try seeks back here.
  const int64_t start = GetPosition();
  std::set<const TFileVerInfo*> tried;
  for (TFileVerInfo* table = &verInfo; table; table = table->NextVerInfo) {
    // The set stops a chain that points back to an earlier table.
    if (!tried.insert(table).second) break;  // a chain that loops is tried once per table
    SetPosition(start);
    TFileVerInfo::TVersionId id;
    ReadBuffer(id.data(), TFileVerInfo::VersionIdLength);
    // When the first 12 bytes are not the signature, they are the identifier itself (a plain
    // header) and nothing else is read.
    HasExtendedHeader = std::string_view(id.data(), id.size()) == VerInfoSignature;
    // Reset so the listing fields describe only this read.
    HeaderVersion = 0;
    HeaderBlockLength = 0;
    HeaderTexts = {};
    if (!HasExtendedHeader) {
      HeaderFlag2 = 0;
    } else {
      ReadBuffer(id.data(), TFileVerInfo::VersionIdLength);
      HeaderVersion = ReadWord();
      HeaderBlockLength = ReadInt32();
      // A block below 80 could not hold the five texts; the error names the offset of the length
      // field.
      if (HeaderBlockLength < kHeaderBlockLength)
        throw ObjectStreamDataError(u"header block length " + IntToStr(HeaderBlockLength) + u" is below 80",
                                    GetPosition() - 4);
      CheckCount(HeaderBlockLength, u"Header block length");
      // The flag bytes are not counted in the block length, so each one read moves the end by one:
      // a length field ending at 30 with version 3 gives 30 + 80 + 2 = 112.
      int64_t end = GetPosition() + int64_t(HeaderBlockLength);
      if (HeaderVersion < 2) {
        headerFlag = 0;
      } else {
        headerFlag = ReadByte();
        ++end;
      }
      if (HeaderVersion < 3) {
        HeaderFlag2 = 0;
      } else {
        HeaderFlag2 = ReadByte();
        ++end;
      }
      // Exactly 80 bytes of texts are read; any further bytes of a longer block are skipped by
      // SetPosition(end).
      for (String& text : HeaderTexts) {
        char block[kHeaderTextLength];
        ReadBuffer(block, kHeaderTextLength);
        text = AnsiToString(std::string_view(block, strnlen(block, kHeaderTextLength)));
      }
      HeaderText1Read(HeaderTexts[0]);
      HeaderText2Read(HeaderTexts[1]);
      SetPosition(end);
    }
    HeaderVersionId = AnsiToString(std::string_view(id.data(), id.size()));
    // An exact 12-byte match at the first of the 13 positions wins; only the matching table gets
    // its ReadIndex set.
    for (int n = 0; n < TFileVerInfo::VersionCount; ++n) {
      if (table->VersionIds[n] == id) {
        FormatIndex = -n;
        table->ReadIndex = static_cast<uint8_t>(n);
        VersionMatched = true;
        return;
      }
    }
  }
  // All tables read the same bytes, so these texts come from the data whatever table was tried
  // last.
  const String& appVersion = HeaderTexts[3];
  // find_first_not_of gives npos when the text is all spaces, so 16 spaces also avoid the error,
  // while "ABC" followed by 13 spaces raises it.
  if (appVersion.size() >= 15 && appVersion.find_first_not_of(u' ') >= 15) {
    VersionMatched = false;
    return;
  }
  // The message names the file and joins the application version text with the trimmed first
  // header text.
  throw EFVersionError(Format(LoadStr(kVersionErrorText), {fileName, appVersion + u" " + Trim(HeaderTexts[0])}));
}

}  // namespace kv
