// TResourceWriter: turns a root component and the components it hands out (GetChildren) into a
// resource tree. Written are the properties whose stored rule allows it and whose value differs from
// the declared default, owned objects through their own properties ("Font.Style = [...]"),
// collections with their items, then the defined properties. It is also the filer (TWriter,
// platform/classes/Filer.h) that defined properties write their values to (WriteListBegin, ...).
// Loading the result gives the same property values. A value that has no text form (NaN, an
// unnamed referenced component) raises EWriteError naming the property.
#pragma once

#include "platform/classes/Filer.h"
#include "platform/resources/ResourceTree.h"

#include <vector>

namespace kv {

class TPersistent;
class TPropInfo;

class TResourceWriter final : public TWriter {
 public:
  explicit TResourceWriter(TComponent& root);
  TResourceWriter(const TResourceWriter&) = delete;
  TResourceWriter& operator=(const TResourceWriter&) = delete;

  TResObject WriteRootComponent();

  TComponent* Root() const override { return &FRoot; }
  void DefineProperty(StringView name, const TReaderProc& readData, const TWriterProc& writeData,
                      bool hasData) override;
  void DefineBinaryProperty(StringView name, const TStreamProc& readData, const TStreamProc& writeData,
                            bool hasData) override;

  void WriteInteger(int64_t value) override;
  void WriteFloat(double value) override;
  void WriteString(StringView value) override;
  void WriteBoolean(bool value) override;
  void WriteIdent(StringView value) override;
  void WriteListBegin() override;
  void WriteListEnd() override;
  void WriteBinary(const void* data, size_t size) override;

 private:
  void WriteComponent(TComponent& component, TResObject& node, int depth);
  void WriteProperties(TPersistent& instance, const String& prefix, std::vector<TResProperty>& out, int depth);
  TResValue PropertyValue(const TPersistent& instance, const TPropInfo& info, const String& path);
  void Append(TResValue value);

  TComponent& FRoot;
  // Where defined properties go while an object's properties are written.
  String FPrefix;
  std::vector<TResProperty>* FOut = nullptr;
  std::vector<TResValue> FStack;  // open lists; the first holds the property's value
};

}  // namespace kv
