// kvstream: looks into object-stream files.
//   kvstream header <file>              the file's header
//   kvstream list <file>                the header and every object as a readable listing
//   kvstream to-xml <file> <out.xml>    the same objects in the XML form
//   kvstream to-binary <in.xml> <file>  back to the binary form, header included
// Options (before the command): --form=binary|short|wide picks the object form of binary files,
// --plain reads and writes files without a header, --version=ID accepts one more version
// identifier besides the standard tables.
#include "Units.h"
#include "objects/Objects7.h"
#include "platform/io/AtomicSave.h"
#include "platform/xml/XmlDocument.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace kv {
namespace {

enum class TForm { Binary, Short, Wide };

struct TOptions {
  TForm Form = TForm::Binary;
  bool Plain = false;
  String Version;
  std::vector<String> Args;
};

// The version tables a file is read with: the extra identifier, then the standard tables.
struct TTables {
  std::unique_ptr<TFileVerInfo> Extra;
  TFileVerInfo* First = nullptr;
  explicit TTables(const String& version) {
    TFileVerInfo* standard = StandardVerInfo();
    standard->NextVerInfo = BlankVerInfo();
    First = standard;
    if (!version.empty()) {
      Extra = std::make_unique<TFileVerInfo>(std::initializer_list<StringView>{version}, true);
      Extra->NextVerInfo = standard;
      First = Extra.get();
    }
  }
  ~TTables() { StandardVerInfo()->NextVerInfo = nullptr; }
};

void Print(StringView text) { std::cout << StringToUtf8(text); }

String Quoted(const String& text) { return u"'" + text + u"'"; }

std::unique_ptr<TStreamableObject> ReadObject(TObjectStream& stream, TForm form) {
  switch (form) {
    case TForm::Short: return stream.GetItemShort();
    case TForm::Wide: return stream.GetItemWide();
    default: return stream.GetObject();
  }
}

void WriteObject(TObjectStream& stream, TStreamableObject& object, TForm form) {
  switch (form) {
    case TForm::Short: stream.PutItemShort(object); break;
    case TForm::Wide: stream.PutItemWide(object); break;
    default: stream.PutObject(object); break;
  }
}

// An opened input file with its header read.
struct TInput {
  TFileStream File;
  TObjectStream Stream;
  uint8_t HeaderFlag = 0;
  TInput(const String& fileName, const TOptions& options) : File(fileName, fmOpenRead), Stream(File) {
    if (options.Plain) return;
    TTables tables(options.Version);
    Stream.ReadHeader(*tables.First, HeaderFlag, fileName);
  }
};

void PrintHeader(TInput& input, const TOptions& options) {
  TObjectStream& s = input.Stream;
  if (options.Plain) {
    Print(u"Header: none\n");
    return;
  }
  Print(u"Header: " + String(s.HasExtendedHeader ? u"extended (KVFILEVERINF)" : u"version identifier only") + u"\n");
  Print(u"Version id: " + Quoted(s.HeaderVersionId) +
        (s.VersionMatched ? u" (table position " + IntToStr(-s.FormatIndex) + u")" : String(u" (not matched)")) + u"\n");
  if (!s.HasExtendedHeader) return;
  Print(u"Header version: " + IntToStr(s.HeaderVersion) + u"\n");
  Print(u"Block length: " + IntToStr(s.HeaderBlockLength) + u"\n");
  Print(u"Header flags: " + IntToStr(input.HeaderFlag) + u", " + IntToStr(s.HeaderFlag2) + u"\n");
  String texts;
  for (const String& text : s.HeaderTexts) texts += u" " + Quoted(text);
  Print(u"Texts:" + texts + u"\n");
}

void List(const TOptions& options) {
  TInput input(options.Args.at(0), options);
  PrintHeader(input, options);
  int index = 0;
  while (input.Stream.Remaining() > 0) {
    auto object = ReadObject(input.Stream, options.Form);
    Print(u"Object " + IntToStr(++index) + u": " + object->ClassName() + u" (code " + IntToStr(object->GetRegCode()) +
          u")\n");
    TTextWriter writer;
    object->WriteText(writer);
    Print(writer.Text());
    if (!writer.Text().empty() && writer.Text().back() != u'\n') Print(u"\n");
  }
}

void ToXml(const TOptions& options) {
  TInput input(options.Args.at(0), options);
  TXmlDocument doc(u"KVObjectStream");
  TXmlElement root = doc.Root();
  TObjectStream& s = input.Stream;
  if (options.Plain) {
    root.SetAttribute(u"Header", u"None");
  } else {
    root.SetAttribute(u"Header", s.HasExtendedHeader ? u"Extended" : u"VersionId");
    root.SetAttribute(u"VersionId", s.HeaderVersionId);
    root.SetAttributeInt(u"HeaderVersion", s.HeaderVersion);
    root.SetAttributeInt(u"HeaderFlag", input.HeaderFlag);
    root.SetAttributeInt(u"HeaderFlag2", s.HeaderFlag2);
    for (int i = 0; i < 5; ++i) root.SetAttribute(u"Text" + IntToStr(i + 1), s.HeaderTexts[i]);
  }
  while (s.Remaining() > 0) {
    auto object = ReadObject(s, options.Form);
    PutItemXml(doc, *object);
  }
  SaveFileAtomically(options.Args.at(1), doc.SaveToString());
}

int32_t IntAttribute(const TXmlElement& element, StringView name) {
  int32_t value = 0;
  element.TryAttributeInt(name, value);
  return value;
}

void ToBinary(const TOptions& options) {
  TXmlDocument doc;
  doc.LoadFromFile(options.Args.at(0));
  TXmlElement root = doc.Root();
  TAtomicFileStream file(options.Args.at(1));
  {
    TObjectStream s(file);
    const String header = root.Attribute(u"Header");
    if (!options.Plain && header != u"None") {
      TFileVerInfo table({root.Attribute(u"VersionId")}, header == u"Extended");
      FileHeaderVersion = static_cast<uint16_t>(IntAttribute(root, u"HeaderVersion"));
      for (int i = 0; i < 5; ++i) FileHeaderTexts[i] = root.Attribute(u"Text" + IntToStr(i + 1));
      s.HeaderFlag2 = static_cast<uint8_t>(IntAttribute(root, u"HeaderFlag2"));
      s.WriteHeader(table, static_cast<uint8_t>(IntAttribute(root, u"HeaderFlag")));
    }
    for (TXmlElement child = root.FirstChild(); child; child = child.NextSibling()) {
      doc.Current = child;
      auto object = GetItemXml(doc);
      WriteObject(s, *object, options.Form);
    }
    s.Flush();
  }
  file.Commit();
}

int Usage() {
  std::cerr << "usage: kvstream [--form=binary|short|wide] [--plain] [--version=ID] "
               "header|list <file> | to-xml <file> <out.xml> | to-binary <in.xml> <file>\n";
  return 1;
}

int Run(int argc, char** argv) {
  TOptions options;
  String command;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--plain") {
      options.Plain = true;
    } else if (arg.rfind("--form=", 0) == 0) {
      const std::string form = arg.substr(7);
      if (form == "binary") options.Form = TForm::Binary;
      else if (form == "short") options.Form = TForm::Short;
      else if (form == "wide") options.Form = TForm::Wide;
      else return Usage();
    } else if (arg.rfind("--version=", 0) == 0) {
      options.Version = Utf8ToString(arg.substr(10));
    } else if (command.empty()) {
      command = Utf8ToString(arg);
    } else {
      options.Args.push_back(Utf8ToString(arg));
    }
  }
  const size_t needed = command == u"header" || command == u"list" ? 1 : 2;
  if ((command != u"header" && command != u"list" && command != u"to-xml" && command != u"to-binary") ||
      options.Args.size() != needed)
    return Usage();
  if (command == u"header") {
    TInput input(options.Args[0], options);
    PrintHeader(input, options);
  } else if (command == u"list") {
    List(options);
  } else if (command == u"to-xml") {
    ToXml(options);
  } else {
    ToBinary(options);
  }
  return 0;
}

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
  kv::InitializeUnits();
  int result = 2;
  try {
    result = kv::Run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "kvstream: " << e.what() << "\n";
  }
  kv::FinalizeUnits();
  return result;
}
