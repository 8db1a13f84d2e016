/*
 * Checks reading and writing registry hive text in the REGEDIT4 format. WriteHiveText writes a
 * TRegKeyNode tree with values sorted by name. ParseHiveText fills a tree from text, matching key
 * and value names without regard to case, and reports errors as ERegistryFileError with the file
 * name and line. A file is read as UTF-8 unless some text in it is not valid UTF-8; then the whole
 * file is read in the 8-bit code page. ParseHiveText returns the form it found, and WriteHiveText
 * takes it back and switches to UTF-8 when a character would otherwise be lost.
 */
#include "platform/registry/RegistryFile.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

// Fills only the fields that matter for the given type; the others keep their defaults.
TRegValue Value(const String& name, TRegDataType type, const String& text = String(), uint32_t number = 0,
                std::vector<uint8_t> bytes = {}) {
  TRegValue v;
  v.Name = name;
  v.Type = type;
  v.Text = text;
  v.Number = number;
  v.Bytes = std::move(bytes);
  return v;
}

// Parses into a fresh root under a fixed file name, which the error checks expect in every
// message.
TRegKeyNode Parse(std::string_view text) {
  TRegKeyNode root(u"HKEY_CURRENT_USER");
  ParseHiveText(text, root, u"/cfg/HKEY_CURRENT_USER.reg");
  return root;
}

}  // namespace

TEST(RegistryFileTest, WritesEveryTypeAndReadsItBack) {
  TRegKeyNode root(u"HKEY_CURRENT_USER");
  TRegKeyNode& app = root.AddChild(u"Software").AddChild(u"Dravon").AddChild(u"App");
  // The empty name is the default value, written as a bare @; a value really named "@" is quoted,
  // so the two stay apart.
  app.SetValue(Value(u"", TRegDataType::rdString, u"по умолчанию"));
  app.SetValue(Value(u"Quote\"d", TRegDataType::rdString, u"C:\\dir \"x\""));
  app.SetValue(Value(u"Count", TRegDataType::rdInteger, u"", 42));
  // 0xFFFFFFFF is written as an unsigned dword, not as a negative number.
  app.SetValue(Value(u"Neg", TRegDataType::rdInteger, u"", 0xFFFFFFFF));
  app.SetValue(Value(u"Path", TRegDataType::rdExpandString, u"%HOME%"));
  // A string with line breaks is written as hex(1) bytes ending in a zero byte rather than as
  // quoted text; the expand string likewise goes out as hex(2).
  app.SetValue(Value(u"Lines", TRegDataType::rdString, u"a\r\nb"));
  app.SetValue(Value(u"@", TRegDataType::rdBinary, u"", 0, {}));
  // 30 bytes do not fit one line: 22 are written before a continuation backslash and the remaining
  // 8 on an indented line.
  app.SetValue(Value(u"Blob", TRegDataType::rdBinary, u"", 0, std::vector<uint8_t>(30, 0xAB)));
  // AddChild on the existing Software returns that key instead of adding a second one; keys
  // without values, including the intermediate ones, still get a header.
  root.AddChild(u"Software").AddChild(u"Empty");

  const std::string expected =
      "REGEDIT4\n"
      "\n"
      "[HKEY_CURRENT_USER\\Software]\n"
      "\n"
      "[HKEY_CURRENT_USER\\Software\\Dravon]\n"
      "\n"
      "[HKEY_CURRENT_USER\\Software\\Dravon\\App]\n"
      "@=\"по умолчанию\"\n"
      "\"@\"=hex:\n"
      "\"Blob\"=hex:ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,\\\n"
      "  ab,ab,ab,ab,ab,ab,ab,ab\n"
      "\"Count\"=dword:0000002a\n"
      "\"Lines\"=hex(1):61,0d,0a,62,00\n"
      "\"Neg\"=dword:ffffffff\n"
      "\"Path\"=hex(2):25,48,4f,4d,45,25,00\n"
      "\"Quote\\\"d\"=\"C:\\\\dir \\\"x\\\"\"\n"
      "\n"
      "[HKEY_CURRENT_USER\\Software\\Empty]\n"
      "\n";
  const std::string text = WriteHiveText(root);
  EXPECT_EQ(text, expected);

  const TRegKeyNode back = Parse(text);
  // Writing the parsed tree gives the same text, so the format round-trips.
  EXPECT_EQ(WriteHiveText(back), expected);
  // Key lookups ignore case.
  const TRegKeyNode* read = back.FindChild(u"SOFTWARE")->FindChild(u"dravon")->FindChild(u"App");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->FindValue(u"lines")->Text, u"a\r\nb");
  EXPECT_EQ(read->FindValue(u"Path")->Type, TRegDataType::rdExpandString);
  EXPECT_EQ(read->FindValue(u"Blob")->Bytes.size(), 30u);
  EXPECT_NE(back.FindChild(u"software")->FindChild(u"EMPTY"), nullptr);
}

TEST(RegistryFileTest, AcceptsWhatEditorsAndOtherWritersProduce) {
  // The input shows what is tolerated: a UTF-8 byte order mark, CRLF line ends, ";" comments, a
  // lowercase root, spaces around "=" and after a value, and continuation lines with spaces and
  // single-digit bytes. It also holds an uppercase DWORD, an empty hex(1), a four-byte hex(4) and
  // a header with a trailing backslash.
  const TRegKeyNode root = Parse(
      "\xEF\xBB\xBFREGEDIT4\r\n"
      "; a comment\r\n"
      "[hkey_current_user\\A]\r\n"
      "\"x\" = \"1\"  \r\n"
      "\"B\"=hex:01,\\\r\n"
      "   02 ,3\r\n"
      "\"D\"=DWORD:7\r\n"
      "\"S\"=hex(1):\r\n"
      "\"I\"=hex(4):2a,00,00,00\r\n"
      "[HKEY_CURRENT_USER\\a\\]\r\n"
      "\"x\"=\"2\"\r\n");
  const TRegKeyNode* a = root.FindChild(u"A");
  ASSERT_NE(a, nullptr);
  // The key keeps the spelling of the header that first created it.
  EXPECT_EQ(a->Name(), u"A");
  EXPECT_EQ(a->FindValue(u"X")->Text, u"2");  // sections merge, the later value wins
  EXPECT_EQ(a->FindValue(u"b")->Bytes, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(a->FindValue(u"d")->Number, 7u);
  EXPECT_EQ(a->FindValue(u"s")->Text, u"");
  // hex(4) bytes are little-endian, so 2a,00,00,00 gives 42.
  EXPECT_EQ(a->FindValue(u"i")->Number, 42u);
  // A header line alone is a valid file with no keys.
  EXPECT_TRUE(Parse("REGEDIT4").Children().empty());
}

TEST(RegistryFileTest, BadFilesNameTheFileAndLine) {
  struct Case {
    std::string text;
    int line;
    std::string reason;
  } cases[] = {
      {"", 1, "\"REGEDIT4\" expected"},
      {"Windows Registry Editor Version 5.00\n", 1, "\"REGEDIT4\" expected"},
      {"REGEDIT4\n\"a\"=\"b\"\n", 2, "a value outside any key"},
      {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\X]\n", 2, "does not belong to HKEY_CURRENT_USER"},
      {"REGEDIT4\n[HKEY_CURRENT_USERX]\n", 2, "does not belong"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A\n", 2, "\"]\" expected"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A\\..\\B]\n", 2, "invalid key name"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A\\\\B]\n", 2, "invalid key name"},
      {"REGEDIT4\n[HKEY_CURRENT_USER]\n\"a\"=\"b\n", 3, "unterminated"},
      {"REGEDIT4\n[HKEY_CURRENT_USER]\n\"a\\n\"=\"b\"\n", 3, "invalid escape"},
      {"REGEDIT4\n[HKEY_CURRENT_USER]\n\"a\"\"b\"\n", 3, "\"=\" expected"},
      {"REGEDIT4\n[HKEY_CURRENT_USER]\n\"a\"=\"b\" x\n", 3, "after the string"},
      {"REGEDIT4\n[HKEY_CURRENT_USER]\n\"a\"=dword:123456789\n", 3, "1 to 8"},
      {"REGEDIT4\n[HKEY_CURRENT_USER]\n\"a\"=dword:\n", 3, "1 to 8"},
      {"REGEDIT4\n[HKEY_CURRENT_USER]\n\"a\"=dword:-1\n", 3, "1 to 8"},
      {"REGEDIT4\n[HKEY_CURRENT_USER]\n\"a\"=hex:1,,2\n", 3, "byte of one or two"},
      {"REGEDIT4\n[HKEY_CURRENT_USER]\n\"a\"=hex:100\n", 3, "byte of one or two"},
      {"REGEDIT4\n[HKEY_CURRENT_USER]\n\"a\"=hex(7):00\n", 3, "unsupported value type hex(7)"},
      {"REGEDIT4\n[HKEY_CURRENT_USER]\n\"a\"=hex(4):00\n", 3, "needs 4 bytes"},
      {"REGEDIT4\n[HKEY_CURRENT_USER]\n\"a\"=hex(2:00\n", 3, "invalid hex(type)"},
      {"REGEDIT4\n[HKEY_CURRENT_USER]\n\"a\"=hex:01,\\", 3, "past the end of the file"},
      {"REGEDIT4\n[HKEY_CURRENT_USER]\n\"a\"=hex:01\\\n02\n", 3, "\",\" expected"},
      {"REGEDIT4\n[HKEY_CURRENT_USER]\n\"a\"=-\n", 3, "a string, dword: or hex: value expected"},
      {"REGEDIT4\n[HKEY_CURRENT_USER]\nname=\"x\"\n", 3, "a key in brackets or a value name expected"},
      {"REGEDIT4\n[HKEY_CURRENT_USER]\n\"" + std::string(16384, 'n') + "\"=\"\"\n", 3, "invalid value name"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\" + std::string(256, 'k') + "]\n", 2, "invalid key name"},
      {"\xEF\xBB\xBFREGEDIT4\n[HKEY_CURRENT_USER]\n\"a\"=\"\xC3\xA9\"\n\"b\"=\"Caf\xE9\"\n", 4,
       "marked as UTF-8 but holds bytes that are not UTF-8"},
  };
  // Each error must give the line, the file name, its reason text, and a message that starts with
  // the file and line.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    try {
      Parse(c.text);
      ADD_FAILURE() << "no error";
    } catch (const ERegistryFileError& e) {
      EXPECT_EQ(e.Line, c.line);
      EXPECT_EQ(e.FileName, u"/cfg/HKEY_CURRENT_USER.reg");
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).rfind("Settings file \"/cfg/HKEY_CURRENT_USER.reg\", line ", 0), 0u) << e.what();
    }
  }
}

TEST(RegistryFileTest, DepthAndSizeAreBounded) {
  std::string deep = "REGEDIT4\n[HKEY_CURRENT_USER";
  // MaxKeyDepth levels below the root are accepted, and one more is rejected.
  for (size_t i = 0; i < MaxKeyDepth; ++i) deep += "\\k";
  EXPECT_NO_THROW(Parse(deep + "]\n"));
  EXPECT_THROW(Parse(deep + "\\k]\n"), ERegistryFileError);
  // The header and comment marker plus MaxHiveFileSize characters make the text longer than the
  // limit.
  std::string big = "REGEDIT4\n;" + std::string(MaxHiveFileSize, 'x');
  EXPECT_THROW(Parse(big), ERegistryFileError);
}

// The 8-bit form: a file whose texts are not all UTF-8 is read whole in the ANSI code page
// (Windows-1251), and written back in it byte for byte.
TEST(RegistryFileTest, EightBitFilesAreReadInTheCodePage) {
  struct Case {
    std::string Name;
    std::string Text;
    THiveEncoding Encoding;
    String Value;  // of "v" under [HKEY_CURRENT_USER\K]
  } cases[] = {
      {"UTF-8 text", "\"v\"=\"Caf\xC3\xA9\"\n", THiveEncoding::Utf8, u"Caf\u00E9"},
      {"8-bit text", "\"v\"=\"Caf\xE9\"\n", THiveEncoding::Ansi, u"Caf\u0439"},
      // One 8-bit value makes the whole file 8-bit, also the values that would pass for UTF-8.
      {"8-bit after UTF-8-looking", "\"v\"=\"\xC6\xA8\"\n\"w\"=\"\xE9\"\n", THiveEncoding::Ansi, u"\u0416\u0401"},
      {"8-bit name", "\"v\"=\"x\"\n\"\xC8\xEC\xFF\"=\"y\"\n", THiveEncoding::Ansi, u"x"},
      {"8-bit key", "\"v\"=\"x\"\n\n[HKEY_CURRENT_USER\\\xCA]\n", THiveEncoding::Ansi, u"x"},
      // Strings in hex(1) and hex(2) are texts of the file too.
      {"8-bit hex(2)", "\"v\"=hex(2):43,3a,5c,c4,00\n", THiveEncoding::Ansi, u"C:\\\u0414"},
      {"UTF-8 hex(1)", "\"v\"=hex(1):d0,94,0a,00\n", THiveEncoding::Utf8, u"\u0414\n"},
      // A replacement character that is really in the file is UTF-8 like any other.
      {"U+FFFD in UTF-8", "\"v\"=\"\xEF\xBF\xBD\"\n", THiveEncoding::Utf8, u"\uFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case checks the encoding reported, the decoded text of "v", and that writing back in
    // that encoding reproduces the file byte for byte.
    const std::string file = "REGEDIT4\n\n[HKEY_CURRENT_USER\\K]\n" + c.Text + "\n";
    TRegKeyNode root(u"HKEY_CURRENT_USER");
    EXPECT_EQ(ParseHiveText(file, root, u"f.reg"), c.Encoding);
    EXPECT_EQ(root.FindChild(u"K")->FindValue(u"v")->Text, c.Value);
    // Written in the form it was read in, a file nobody changed keeps its bytes.
    THiveEncoding encoding = c.Encoding;
    EXPECT_EQ(WriteHiveText(root, encoding), file);
    EXPECT_EQ(encoding, c.Encoding);
  }
}

TEST(RegistryFileTest, EightBitFormGivesWayToUtf8RatherThanLoseACharacter) {
  TRegKeyNode root(u"HKEY_CURRENT_USER");
  ParseHiveText("REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"v\"=\"Caf\xE9\"\n", root, u"f.reg");
  TRegKeyNode& key = *root.FindChild(u"K");

  // Still 8-bit: every character fits the code page.
  key.SetValue(Value(u"w", TRegDataType::rdString, u"\u20AC \u0451"));
  THiveEncoding encoding = THiveEncoding::Ansi;
  EXPECT_EQ(WriteHiveText(root, encoding),
            "REGEDIT4\n\n[HKEY_CURRENT_USER\\K]\n\"v\"=\"Caf\xE9\"\n\"w\"=\"\x88 \xB8\"\n\n");
  EXPECT_EQ(encoding, THiveEncoding::Ansi);

  // A character the code page lacks ("é" is not in Windows-1251): the file becomes UTF-8, with the
  // same characters, never a "?".
  key.SetValue(Value(u"x", TRegDataType::rdString, u"Caf\u00E9"));
  // Reset before each write, because the previous call may have switched it.
  encoding = THiveEncoding::Ansi;
  std::string text = WriteHiveText(root, encoding);
  EXPECT_EQ(encoding, THiveEncoding::Utf8);
  // The existing 8-bit values are re-encoded too, so the whole file uses one encoding.
  EXPECT_EQ(text, "REGEDIT4\n\n[HKEY_CURRENT_USER\\K]\n\"v\"=\"Caf\xD0\xB9\"\n\"w\"=\"\xE2\x82\xAC \xD1\x91\"\n"
                  "\"x\"=\"Caf\xC3\xA9\"\n\n");

  // Without the byte that marked it 8-bit, the code-page text would read back as UTF-8 ("\xC6\xA8" is
  // "ЖЁ" in the code page but a valid UTF-8 letter): UTF-8 is written instead.
  TRegKeyNode other(u"HKEY_CURRENT_USER");
  ParseHiveText("REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"v\"=\"\xC6\xA8\"\n\"w\"=\"\xE9\"\n", other, u"f.reg");
  other.FindChild(u"K")->RemoveValue(u"w");
  encoding = THiveEncoding::Ansi;
  text = WriteHiveText(other, encoding);
  EXPECT_EQ(encoding, THiveEncoding::Utf8);
  TRegKeyNode back(u"HKEY_CURRENT_USER");
  EXPECT_EQ(ParseHiveText(text, back, u"f.reg"), THiveEncoding::Utf8);
  // Reading the written text back gives the same characters, which the 8-bit form could not have
  // promised.
  EXPECT_EQ(back.FindChild(u"K")->FindValue(u"v")->Text, u"\u0416\u0401");
}

TEST(RegistryFileTest, AFailedParseLeavesTheTreeAsItWas) {
  TRegKeyNode root(u"HKEY_CURRENT_USER");
  // A key that exists before the failing parse must survive it.
  root.AddChild(u"Kept");
  // The first pass stops at the 8-bit byte, the second at the error: neither leaves keys behind.
  EXPECT_THROW(ParseHiveText("REGEDIT4\n[HKEY_CURRENT_USER\\New]\n\"v\"=\"\xE9\"\n\"w\"=dword:zz\n", root, u"f.reg"),
               ERegistryFileError);
  EXPECT_NE(root.FindChild(u"Kept"), nullptr);
  // No half-parsed New key is left in the tree.
  EXPECT_EQ(root.FindChild(u"New"), nullptr);
}
