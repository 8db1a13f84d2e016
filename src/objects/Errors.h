// Error writers: build error items one at a time from the caller's arguments (and, when asked, from
// the process-wide check result) and hand each finished item to their output. TCalcErrorsWriter,
// used by the data fields, writes items into an errors file or shows each one in an error box.
#pragma once

#include "objects/ErrorItem.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace kv {

class TAtomicFileStream;
class TFileVerInfo;
class TObjectStream;

// One typed argument of AddErrorArgs: integers become integer parameters; floating values and
// 64-bit integers float parameters; characters and texts (narrow texts are UTF-8) string parameters.
class TErrorArg {
 public:
  TErrorArg(int value) : FKind(akInteger), FInteger(value) {}
  TErrorArg(long value) : FKind(akFloat), FFloat(static_cast<double>(value)) {}
  TErrorArg(long long value) : FKind(akFloat), FFloat(static_cast<double>(value)) {}
  TErrorArg(double value) : FKind(akFloat), FFloat(value) {}
  TErrorArg(char value) : FKind(akString), FString(1, static_cast<Char>(static_cast<unsigned char>(value))) {}
  TErrorArg(Char value) : FKind(akString), FString(1, value) {}
  TErrorArg(const char* value) : FKind(akString), FString(Utf8ToString(value ? value : "")) {}
  TErrorArg(const std::string& value) : FKind(akString), FString(Utf8ToString(value)) {}
  TErrorArg(const Char* value) : FKind(akString), FString(value ? value : u"") {}
  TErrorArg(StringView value) : FKind(akString), FString(value) {}
  TErrorArg(const String& value) : FKind(akString), FString(value) {}

  void AddTo(TParamsObject& target) const;

 private:
  enum TKind : uint8_t { akInteger, akFloat, akString };
  TKind FKind;
  int32_t FInteger = 0;
  double FFloat = 0;
  String FString;
};

using TErrorArgs = std::vector<TErrorArg>;

class TCustomErrorsWriter : public TObject {
  KV_CLASS(TCustomErrorsWriter, TObject)

 public:
  TCustomErrorsWriter();
  ~TCustomErrorsWriter() override;

  bool Enabled = true;  // a disabled writer drops items
  uint16_t Group = 0;   // copied into each item
  bool FlagA = true;    // bit value 4 of each item's Flags
  bool FlagB = true;    // bit value 8 of each item's Flags
  bool Written = false;  // an item was written since Reset
  uint8_t MaxLevel = 0;  // highest level written since Reset
  bool UseCheckResult = false;  // the next item takes its second message from the check result
  // Applied to each item before it is written; 0 (kind) and -1 (the others) mean none.
  uint16_t OverrideKind = 0;
  int32_t OverrideData1 = -1;
  int32_t OverrideData2 = -1;
  int32_t OverrideMessageId = -1;
  int32_t OverrideData3 = -1;

  // The item being built (between an Add call and its WriteItem).
  TErrorItem* CurrentItem() const { return FCurrentItem.get(); }

  virtual uint8_t GetMaxLevel();
  // Writes CurrentItem to the output; the item is freed afterwards in every case.
  virtual void WriteItem() = 0;
  virtual void Open(const String& fileName);
  virtual bool Close(bool keepOld);
  virtual void Reset();

  // A new item with the location and caption as string parameters ("~~" adds nothing).
  void AddError(uint16_t kind, int32_t data1, int32_t data2, int32_t fieldCode, int32_t messageId,
                const String& location, const String& caption);
  // AddError whose second message comes from the check result.
  void AddCheckError(uint16_t kind, int32_t data1, int32_t data2, int32_t fieldCode, int32_t messageId,
                     const String& location, const String& caption);
  // An item from the check result, the typed arguments and a closing text.
  void AddErrorArgs(uint16_t kind, int32_t data1, int32_t data2, int32_t fieldCode, int32_t messageId,
                    const TErrorArgs& args, const String& text);
  void AddErrorArgsRef(uint16_t kind, int32_t data1, int32_t data2, int32_t fieldCode, int32_t messageId,
                       const TItemRef& ref, const TErrorArgs& args, const String& text);
  void AddErrorArgsRef2(uint16_t kind, int32_t data1, int32_t data2, int32_t fieldCode, int32_t messageId,
                        const TItemRef& ref1, const TItemRef& ref2, const TErrorArgs& args, const String& text);

 protected:
  // Hands the finished item over: flags, group, check result, then WriteItem.
  void Commit();
  // Takes the check result's level, second message and parameters into the current item.
  void FromCheckResult();
  // Takes the current item out of the writer (WriteItem owns it from then on).
  std::unique_ptr<TErrorItem> TakeItem() { return std::move(FCurrentItem); }

 private:
  void NewItem(uint16_t kind, int32_t data1, int32_t data2, int32_t fieldCode, int32_t messageId);
  void AddArgs(uint16_t kind, int32_t data1, int32_t data2, int32_t fieldCode, int32_t messageId,
               std::initializer_list<TItemRef> refs, const TErrorArgs& args, const String& text);

  std::unique_ptr<TErrorItem> FCurrentItem;
};

// Writes items into an errors file (ErrorOutputMode 1 with a file open) or shows each one in an
// error box. The file is written to a temporary file and replaces the target only when Close
// succeeds; on any failure the previous file stays.
class TCalcErrorsWriter : public TCustomErrorsWriter {
  KV_CLASS(TCalcErrorsWriter, TCustomErrorsWriter)

 public:
  TCalcErrorsWriter();
  ~TCalcErrorsWriter() override;

  const String& FileName() const { return FFileName; }
  const String& TempFileName() const { return FTempFileName; }
  bool IsOpen() const { return FStream != nullptr; }

  void WriteItem() override;
  // Starts an errors file with the header of ErrorsVerInfo (which must be set: EObjectStream
  // otherwise). A read-only target is reported (string 3083) and nothing is opened.
  void Open(const String& fileName) override;
  // Finishes the file: with keepOld the previous file becomes the backup ("name.~ext"). Answers
  // whether the target was replaced; failures are reported (string 3083) and keep the previous
  // file. Stream errors while finishing the file pass to the caller.
  bool Close(bool keepOld) override;

 private:
  void Abandon();

  String FFileName;
  String FTempFileName;
  std::unique_ptr<TAtomicFileStream> FFile;
  std::unique_ptr<TObjectStream> FStream;
};

// 1 sends the shared writer's items to its open file; anything else shows them.
extern int32_t ErrorOutputMode;
// Version table of errors files, supplied by the application (not owned).
extern TFileVerInfo* ErrorsVerInfo;
// The shared writer of the data fields, from start-up to shutdown of the error-list unit.
TCalcErrorsWriter* CalcErrorsWriter();

void InitializeErrorsUnit();
void FinalizeErrorsUnit();

}  // namespace kv
