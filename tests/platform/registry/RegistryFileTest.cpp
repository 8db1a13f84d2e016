#include "platform/registry/RegistryFile.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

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

TRegKeyNode Parse(std::string_view text) {
  TRegKeyNode root(u"HKEY_CURRENT_USER");
  ParseHiveText(text, root, u"/cfg/HKEY_CURRENT_USER.reg");
  return root;
}

}  // namespace

TEST(RegistryFileTest, WritesEveryTypeAndReadsItBack) {
  TRegKeyNode root(u"HKEY_CURRENT_USER");
  TRegKeyNode& app = root.AddChild(u"Software").AddChild(u"Dravon").AddChild(u"App");
  app.SetValue(Value(u"", TRegDataType::rdString, u"по умолчанию"));
  app.SetValue(Value(u"Quote\"d", TRegDataType::rdString, u"C:\\dir \"x\""));
  app.SetValue(Value(u"Count", TRegDataType::rdInteger, u"", 42));
  app.SetValue(Value(u"Neg", TRegDataType::rdInteger, u"", 0xFFFFFFFF));
  app.SetValue(Value(u"Path", TRegDataType::rdExpandString, u"%HOME%"));
  app.SetValue(Value(u"Lines", TRegDataType::rdString, u"a\r\nb"));
  app.SetValue(Value(u"@", TRegDataType::rdBinary, u"", 0, {}));
  app.SetValue(Value(u"Blob", TRegDataType::rdBinary, u"", 0, std::vector<uint8_t>(30, 0xAB)));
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
  EXPECT_EQ(WriteHiveText(back), expected);
  const TRegKeyNode* read = back.FindChild(u"SOFTWARE")->FindChild(u"dravon")->FindChild(u"App");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->FindValue(u"lines")->Text, u"a\r\nb");
  EXPECT_EQ(read->FindValue(u"Path")->Type, TRegDataType::rdExpandString);
  EXPECT_EQ(read->FindValue(u"Blob")->Bytes.size(), 30u);
  EXPECT_NE(back.FindChild(u"software")->FindChild(u"EMPTY"), nullptr);
}

TEST(RegistryFileTest, AcceptsWhatEditorsAndOtherWritersProduce) {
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
  EXPECT_EQ(a->Name(), u"A");
  EXPECT_EQ(a->FindValue(u"X")->Text, u"2");  // sections merge, the later value wins
  EXPECT_EQ(a->FindValue(u"b")->Bytes, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(a->FindValue(u"d")->Number, 7u);
  EXPECT_EQ(a->FindValue(u"s")->Text, u"");
  EXPECT_EQ(a->FindValue(u"i")->Number, 42u);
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
  };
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
  for (size_t i = 0; i < MaxKeyDepth; ++i) deep += "\\k";
  EXPECT_NO_THROW(Parse(deep + "]\n"));
  EXPECT_THROW(Parse(deep + "\\k]\n"), ERegistryFileError);
  std::string big = "REGEDIT4\n;" + std::string(MaxHiveFileSize, 'x');
  EXPECT_THROW(Parse(big), ERegistryFileError);
}
