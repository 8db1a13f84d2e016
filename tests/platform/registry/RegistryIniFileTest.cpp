/*
 * Tests the ini-style view of the registry. Sections are subkey paths below one fixed key, idents
 * are value names, and reads fall back to a default when the section or value is missing. The
 * fixture points the registry at hive files in a temporary directory of the test's own, so tests
 * never see each other's values. The cases cover converting between text and integer values,
 * lookups that ignore case, rejecting section paths that would leave the key, and moving the store
 * to another root.
 */
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryIniFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace kv;
using kv::test::TTempDir;

namespace {

// SetUp runs before the test body builds any TRegistryIniFile, so the key the constructor opens
// lands in this test's directory. TearDown passes an empty String to go back to the default
// directory.
class RegistryIniFileTest : public ::testing::Test {
 protected:
  void SetUp() override { SetRegistryDirectory(Dir.Path()); }
  void TearDown() override { SetRegistryDirectory(String()); }

  // Its path serves as the registry directory for one test.
  TTempDir Dir;
};

}  // namespace

TEST_F(RegistryIniFileTest, ValuesReadBackAcrossEncodings) {
  TRegistryIniFile ini(u"Software\\Dravon\\App");
  EXPECT_TRUE(ini.KeyOpen());
  ini.WriteString(u"Forms\\Main", u"Caption", u"Окно");
  ini.WriteInteger(u"Forms\\Main", u"Left", -20);
  ini.WriteBool(u"Forms\\Main", u"Max", true);
  // Lookup ignores case: the section and ident were written as "Forms\\Main" and "Caption" but are
  // read back in lower case.
  EXPECT_EQ(ini.ReadString(u"forms\\main", u"caption", u"d"), u"Окно");
  EXPECT_EQ(ini.ReadInteger(u"Forms\\Main", u"Left", 0), -20);
  EXPECT_TRUE(ini.ReadBool(u"Forms\\Main", u"Max", false));
  EXPECT_EQ(ini.ReadString(u"Forms\\Main", u"Left", u""), u"-20");  // a dword read as text
  EXPECT_EQ(ini.ReadString(u"Missing", u"x", u"dflt"), u"dflt");
  EXPECT_EQ(ini.ReadInteger(u"Forms\\Main", u"Nope", 9), 9);
  EXPECT_TRUE(ini.ReadBool(u"Missing", u"x", true));

  // Values written as text by someone else.
  ini.WriteString(u"T", u"Num", u" 42 ");
  ini.WriteString(u"T", u"Word", u"abc");
  // Text that holds a number is accepted as an integer, and the spaces around " 42 " are trimmed.
  // "abc" is not a number, so the default 5 comes back.
  EXPECT_EQ(ini.ReadInteger(u"T", u"Num", 0), 42);
  EXPECT_EQ(ini.ReadInteger(u"T", u"Word", 5), 5);
  EXPECT_FALSE(ini.ReadBool(u"T", u"Word", false));

  // The binary value is written through a plain TRegistry on the full path. Reading it as text
  // must raise rather than return the default.
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(u"Software\\Dravon\\App\\T", false));
  reg.WriteBinaryData(u"Bin", {1});
  reg.CloseKey();
  EXPECT_THROW(ini.ReadString(u"T", u"Bin", u""), ERegistryException);

  EXPECT_TRUE(ini.SectionExists(u"Forms"));
  EXPECT_TRUE(ini.ValueExists(u"T", u"Num"));
  // Only the direct subkeys of the ini key are listed, so Forms\\Main shows up as Forms.
  EXPECT_EQ(ini.ReadSections(), (std::vector<String>{u"Forms", u"T"}));
  EXPECT_EQ(ini.ReadSection(u"T"), (std::vector<String>{u"Bin", u"Num", u"Word"}));
  ini.DeleteKey(u"T", u"Num");
  EXPECT_FALSE(ini.ValueExists(u"T", u"Num"));
  ini.EraseSection(u"Forms");
  // Erasing Forms also removes its subkey Forms\\Main.
  EXPECT_FALSE(ini.SectionExists(u"Forms\\Main"));
  EXPECT_THROW(ini.EraseSection(u""), ERegistryException);  // the key itself is not a section
}

TEST_F(RegistryIniFileTest, SectionsCannotLeaveTheKey) {
  TRegistryIniFile ini(u"Software\\Dravon\\App");
  // Each path has an empty, "." or ".." component. Both writing and reading reject it with an
  // exception instead of reaching a key outside the ini key.
  for (const String bad : {u"..\\Other", u"a\\..\\..\\b", u"a\\\\b", u".", u"a\\.\\b"}) {
    SCOPED_TRACE(StringToUtf8(bad));
    EXPECT_THROW(ini.WriteString(bad, u"x", u"y"), ERegistryException);
    EXPECT_THROW(ini.ReadString(bad, u"x", u""), ERegistryException);
  }
  // A leading "\" stays below the key instead of starting at the root.
  ini.WriteString(u"\\Software\\Other", u"x", u"y");
  TRegistry reg;
  // The current-user root shows where the value actually landed: below the ini key, not at the
  // root.
  EXPECT_FALSE(reg.KeyExists(u"\\Software\\Other"));
  EXPECT_TRUE(reg.KeyExists(u"\\Software\\Dravon\\App\\Software\\Other"));
  // Idents are value names; "\" in them does not make keys.
  ini.WriteString(u"S", u"..\\x", u"v");
  EXPECT_EQ(ini.ReadSection(u"S"), std::vector<String>{u"..\\x"});
}

TEST_F(RegistryIniFileTest, SwitchingTheRoot) {
  TRegistryIniFile ini(u"Software\\Dravon\\M");
  // Changing the root leaves no key open. OpenKey(true) may then create the key under the new
  // root.
  ini.SetRootKey(HKEY_LOCAL_MACHINE);
  EXPECT_FALSE(ini.KeyOpen());
  EXPECT_TRUE(ini.OpenKey(true));
  // An empty section names the ini key itself.
  ini.WriteInteger(u"", u"V", 3);
  EXPECT_EQ(ini.RootKey(), HKEY_LOCAL_MACHINE);
  TRegistry user;
  ASSERT_TRUE(user.OpenKey(u"Software\\Dravon\\M", false));  // made by the constructor
  EXPECT_FALSE(user.ValueExists(u"V"));
  TRegistry machine(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(machine.OpenKey(u"Software\\Dravon\\M", false));
  EXPECT_EQ(machine.ReadInteger(u"V"), 3);
}
