// TResourceReader: creates the components a text resource declares and sets their properties. It is
// also the filer (TReader, platform/classes/Filer.h) that ReadState and defined properties read
// their values from (ReadListBegin, ReadString, ...).
//
// ReadRootComponent(root):
//  1. the resource's class must be root's class or one of its ancestors; root takes the name;
//  2. every declared component is created by its registered class name with root as owner and
//     marked csLoading; its ReadState (csReading on) is told the enclosing component as Parent()
//     and sets the properties in file order, then reads the nested components;
//  3. references to components declared further down are set at the end; references into a
//     module that is not loaded wait for it (References.h); a name that names nothing is an error;
//  4. root becomes a registered root and the references other modules keep waiting for it are set;
//  5. Loaded runs on every component in creation order, root first.
// Any failure (a value of the wrong kind, a setter or a Loaded that raises, whatever it raises)
// frees the components this load created, drops its waiting references, unsets the references of
// other modules that step 4 set (they wait again), gives root its former name back, and raises
// EResourceError with file, line, column and what was expected or what went wrong there.
#pragma once

#include "platform/classes/Component.h"
#include "platform/classes/Filer.h"
#include "platform/resources/ResourceTree.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kv {

class TComponent;
class TPersistent;
class TPropInfo;

class TResourceReader final : public TReader {
 public:
  TResourceReader(const TResObject& resource, String fileName);
  TResourceReader(const TResourceReader&) = delete;
  TResourceReader& operator=(const TResourceReader&) = delete;

  void ReadRootComponent(TComponent& root);

  TComponent* Root() const override { return FRoot; }
  TComponent* Owner() const override { return FRoot; }
  TComponent* Parent() const override { return FParent; }
  void ReadData(TComponent& instance) override;

  void DefineProperty(StringView name, const TReaderProc& readData, const TWriterProc& writeData,
                      bool hasData) override;
  void DefineBinaryProperty(StringView name, const TStreamProc& readData, const TStreamProc& writeData,
                            bool hasData) override;

  TValueType NextValue() const override;
  int32_t ReadInteger() override;
  int64_t ReadInt64() override;
  double ReadFloat() override;
  String ReadString() override;
  bool ReadBoolean() override;
  String ReadIdent() override;
  void ReadListBegin() override;
  bool EndOfList() const override;
  void ReadListEnd() override;
  std::vector<uint8_t> ReadBinary() override;
  void SkipValue() override;
  [[noreturn]] void Error(const String& detail) const override;

 private:
  struct TFrame {
    const TResValue* Begin;
    size_t Count;
    size_t Index;
    TResPos Pos;  // where the list starts, for errors at its end
  };

  void ReadComponent(const TResObject& node);
  const TMetaClass* ClassOf(const String& className);
  void ReadProperty(TPersistent& instance, const TResProperty& prop);
  void ReadValue(TPersistent& instance, const TPropInfo& info, const TResValue& value);
  void ReadReference(TPersistent& instance, const TPropInfo& info, const TResValue& value);
  void ReadCollection(TPersistent& collection, const TPropInfo& info, const TResValue& value);
  bool ReadDefinedProperty(TPersistent& instance, StringView name, const TResValue& value);
  // The published property of instance's class with this name, or nullptr; remembered per load.
  const TPropInfo* FindProp(const TPersistent& instance, StringView name);
  void Rollback(TComponent& root, bool registered) noexcept;
  [[noreturn]] void Fail(TResPos pos, const String& detail) const;
  const TResValue& Take(TResValueKind kind, const char16_t* expected);
  const TResValue* Current() const;

  const TResObject& FResource;
  String FFileName;
  std::shared_ptr<const String> FSharedFileName;  // made for the first waiting reference
  TComponent* FRoot = nullptr;
  String FRootName;  // given back when the load fails
  TComponent* FParent = nullptr;
  const TResObject* FNode = nullptr;  // the object whose ReadState runs
  uint64_t FLoadId = 0;
  // Creation order, root first, each with its declaration (where a failing Loaded is reported).
  std::vector<std::pair<TComponent*, const TResObject*>> FLoaded;
  // Defined property being looked for, and its value cursor.
  StringView FDefinedName;  // a view of the property's name in the resource tree
  const TResValue* FDefinedValue = nullptr;
  bool FDefinedFound = false;
  std::vector<TFrame> FStack;
  // Classes by name as written: a module declares many components of few classes.
  std::unordered_map<StringView, const TMetaClass*> FClasses;
  // Properties found by class and name as written (views of the resource tree, which outlives the
  // load): the components of a module repeat the same few names, so a small table that keeps the
  // last property per slot answers nearly every look-up with one comparison.
  struct TPropSlot {
    const TMetaClass* Class = nullptr;
    StringView Name;
    const TPropInfo* Info = nullptr;
  };
  std::vector<TPropSlot> FPropSlots;
};

}  // namespace kv
