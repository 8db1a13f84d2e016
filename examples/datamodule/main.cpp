// datamodule: a declared data module at work.
//
//   datamodule [--module=FILE]... [--record=NAME] [--out=FILE] [--xml=FILE] [name=text]...
//
// Loads the data module (the ShopOrder module built into the program, or the modules given; a
// reference may name a component of another module given), takes the record named (or the first
// one), and sets each name=text through the field: a refusal prints the check result's message as
// plain text and the field keeps its value. Then it prints every field and writes the record's
// values as an object stream (--out, default record.kv) and in XML (--xml, default record.xml), one
// value format per field; `kvstream list` reads the first, `kvstream to-binary` the second.
//
// Exit status: 0 every value taken, 1 a value refused or a name unknown, 2 wrong command line or a
// module or file that could not be read or written.
#include "Units.h"
#include "data/KVDB.h"
#include "objects/ObjectCollection.h"
#include "objects/ObjectStream.h"
#include "platform/controls/DataModule.h"
#include "platform/io/AtomicSave.h"
#include "platform/xml/XmlDocument.h"
#include "text/boxes/MessageBoxes.h"
#include "text/boxes/MessageSwitch.h"
#include "text/plain/MarkupPlain.h"
#include "text/verdicts/CheckResult.h"

#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace kv;

namespace {

struct TOptions {
  std::vector<String> Modules;
  String Record;
  String Out = u"record.kv";
  String Xml = u"record.xml";
  std::vector<std::pair<String, String>> Values;
};

void Usage() {
  std::cerr << "usage: datamodule [--module=FILE]... [--record=NAME] [--out=FILE] [--xml=FILE] [name=text]...\n"
               "Sets each field from name=text and writes the record's values to FILE (object stream) and XML.\n";
}

bool ParseOptions(int argc, char** argv, TOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const String arg = Utf8ToString(argv[i]);
    auto option = [&](StringView name, String& into) {
      if (!StartsWith(arg, name)) return false;
      into = arg.substr(name.size());
      return true;
    };
    String module;
    if (option(u"--module=", module)) {
      options.Modules.push_back(module);
    } else if (option(u"--record=", options.Record) || option(u"--out=", options.Out) ||
               option(u"--xml=", options.Xml)) {
    } else if (StartsWith(arg, u"--")) {
      return false;
    } else {
      const size_t eq = arg.find(u'=');
      if (eq == String::npos || eq == 0) return false;
      options.Values.emplace_back(arg.substr(0, eq), arg.substr(eq + 1));
    }
  }
  return !options.Out.empty() && !options.Xml.empty();
}

TKVDBRecord* FindRecord(const std::vector<std::unique_ptr<TDataModule>>& modules, const String& name) {
  for (const auto& module : modules)
    for (int i = 0; i < module->ComponentCount(); ++i)
      if (auto* record = dynamic_cast<TKVDBRecord*>(module->Components(i));
          record && (name.empty() || SameText(record->Name(), name)))
        return record;
  return nullptr;
}

// Sets one value through the field's check; answers false for a refusal or an unknown name.
bool SetValue(TKVDBRecord& record, const String& name, const String& text) {
  TCustomKVField* field = record.FieldByName(name);
  if (!field) {
    std::cout << StringToUtf8(name) << ": no such field in " << StringToUtf8(record.Name()) << "\n";
    return false;
  }
  if (field->CheckText(text, true, false) != 0) {
    std::cout << StringToUtf8(name) << ": refused: "
              << StringToUtf8(MarkupToPlainText(CheckResult().GetMessage(), false)) << "\n";
    return false;
  }
  field->SetText(text);
  std::cout << StringToUtf8(name) << " = " << StringToUtf8(field->GetText()) << "\n";
  return true;
}

// One value format per field of the record, each describing its field (the record's link object is
// the data object). The files carry values only: a Data field's default, which it would append
// after its value, belongs to the declared module, and a reader without the module (kvstream)
// could not tell where such a default ends.
std::unique_ptr<TObjectCollection> ValueFormats(TKVDBRecord& record) {
  auto formats = std::make_unique<TObjectCollection>();
  for (int i = 0; i < record.GetFieldCount(); ++i) {
    TCustomKVField* field = record.GetField(i);
    if (!field) continue;
    field->SetStoreDefaultValue(false);
    auto format = std::make_unique<TKVFieldObjectValueViewFormat>(field);
    format->SetDescribedObject(field);
    format->SetDataObject(record.GetLinkObject());
    formats->Insert(std::move(format));
  }
  return formats;
}

void WriteBinary(TObjectCollection& formats, const String& fileName) {
  TAtomicFileStream file(fileName);
  {
    TObjectStream stream(file);
    stream.WriteHeader(*StandardVerInfo(), 0);
    stream.PutObject(formats);
    stream.Flush();
  }
  file.Commit();
}

// The XML form kvstream writes for such a file: the header in the root's attributes.
void WriteXml(TObjectCollection& formats, const String& fileName) {
  TXmlDocument doc(u"KVObjectStream");
  TXmlElement root = doc.Root();
  root.SetAttribute(u"Header", u"Extended");
  root.SetAttribute(u"VersionId", StandardVerInfo()->VersionId(0));
  root.SetAttributeInt(u"HeaderVersion", FileHeaderVersion);
  root.SetAttributeInt(u"HeaderFlag", 0);
  root.SetAttributeInt(u"HeaderFlag2", 0);
  for (int i = 0; i < 5; ++i) root.SetAttribute(u"Text" + IntToStr(i + 1), FileHeaderTexts[size_t(i)]);
  PutItemXml(doc, formats);
  SaveFileAtomically(fileName, doc.SaveToString());
}

}  // namespace

int main(int argc, char** argv) {
  TOptions options;
  if (!ParseOptions(argc, argv, options)) {
    Usage();
    return 2;
  }
  InitializeUnits();
  MessagesEnabled = false;  // refusals are printed, never shown in a box
  SilentMode = true;
  int status = 0;
  try {
    std::vector<std::unique_ptr<TDataModule>> modules;
    if (options.Modules.empty()) {
      modules.push_back(TDataModule::CreateFromResource<TDataModule>(u"ShopOrder"));
    } else {
      for (const String& file : options.Modules) {
        modules.push_back(std::make_unique<TDataModule>());
        modules.back()->LoadFromFile(file);
      }
    }
    TKVDBRecord* record = FindRecord(modules, options.Record);
    if (!record) throw Exception(u"no record " + (options.Record.empty() ? u"at all" : options.Record) + u" in the modules");
    for (const auto& [name, text] : options.Values)
      if (!SetValue(*record, name, text)) status = 1;
    std::cout << StringToUtf8(record->Name()) << ":\n";
    for (int i = 0; i < record->GetFieldCount(); ++i)
      if (TCustomKVField* field = record->GetField(i))
        std::cout << "  " << StringToUtf8(field->Name()) << " = " << StringToUtf8(field->GetDisplayText()) << "\n";
    auto formats = ValueFormats(*record);
    WriteBinary(*formats, options.Out);
    WriteXml(*formats, options.Xml);
  } catch (const std::exception& e) {
    std::cerr << "datamodule: " << e.what() << "\n";
    status = 2;
  }
  FinalizeUnits();
  return status;
}
