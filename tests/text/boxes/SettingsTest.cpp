#include "platform/registry/Registry.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "text/boxes/Settings.h"

#include <gtest/gtest.h>

using namespace kv;
using kv::test::TTempDir;

namespace {

// Stores on the keys "App" and "Common", with hives in a temporary directory; afterwards the
// stores are as the start-up made them.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetRegistryDirectory(Dir.Path());
    SettingsKey = u"App";
    CommonSettingsKey = u"Common";
    RecreateSettingsStores();
  }
  void TearDown() override {
    FinalizeSettingsStores();
    SetRegistryDirectory(String());
    InitializeSettingsStores();
  }
  // Starts over as a new process would: hives read again from the files, stores made again.
  void Restart() {
    SetRegistryDirectory(Dir.Path());
    RecreateSettingsStores();
  }
  String HiveFile(const char16_t* root) const { return Dir / (String(root) + u".reg"); }

  TTempDir Dir;
};

}  // namespace

TEST_F(SettingsTest, ValuesOfEveryTypeSurviveTheProcess) {
  const String text = u"Строка \"в кавычках\" \\ и\r\nвторая";
  // A second process writes and ends without closing anything.
  const int status = kv::test::RunInChildProcess([&] {
    Restart();
    for (TSettingsScope scope : {ssMachine, ssUserCommon, ssUser}) {
      WriteSettingString(text, u"Forms\\Main", u"Caption", scope);
      WriteSettingInteger(-2147483647, u"Forms\\Main", u"Left", scope);
      WriteSettingBool(true, u"Forms\\Main", u"Max", scope);
      WriteSettingString(u"", u"Forms\\Main", u"Empty", scope);
    }
    return 0;
  });
  ASSERT_EQ(status, 0);

  Restart();
  for (TSettingsScope scope : {ssMachine, ssUserCommon, ssUser}) {
    SCOPED_TRACE(int(scope));
    EXPECT_EQ(ReadSettingString(u"Forms\\Main", u"Caption", scope, u"d"), text);
    EXPECT_EQ(ReadSettingInteger(u"forms\\main", u"LEFT", scope, 0), -2147483647);
    EXPECT_TRUE(ReadSettingBool(u"Forms\\Main", u"Max", scope, false));
    EXPECT_EQ(ReadSettingString(u"Forms\\Main", u"Empty", scope, u"d"), u"");
    EXPECT_EQ(ReadSettingString(u"Forms\\Main", u"Missing", scope, u"d"), u"d");
  }
}

TEST_F(SettingsTest, ScopesLandInTheirHiveAndKey) {
  WriteSettingString(u"machine", u"Sec", u"Id", ssMachine);
  WriteSettingString(u"common", u"Sec", u"Id", ssUserCommon);
  WriteSettingString(u"user", u"Sec", u"Id", ssUser);
  WriteSettingString(u"none", u"Sec", u"Id", ssNone);
  EXPECT_EQ(GetSettingsStore(ssNone), nullptr);
  EXPECT_EQ(GetSettingsStore(ssUser)->FileName(), u"Software\\Dravon\\App");
  EXPECT_EQ(GetSettingsStore(ssMachine)->RootKey(), HKEY_LOCAL_MACHINE);

  EXPECT_EQ(TTempDir::ReadFile(HiveFile(u"HKEY_LOCAL_MACHINE")),
            "REGEDIT4\n\n"
            "[HKEY_LOCAL_MACHINE\\Software]\n\n"
            "[HKEY_LOCAL_MACHINE\\Software\\Dravon]\n\n"
            "[HKEY_LOCAL_MACHINE\\Software\\Dravon\\App]\n\n"
            "[HKEY_LOCAL_MACHINE\\Software\\Dravon\\App\\Sec]\n\"Id\"=\"machine\"\n\n");
  EXPECT_EQ(TTempDir::ReadFile(HiveFile(u"HKEY_CURRENT_USER")),
            "REGEDIT4\n\n"
            "[HKEY_CURRENT_USER\\Software]\n\n"
            "[HKEY_CURRENT_USER\\Software\\Dravon]\n\n"
            "[HKEY_CURRENT_USER\\Software\\Dravon\\App]\n\n"
            "[HKEY_CURRENT_USER\\Software\\Dravon\\App\\Sec]\n\"Id\"=\"user\"\n\n"
            "[HKEY_CURRENT_USER\\Software\\Dravon\\Common]\n\n"
            "[HKEY_CURRENT_USER\\Software\\Dravon\\Common\\Sec]\n\"Id\"=\"common\"\n\n");
  EXPECT_EQ(ReadSettingString(u"Sec", u"Id", ssNone, u"default"), u"default");

  // New key names take effect with the stores made again.
  SettingsKey = u"Other";
  RecreateSettingsStores();
  EXPECT_EQ(ReadSettingString(u"Sec", u"Id", ssUser, u"-"), u"-");
  WriteSettingInteger(5, u"", u"N", ssUser);
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(u"Software\\Dravon\\Other", false));
  EXPECT_EQ(reg.ReadInteger(u"N"), 5);
}

TEST_F(SettingsTest, WritesSwallowErrorsReadsReportThem) {
  // A section that would leave the store's key.
  WriteSettingString(u"x", u"..\\..\\Escape", u"Id", ssUser);
  EXPECT_THROW(ReadSettingString(u"..\\..\\Escape", u"Id", ssUser, u""), ERegistryException);
  TRegistry reg;
  EXPECT_FALSE(reg.KeyExists(u"\\Software\\Escape"));
  EXPECT_FALSE(reg.KeyExists(u"\\Escape"));

  // The settings file is broken by hand while the program runs: reported with its name and line,
  // and never overwritten.
  FlushRegistry();
  const std::string broken = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software]\n\"a\"=dword:xyz\n";
  TTempDir::WriteFile(HiveFile(u"HKEY_CURRENT_USER"), broken);
  WriteSettingBool(true, u"Sec", u"Id", ssUser);
  try {
    ReadSettingBool(u"Sec", u"Id", ssUser, false);
    ADD_FAILURE() << "no error";
  } catch (const ERegistryFileError& e) {
    EXPECT_EQ(e.FileName, HiveFile(u"HKEY_CURRENT_USER"));
    EXPECT_EQ(e.Line, 4);
  }
  // Made again at start-up, the stores exist all the same.
  Restart();
  ASSERT_NE(GetSettingsStore(ssUser), nullptr);
  EXPECT_THROW(ReadSettingString(u"Sec", u"Id", ssUser, u""), ERegistryFileError);
  EXPECT_EQ(ReadSettingString(u"Sec", u"Id", ssMachine, u"m"), u"m");
  FinalizeSettingsStores();
  FlushRegistry();
  EXPECT_EQ(TTempDir::ReadFile(HiveFile(u"HKEY_CURRENT_USER")), broken);
  // Without stores, writes do nothing and reads answer the default.
  WriteSettingInteger(1, u"Sec", u"Id", ssMachine);
  EXPECT_EQ(ReadSettingInteger(u"Sec", u"Id", ssMachine, 9), 9);
}
