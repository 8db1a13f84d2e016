#include "platform/io/AtomicSave.h"
#include "platform/io/FileSystem.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryIniFile.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace kv;
using kv::test::TTempDir;

namespace {

// Every test gets hives of its own in a temporary directory.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { SetRegistryDirectory(Dir.Path()); }
  void TearDown() override { SetRegistryDirectory(String()); }
  // Forgets the hives in memory, so that the next use reads the files as a new process would.
  void Reload() { SetRegistryDirectory(Dir.Path()); }
  String HiveFile(const String& root = u"HKEY_CURRENT_USER") const { return Dir / (root + u".reg"); }

  TTempDir Dir;
};

}  // namespace

TEST_F(RegistryTest, TypedValuesSurviveAReload) {
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(u"Software\\Dravon\\App", true));
    EXPECT_EQ(reg.CurrentPath(), u"Software\\Dravon\\App");
    reg.WriteString(u"Name", u"Иван \"И\" \\");
    reg.WriteExpandString(u"Path", u"%HOME%/x");
    reg.WriteInteger(u"Count", -5);
    reg.WriteBool(u"On", true);
    reg.WriteBinaryData(u"Blob", {0, 1, 255});
    reg.WriteString(u"", u"default");
    reg.CloseKey();
  }
  ASSERT_TRUE(FileExists(HiveFile()));
  Reload();
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(u"SOFTWARE\\dravon\\APP", false));
  EXPECT_EQ(reg.ReadString(u"name"), u"Иван \"И\" \\");
  EXPECT_EQ(reg.ReadString(u"Path"), u"%HOME%/x");
  EXPECT_EQ(reg.GetDataType(u"Path"), TRegDataType::rdExpandString);
  EXPECT_EQ(reg.ReadInteger(u"Count"), -5);
  EXPECT_TRUE(reg.ReadBool(u"On"));
  EXPECT_EQ(reg.ReadBinaryData(u"Blob"), (std::vector<uint8_t>{0, 1, 255}));
  EXPECT_EQ(reg.ReadString(u""), u"default");
  EXPECT_EQ(reg.GetValueNames(), (std::vector<String>{u"", u"Blob", u"Count", u"Name", u"On", u"Path"}));
  reg.CloseKey();
  ASSERT_TRUE(reg.OpenKey(u"Software", false));
  EXPECT_EQ(reg.GetKeyNames(), std::vector<String>{u"Dravon"});  // case as first written
}

TEST_F(RegistryTest, KeysOpenCreateDeleteAndTypeRules) {
  TRegistry reg;
  EXPECT_FALSE(reg.OpenKey(u"A\\B", false));
  EXPECT_TRUE(reg.CreateKey(u"A\\B\\C"));
  ASSERT_TRUE(reg.OpenKey(u"A", false));
  EXPECT_TRUE(reg.OpenKey(u"B", false));  // relative to the open key
  EXPECT_EQ(reg.CurrentPath(), u"A\\B");
  EXPECT_TRUE(reg.HasSubKeys());
  EXPECT_TRUE(reg.OpenKey(u"\\A", false));  // absolute
  EXPECT_EQ(reg.CurrentPath(), u"A");
  for (const String& bad : std::vector<String>{u"x\\\\y", u"..", u"a\\.\\b", String(u"a\0b", 3)}) EXPECT_FALSE(reg.OpenKey(bad, true));

  reg.WriteInteger(u"I", 1);
  reg.WriteString(u"S", u"s");
  EXPECT_EQ(reg.ReadString(u"missing"), u"");
  EXPECT_THROW(reg.ReadInteger(u"missing"), ERegistryException);
  EXPECT_THROW(reg.ReadInteger(u"S"), ERegistryException);
  EXPECT_THROW(reg.ReadString(u"I"), ERegistryException);
  EXPECT_THROW(reg.ReadBinaryData(u"I"), ERegistryException);
  EXPECT_THROW(reg.WriteString(u"bad\nname", u""), ERegistryException);
  EXPECT_TRUE(reg.DeleteValue(u"s"));
  EXPECT_FALSE(reg.ValueExists(u"S"));

  EXPECT_TRUE(reg.DeleteKey(u"\\A\\B"));
  EXPECT_FALSE(reg.KeyExists(u"\\A\\B\\C"));
  EXPECT_FALSE(reg.DeleteKey(u"\\A\\B"));
  EXPECT_TRUE(reg.DeleteKey(u"\\A"));  // the open key itself
  EXPECT_THROW(reg.WriteInteger(u"I", 2), ERegistryException);
  reg.CloseKey();

  ASSERT_TRUE(reg.CreateKey(u"R"));
  ASSERT_TRUE(reg.OpenKeyReadOnly(u"R"));
  EXPECT_THROW(reg.WriteString(u"x", u"y"), ERegistryException);
  reg.SetRootKey(0x80000003);  // HKEY_USERS is not kept
  EXPECT_FALSE(reg.OpenKey(u"X", true));
  EXPECT_THROW(reg.WriteString(u"x", u"y"), ERegistryException);
}

TEST_F(RegistryTest, EachRootHasItsOwnFile) {
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT}) {
    TRegistry reg(root);
    ASSERT_TRUE(reg.OpenKey(u"K", true));
    reg.WriteInteger(u"Root", static_cast<int32_t>(root & 0xFF));
  }
  EXPECT_EQ(Dir.List(), (std::vector<String>{u"HKEY_CLASSES_ROOT.reg", u"HKEY_CURRENT_USER.reg",
                                             u"HKEY_LOCAL_MACHINE.reg"}));
  EXPECT_EQ(TTempDir::ReadFile(HiveFile(u"HKEY_LOCAL_MACHINE")),
            "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\K]\n\"Root\"=dword:00000002\n\n");
}

TEST_F(RegistryTest, UnreadableFileIsReportedAndNeverOverwritten) {
  const std::string broken = "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"x\"=dword:zz\n";
  TTempDir::WriteFile(HiveFile(), broken);
  TRegistry reg;
  try {
    reg.OpenKey(u"A", true);
    ADD_FAILURE() << "no error";
  } catch (const ERegistryFileError& e) {
    EXPECT_EQ(e.FileName, HiveFile());
    EXPECT_EQ(e.Line, 3);
  }
  EXPECT_THROW(reg.WriteString(u"x", u"y"), ERegistryFileError);  // again on every use

  // The ini file does not raise when it is made (the settings stores are made at start-up)...
  TRegistryIniFile ini(u"Software\\Dravon");
  EXPECT_FALSE(ini.KeyOpen());
  // ...but reads report the file, and writes fail without replacing it.
  EXPECT_THROW(ini.ReadString(u"A", u"x", u""), ERegistryFileError);
  EXPECT_THROW(ini.WriteString(u"A", u"x", u"new"), ERegistryFileError);
  FlushRegistry();
  Reload();
  EXPECT_EQ(TTempDir::ReadFile(HiveFile()), broken);
  EXPECT_EQ(Dir.List(), std::vector<String>{u"HKEY_CURRENT_USER.reg"});

  // Something that is not a file in the hive's place.
  ::mkfifo(StringToUtf8(HiveFile(u"HKEY_CLASSES_ROOT")).c_str(), 0600);
  TRegistry classes(HKEY_CLASSES_ROOT);
  EXPECT_THROW(classes.OpenKey(u"A", true), ERegistryFileError);

  // The other hives are not affected.
  TRegistry machine(HKEY_LOCAL_MACHINE);
  EXPECT_TRUE(machine.OpenKey(u"A", true));
}

// A hive file in the 8-bit form, as older writers and hand edits leave it: saving another value
// keeps the user's text and its bytes.
TEST_F(RegistryTest, EightBitFileKeepsItsTextWhenAnotherValueIsSaved) {
  TTempDir::WriteFile(HiveFile(), "REGEDIT4\n\n[HKEY_CURRENT_USER\\App]\n\"Name\"=\"Caf\xE9\"\n");
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(u"App", false));
    EXPECT_EQ(reg.ReadString(u"Name"), u"Caf\u0439");  // 0xE9 in Windows-1251
    reg.WriteString(u"Other", u"\u0414\u0430");
  }
  FlushRegistry();
  EXPECT_EQ(TTempDir::ReadFile(HiveFile()),
            "REGEDIT4\n\n[HKEY_CURRENT_USER\\App]\n\"Name\"=\"Caf\xE9\"\n\"Other\"=\"\xC4\xE0\"\n\n");

  // A character the code page cannot hold turns the file into UTF-8 with the same characters.
  Reload();
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(u"App", false));
    reg.WriteString(u"Accent", u"Caf\u00E9");
  }
  FlushRegistry();
  EXPECT_EQ(TTempDir::ReadFile(HiveFile()),
            "REGEDIT4\n\n[HKEY_CURRENT_USER\\App]\n\"Accent\"=\"Caf\xC3\xA9\"\n\"Name\"=\"Caf\xD0\xB9\"\n"
            "\"Other\"=\"\xD0\x94\xD0\xB0\"\n\n");
  Reload();
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(u"App", false));
  EXPECT_EQ(reg.ReadString(u"Name"), u"Caf\u0439");
  EXPECT_EQ(reg.ReadString(u"Accent"), u"Caf\u00E9");
}

TEST_F(RegistryTest, ProcessesSharingAHiveKeepEachOthersValues) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(u"Shared", true));
  reg.WriteInteger(u"Mine", 1);  // not saved yet
  // Another process saves the file meanwhile (it renames a complete new file in).
  SaveFileAtomically(HiveFile(), "REGEDIT4\n[HKEY_CURRENT_USER\\Shared]\n\"Theirs\"=dword:2\n\"Mine\"=dword:9\n");
  EXPECT_EQ(reg.ReadInteger(u"Theirs"), 2);  // seen at once
  EXPECT_EQ(reg.ReadInteger(u"Mine"), 1);    // the later change wins
  reg.CloseKey();
  EXPECT_EQ(TTempDir::ReadFile(HiveFile()),
            "REGEDIT4\n\n[HKEY_CURRENT_USER\\Shared]\n\"Mine\"=dword:00000001\n\"Theirs\"=dword:00000002\n\n");

  // The file breaks while changes wait: the save fails and the broken file stays for a person to mend.
  ASSERT_TRUE(reg.OpenKey(u"Shared", false));
  reg.WriteInteger(u"Mine", 3);
  SaveFileAtomically(HiveFile(), "REGEDIT4\n[HKEY_CURRENT_USER\\Shared\n");
  EXPECT_THROW(reg.CloseKey(), ERegistryFileError);
  EXPECT_EQ(TTempDir::ReadFile(HiveFile()), "REGEDIT4\n[HKEY_CURRENT_USER\\Shared\n");
  // Mended, the waiting change is saved on top of it.
  SaveFileAtomically(HiveFile(), "REGEDIT4\n[HKEY_CURRENT_USER\\Other]\n");
  FlushRegistry();
  Reload();
  EXPECT_TRUE(reg.OpenKey(u"Other", false));
  ASSERT_TRUE(reg.OpenKey(u"\\Shared", false));
  EXPECT_EQ(reg.ReadInteger(u"Mine"), 3);
}

TEST_F(RegistryTest, SaveFailingMidwayKeepsThePreviousHive) {
  TRegistryIniFile ini(u"Software\\Dravon\\App");
  ini.WriteString(u"S", u"Before", u"kept");
  const std::string before = TTempDir::ReadFile(HiveFile());

  // The child's writes stop at 200 bytes, as on a full disk; its save must fail cleanly.
  const int status = kv::test::RunInChildProcess([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{200, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
      ini.WriteString(u"S", u"Large", String(1000, u'x'));
    } catch (const ERegistryException&) {
      // The failed save stays pending; the exit handler tries once more and fails the same way.
      return 0;
    }
    return 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(TTempDir::ReadFile(HiveFile()), before);
  EXPECT_EQ(Dir.List(), std::vector<String>{u"HKEY_CURRENT_USER.reg"});
}

TEST_F(RegistryTest, ChangesAreSavedAtExitToo) {
  // A registry object that is never closed: only the exit handler can save its changes.
  const int status = kv::test::RunInChildProcess([] {
    alignas(TRegistry) static unsigned char storage[sizeof(TRegistry)];
    TRegistry* reg = new (storage) TRegistry;
    reg->OpenKey(u"Late", true);
    reg->WriteInteger(u"V", 7);
    return 0;
  });
  EXPECT_EQ(status, 0);
  Reload();
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(u"Late", false));
  EXPECT_EQ(reg.ReadInteger(u"V"), 7);
}

TEST(RegistryDirectoryTest, EnvironmentChoosesTheDirectory) {
  struct Saved {
    const char* name;
    std::string value;
    bool set;
  } saved[] = {{"KV_REGISTRY_DIR", {}, false}, {"XDG_CONFIG_HOME", {}, false}, {"HOME", {}, false}};
  for (Saved& s : saved)
    if (const char* v = std::getenv(s.name)) s.value = v, s.set = true;

  ::setenv("KV_REGISTRY_DIR", "/r", 1);
  ::setenv("XDG_CONFIG_HOME", "/x", 1);
  ::setenv("HOME", "/h", 1);
  EXPECT_EQ(RegistryDirectory(), u"/r/");
  ::unsetenv("KV_REGISTRY_DIR");
  EXPECT_EQ(RegistryDirectory(), u"/x/kv/");
  ::setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
  EXPECT_EQ(RegistryDirectory(), u"/h/.config/kv/");
  SetRegistryDirectory(u"/set");
  EXPECT_EQ(RegistryDirectory(), u"/set/");
  SetRegistryDirectory(String());

  for (const Saved& s : saved) s.set ? ::setenv(s.name, s.value.c_str(), 1) : ::unsetenv(s.name);
}
