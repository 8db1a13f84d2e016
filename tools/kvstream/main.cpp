// kvstream: looks into object-stream files.
//   kvstream header <file>              the file's header
//   kvstream list <file>                the header and every object with its class, code and values
//   kvstream to-xml <file> <out.xml>    the same objects in the XML form
//   kvstream to-binary <in.xml> <file>  back to the binary form, header included
// Options (anywhere on the line): --form=binary|short|wide picks the object form of binary files,
// --plain reads and writes files without a header, --version=ID accepts one more version
// identifier besides the standard tables, --help prints the usage.
#include "Units.h"
#include "objects/Objects7.h"
#include "platform/io/AtomicSave.h"
#include "platform/xml/XmlDocument.h"
#include "text/Tools.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <stdexcept>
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

// A failure the tool explains itself, in plain text.
struct TToolError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

String Quoted(const String& text) { return u"'" + text + u"'"; }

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

  // The identifiers a file may start with, for a message: "'A', 'B' or a blank identifier".
  String Expected() const {
    std::vector<String> ids;
    bool blank = false;
    for (const TFileVerInfo* table = First; table; table = table->NextVerInfo) {
      for (int n = 0; n < TFileVerInfo::VersionCount; ++n) {
        const String id = TrimRight(table->VersionId(n));
        if (id.empty()) {
          blank = true;
        } else if (std::find(ids.begin(), ids.end(), Quoted(id)) == ids.end()) {
          ids.push_back(Quoted(id));
        }
      }
    }
    if (blank) ids.push_back(u"a blank identifier");
    String text;
    for (size_t i = 0; i < ids.size(); ++i) text += (i == 0 ? u"" : i + 1 == ids.size() ? u" or " : u", ") + ids[i];
    return text;
  }
};

void Print(StringView text) { std::cout << StringToUtf8(text); }

// The text with line breaks and other control characters shown as escapes, so that one value
// stays on one line of the listing.
String OneLine(StringView text) {
  String out;
  for (Char c : text) {
    if (c == u'\n') out += u"\\n";
    else if (c == u'\r') out += u"\\r";
    else if (c == u'\t') out += u"\\t";
    else if (c < 0x20) out += u"\\x" + IntToHex(c, 2);
    else out.push_back(c);
  }
  return out;
}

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
    try {
      Stream.ReadHeader(*tables.First, HeaderFlag, fileName);
    } catch (const EFVersionError&) {
      // The library's message names the version the file says it was made for, which a file that
      // is not an object stream leaves blank; say instead what was found and what was expected.
      throw TToolError(StringToUtf8(fileName + u" is not an object stream of a known version: it starts with " +
                                    Quoted(OneLine(TrimRight(Stream.HeaderVersionId))) + u", expected " +
                                    tables.Expected() +
                                    u" (--version=ID accepts another identifier, --plain a file without header)"));
    } catch (const EReadError&) {
      throw TToolError(StringToUtf8(fileName + u" is not an object stream: its " + IntToStr(File.Size()) +
                                    u" bytes end inside the header"));
    }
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
  for (const String& text : s.HeaderTexts) {
    texts.push_back(u' ');
    texts += Quoted(text);
  }
  Print(u"Texts:" + texts + u"\n");
}

// The listing is drawn from the XML form, which names every value: an object is an element with
// "RegCode" (class and code); its data sit in attributes and value elements, inside it or inside the
// element of the same name it holds; the objects it holds are nested elements with "RegCode".
void ListObject(const TXmlElement& element, const String& indent);

void ListBody(const TXmlElement& element, const String& name, const String& indent) {
  for (const auto& [attribute, value] : element.Attributes())
    if (attribute != u"RegCode") Print(indent + attribute + u" = " + OneLine(value) + u"\n");
  int item = 0;
  for (TXmlElement child = element.FirstChild(); child; child = child.NextSibling()) {
    if (child.HasAttribute(u"RegCode")) {
      Print(indent + u"Item " + IntToStr(++item) + u": ");
      ListObject(child, indent);
    } else if (child.Name() == name && !child.HasAttribute(u"Typ")) {
      ListBody(child, name, indent);
    } else if (child.ChildCount() == 0) {
      Print(indent + child.Name() + u" = " + OneLine(child.Text()) + u"\n");
    } else {
      Print(indent + child.Name() + u":\n");
      ListBody(child, child.Name(), indent + u"  ");
    }
  }
}

void ListObject(const TXmlElement& element, const String& indent) {
  Print(element.Name() + u" (code " + element.Attribute(u"RegCode") + u")\n");
  ListBody(element, element.Name(), indent + u"  ");
}

void List(const TOptions& options) {
  TInput input(options.Args.at(0), options);
  PrintHeader(input, options);
  int index = 0;
  while (input.Stream.Remaining() > 0) {
    auto object = ReadObject(input.Stream, options.Form);
    TXmlDocument doc(u"List");
    doc.Current = doc.Root();
    PutItemXml(doc, *object);
    Print(u"Object " + IntToStr(++index) + u": ");
    ListObject(doc.Root().FirstChild(), u"");
  }
  if (index == 0) Print(u"No objects\n");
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

constexpr const char* UsageText =
    "usage: kvstream [options] header <file>             the file's header\n"
    "       kvstream [options] list <file>               the header and every object with its values\n"
    "       kvstream [options] to-xml <file> <out.xml>   binary form to XML form\n"
    "       kvstream [options] to-binary <in.xml> <file> XML form to binary form\n"
    "options:\n"
    "  --form=binary|short|wide  object form of the binary file (default binary)\n"
    "  --plain                   the binary file has no header\n"
    "  --version=ID              accept one more version identifier besides STANDARD_4.0 and blank\n"
    "  --help                    print this text\n";

// A command line that cannot be run: the usage on standard error, status 1.
int Usage() {
  std::cerr << UsageText;
  return 1;
}

int Run(int argc, char** argv) {
  TOptions options;
  String command;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << UsageText;
      return 0;
    }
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
    } else if (arg.rfind("--", 0) == 0) {
      std::cerr << "kvstream: unknown option " << arg << "\n";
      return Usage();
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
  } catch (const kv::Exception& e) {
    // Library messages carry markup for message boxes; the console gets the plain text.
    std::cerr << "kvstream: " << kv::StringToUtf8(kv::MarkupToPlainText(e.Message(), true)) << "\n";
  } catch (const std::exception& e) {
    std::cerr << "kvstream: " << e.what() << "\n";
  }
  kv::FinalizeUnits();
  return result;
}
