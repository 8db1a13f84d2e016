// TFiler: what DefineProperties is handed. A reader calls back the read procedure of the property it
// meets in the resource; a writer calls the write procedure of every property that has data.
#pragma once

#include "platform/rtl/KVString.h"

#include <functional>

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

}  // namespace kv
