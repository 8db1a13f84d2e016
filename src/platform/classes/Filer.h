// TFiler: what DefineProperties is handed. A reader calls back the read procedure of the property it
// meets in the resource; a writer calls the write procedure of every property that has data.
// TReader and TWriter are what components and defined properties see of the resource loader and
// writer: declared here, beside the components, and implemented by the resource code
// (platform/resources/Reader.h, Writer.h), so that the components never include the loader.
#pragma once

#include "platform/rtl/KVString.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace kv {

class TComponent;
class TReader;
class TWriter;
class TStream;

class TFiler {
 public:
  using TReaderProc = std::function<void(TReader&)>;
  using TWriterProc = std::function<void(TWriter&)>;
  using TStreamProc = std::function<void(TStream&)>;

  virtual ~TFiler() = default;
  // A property stored as one resource value (a list of values, usually) read and written through
  // the reader's and writer's value operations. hasData false: nothing is written.
  virtual void DefineProperty(StringView name, const TReaderProc& readData, const TWriterProc& writeData,
                              bool hasData) = 0;
  // A property stored as a binary value; the procedures see only the bytes, as a stream.
  virtual void DefineBinaryProperty(StringView name, const TStreamProc& readData, const TStreamProc& writeData,
                                    bool hasData) = 0;
  // The component whose resource is being read or written.
  virtual TComponent* Root() const = 0;
  // Resources never inherit from an ancestor resource here; kept so that classes can ask.
  const void* Ancestor() const { return nullptr; }
};

// Kinds of the next value a defined property's reader meets; vaNull is the end of a list.
enum TValueType {
  vaNull, vaList, vaInt32, vaInt64, vaDouble, vaString, vaIdent, vaFalse, vaTrue, vaNil, vaSet, vaCollection,
  vaBinary
};

// The reader as ReadState and the read procedures of defined properties see it.
class TReader : public TFiler {
 public:
  // Owner of the components being created: the root.
  virtual TComponent* Owner() const = 0;
  // The component the one being read is declared in (the root for top-level components).
  virtual TComponent* Parent() const = 0;
  // Reads the properties and nested components of the component whose ReadState is running.
  virtual void ReadData(TComponent& instance) = 0;

  // Values of a defined property, in the order they stand. Each raises EResourceError at the value
  // when it is of another kind; a defined property must read its whole value.
  virtual TValueType NextValue() const = 0;
  virtual int32_t ReadInteger() = 0;
  virtual int64_t ReadInt64() = 0;
  virtual double ReadFloat() = 0;  // also takes integers
  virtual String ReadString() = 0;
  virtual bool ReadBoolean() = 0;
  virtual String ReadIdent() = 0;
  virtual void ReadListBegin() = 0;
  virtual bool EndOfList() const = 0;
  virtual void ReadListEnd() = 0;
  virtual std::vector<uint8_t> ReadBinary() = 0;
  virtual void SkipValue() = 0;
  // Raises EResourceError at the value being read.
  [[noreturn]] virtual void Error(const String& detail) const = 0;
};

// The writer as the write procedures of defined properties see it: each writes exactly one value
// (usually a list).
class TWriter : public TFiler {
 public:
  virtual void WriteInteger(int64_t value) = 0;
  virtual void WriteFloat(double value) = 0;
  virtual void WriteString(StringView value) = 0;
  virtual void WriteBoolean(bool value) = 0;
  virtual void WriteIdent(StringView value) = 0;
  virtual void WriteListBegin() = 0;
  virtual void WriteListEnd() = 0;
  virtual void WriteBinary(const void* data, size_t size) = 0;
};

}  // namespace kv
