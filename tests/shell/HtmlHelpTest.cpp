// The help unit: finding the help library (by name, then through the registered class key with
// environment variables expanded, then the install folder), its entry points, ShowHelpContext and
// the application's help reaching it; and the real help library showing a topic from its map.
#include "platform/app/Application.h"
#include "platform/app/VirtualKeys.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/controls/Form.h"
#include "platform/io/FileSystem.h"
#include "platform/registry/Registry.h"
#include "shell/HtmlHelp.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace kv {
namespace {

const String StubPath = Utf8ToString(KV_HELP_STUB);
const String StubWithoutWPath = Utf8ToString(KV_HELP_STUB_A_ONLY);
const String HelpLibraryPath = Utf8ToString(KV_HELP_LIBRARY);

// What a stub library was called with (it keeps it in its own globals).
struct TStubView {
  void* Handle;
  explicit TStubView(const String& path) : Handle(::dlopen(StringToUtf8(path).c_str(), RTLD_NOW | RTLD_NOLOAD)) {}
  ~TStubView() {
    if (Handle) ::dlclose(Handle);
  }
  template <class F>
  F Get(const char* name) const {
    return reinterpret_cast<F>(::dlsym(Handle, name));
  }
  int Calls() const { return Get<int (*)()>("StubCalls")(); }
  String File() const { return Get<const char16_t* (*)()>("StubFile")(); }
  uint32_t Command() const { return Get<uint32_t (*)()>("StubCommand")(); }
  uintptr_t Data() const { return Get<uintptr_t (*)()>("StubData")(); }
  uintptr_t Owner() const { return Get<uintptr_t (*)()>("StubOwner")(); }
  void SetAnswer(intptr_t answer) const { Get<void (*)(intptr_t)>("StubSetAnswer")(answer); }
  void Reset() const { Get<void (*)()>("StubReset")(); }
};

void SetEnv(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

// Each test starts with no library loaded, a library name the loader cannot find, and no
// registered path; the help file and the environment are put back afterwards.
class HtmlHelp : public ::testing::Test {
 protected:
  void SetUp() override {
    UnloadHtmlHelp();
    UnregisterPath();
  }
  void TearDown() override {
    UnloadHtmlHelp();
    UnregisterPath();
    Application.HelpFile = SavedHelpFile;
    ::unsetenv("KV_HELP_TEST_DIR");
  }

  static void RegisterPath(const String& path) {
    TRegistry registry(HKEY_CLASSES_ROOT);
    ASSERT_TRUE(registry.OpenKey(HtmlHelpClassKey, true));
    registry.WriteString(u"", path);
  }
  static void UnregisterPath() {
    TRegistry registry(HKEY_CLASSES_ROOT);
    registry.DeleteKey(u"\\CLSID\\{adb880a6-d8ff-11cf-9377-00aa003b7a11}");
  }
  String Fallback() const { return Utf8ToString(KV_HELP_INSTALL_DIR_FOR_TESTS) + u"/" + HtmlHelpLibraryName(); }

  THtmlHelpLibraryNameScope Name{u"libkvhelp-not-anywhere.so"};
  String SavedHelpFile = Application.HelpFile;
};

TEST_F(HtmlHelp, TheLibraryNotLoadableByNameIsLoadedFromTheRegisteredPath) {
  LoadHtmlHelp();
  EXPECT_EQ(HtmlHelpLibrary(), nullptr);
  RegisterPath(StubPath);
  EXPECT_EQ(HtmlHelpLibraryPath(), StubPath);
  LoadHtmlHelp();
  ASSERT_NE(HtmlHelpLibrary(), nullptr);
  EXPECT_NE(HtmlHelpAEntry(), nullptr);
  ASSERT_NE(HtmlHelpWEntry(), nullptr);
  EXPECT_EQ(HtmlHelpWCallEntry(), HtmlHelpWEntry());
  // Loading again keeps the library; unloading clears the handle and every entry.
  void* loaded = HtmlHelpLibrary();
  LoadHtmlHelp();
  EXPECT_EQ(HtmlHelpLibrary(), loaded);
  UnloadHtmlHelp();
  EXPECT_EQ(HtmlHelpLibrary(), nullptr);
  EXPECT_EQ(HtmlHelpAEntry(), nullptr);
  EXPECT_EQ(HtmlHelpWEntry(), nullptr);
  EXPECT_EQ(HtmlHelpWCallEntry(), nullptr);
}

TEST_F(HtmlHelp, EnvironmentVariablesInTheRegisteredPathAreExpandedBeforeTheExistenceCheck) {
  const String dir = ExtractFileDir(StubPath), name = ExtractFileName(StubPath);
  SetEnv("KV_HELP_TEST_DIR", StringToUtf8(dir));
  for (const String& registered : {u"$KV_HELP_TEST_DIR/" + name, u"${KV_HELP_TEST_DIR}/" + name, u"%KV_HELP_TEST_DIR%/" + name}) {
    RegisterPath(registered);
    EXPECT_EQ(HtmlHelpLibraryPath(), StubPath) << StringToUtf8(registered);
  }
  LoadHtmlHelp();
  EXPECT_NE(HtmlHelpLibrary(), nullptr);
}

TEST_F(HtmlHelp, ARegisteredPathNamingNoFileIsDroppedForTheInstallFolder) {
  EXPECT_EQ(HtmlHelpLibraryPath(), Fallback());  // no key at all
  const String longName(5000, u'x');
  SetEnv("KV_HELP_TEST_DIR", StringToUtf8(ExtractFileDir(StubPath)));
  for (const String& registered : {String(u"/no/such/folder/libkvhelp.so"), ExtractFileDir(StubPath),
                                   String(u"$KV_HELP_NOT_SET/libkvhelp_stub.so"), u"${KV_HELP_TEST_DIR}/" + longName}) {
    RegisterPath(registered);
    EXPECT_EQ(HtmlHelpLibraryPath(), Fallback()) << StringToUtf8(registered.substr(0, 60));
  }
  LoadHtmlHelp();
  EXPECT_EQ(HtmlHelpLibrary(), nullptr);
  // A value of another type is no registered path either.
  {
    TRegistry registry(HKEY_CLASSES_ROOT);
    ASSERT_TRUE(registry.OpenKey(HtmlHelpClassKey, true));
    registry.WriteInteger(u"", 7);
  }
  EXPECT_EQ(HtmlHelpLibraryPath(), Fallback());
}

TEST_F(HtmlHelp, ShowHelpContextAnswersFalseAndCallsNothingWithoutTheLibraryOrItsEntry) {
  Application.HelpFile = u"/help/app.html";
  EXPECT_FALSE(ShowHelpContext(62060));
  EXPECT_FALSE(Application.HelpContext(62060));
  // A library without the Unicode entry: nothing is called, not even the other entry.
  THtmlHelpLibraryNameScope name(StubWithoutWPath);
  LoadHtmlHelp();
  ASSERT_NE(HtmlHelpLibrary(), nullptr);
  EXPECT_NE(HtmlHelpAEntry(), nullptr);
  EXPECT_EQ(HtmlHelpWCallEntry(), nullptr);
  TStubView stub(StubWithoutWPath);
  stub.Reset();
  EXPECT_FALSE(ShowHelpContext(62060));
  EXPECT_FALSE(Application.HelpContext(62060));
  EXPECT_EQ(stub.Calls(), 0);
}

TEST_F(HtmlHelp, ShowHelpContextCallsTheUnicodeEntryWithTheApplicationsHelpFile) {
  THtmlHelpLibraryNameScope name(StubPath);
  LoadHtmlHelp();
  TStubView stub(StubPath);
  stub.Reset();
  Application.HelpFile = u"/help/Склад.html";
  EXPECT_TRUE(ShowHelpContext(62070));
  EXPECT_EQ(stub.Calls(), 1);
  EXPECT_EQ(stub.Owner(), 0u);
  EXPECT_EQ(stub.File(), u"/help/Склад.html");
  EXPECT_EQ(stub.Command(), HH_HELP_CONTEXT);
  EXPECT_EQ(stub.Data(), 62070u);
  // The library's "not shown" is not reported as shown.
  stub.SetAnswer(0);
  EXPECT_FALSE(ShowHelpContext(62070));
  EXPECT_EQ(stub.Calls(), 2);
}

TEST_F(HtmlHelp, TheApplicationsHelpAndF1ReachTheLibrary) {
  THtmlHelpLibraryNameScope name(StubPath);
  LoadHtmlHelp();
  TStubView stub(StubPath);
  stub.Reset();
  Application.HelpFile = u"/help/app.html";
  EXPECT_TRUE(Application.HelpContext(100));
  EXPECT_EQ(stub.Data(), 100u);
  // F1 in a form: the focused control's context, else the form's.
  THeadlessDriver ui;
  TForm form(nullptr);
  form.SetBounds(0, 0, 300, 200);
  form.SetHelpContext(200);
  form.Show();
  ui.PressKey(VK_F1);
  EXPECT_EQ(stub.Calls(), 2);
  EXPECT_EQ(stub.Data(), 200u);
  EXPECT_EQ(stub.File(), u"/help/app.html");
}

// Standard output of this process for a scope, read back as text.
class TStdoutCapture {
 public:
  TStdoutCapture() {
    std::fflush(stdout);
    FSaved = ::dup(1);
    const int fd = ::open(StringToUtf8(FDir / u"out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, 1);
    ::close(fd);
  }
  ~TStdoutCapture() { Stop(); }
  std::string Text() {
    Stop();
    return test::TTempDir::ReadFile(FDir / u"out");
  }

 private:
  void Stop() {
    if (FSaved < 0) return;
    std::fflush(stdout);
    ::dup2(FSaved, 1);
    ::close(FSaved);
    FSaved = -1;
  }
  test::TTempDir FDir;
  int FSaved = -1;
};

std::string RealPath(const String& path) {
  char buffer[PATH_MAX];
  return ::realpath(StringToUtf8(path).c_str(), buffer) ? std::string(buffer) : std::string();
}

// A help folder: Shop.html with its map, two pages (one in a subfolder), a page outside and a link
// to it.
class HelpLibrary : public HtmlHelp {
 protected:
  void SetUp() override {
    HtmlHelp::SetUp();
    ::mkdir(StringToUtf8(Dir / u"help").c_str(), 0700);
    ::mkdir(StringToUtf8(Dir / u"help/orders").c_str(), 0700);
    ::mkdir(StringToUtf8(Dir / u"bin").c_str(), 0700);
    test::TTempDir::WriteFile(Dir / u"help/Shop.html", "<p>Contents</p>");
    test::TTempDir::WriteFile(Dir / u"help/Shop.map",
                              "# context=page\n100=intro.html\r\n  62060 = orders/find page.html \n"
                              "-5=intro.html\n7=../outside.html\n8=/etc/hostname\n9=missing.html\nnot a line\n"
                              "10=link.html\n11=orders\n"
                              "100=second.html\n");
    test::TTempDir::WriteFile(Dir / u"help/intro.html", "<p>Intro</p>");
    test::TTempDir::WriteFile(Dir / u"help/orders/find page.html", "<p>Find</p>");
    test::TTempDir::WriteFile(Dir / u"outside.html", "<p>Outside</p>");
    ASSERT_EQ(::symlink("../outside.html", StringToUtf8(Dir / u"help/link.html").c_str()), 0);
    SavedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // No xdg-open anywhere on PATH: the library prints the page.
    SetEnv("PATH", StringToUtf8(Dir / u"bin"));
    Application.HelpFile = Dir / u"help/Shop.html";
  }
  void TearDown() override {
    SetEnv("PATH", SavedPath);
    HtmlHelp::TearDown();
  }
  test::TTempDir Dir;
  std::string SavedPath;
  THtmlHelpLibraryNameScope RealLibrary{HelpLibraryPath};
};

TEST_F(HelpLibrary, PrintsThePageTheMapAssignsWhenThereIsNoXdgOpen) {
  LoadHtmlHelp();
  ASSERT_NE(HtmlHelpWCallEntry(), nullptr);
  struct {
    int32_t Context;
    bool Shown;
    const char16_t* Page;
  } const cases[] = {
      {100, true, u"help/intro.html"},               // the first line for a number wins
      {62060, true, u"help/orders/find page.html"},  // blanks around, a space inside, a subfolder
      {-5, true, u"help/intro.html"},
      {7, false, nullptr},  // outside the help folder
      {8, false, nullptr},  // an absolute path
      {9, false, nullptr},  // no such page
      {10, false, nullptr},  // a link leading out of the folder
      {11, false, nullptr},  // a folder, not a page
      {42, false, nullptr},  // not in the map
  };
  for (const auto& c : cases) {
    TStdoutCapture out;
    EXPECT_EQ(ShowHelpContext(c.Context), c.Shown) << c.Context;
    EXPECT_EQ(out.Text(), c.Page ? RealPath(Dir / c.Page) + "\n" : "") << c.Context;
  }
}

TEST_F(HelpLibrary, AnswersNothingForOtherCommandsOrAMissingMap) {
  LoadHtmlHelp();
  TStdoutCapture out;
  EXPECT_EQ(HtmlHelpWCallEntry()(0, (Dir / u"help/Shop.html").c_str(), HH_DISPLAY_TOPIC, 100), 0);
  EXPECT_EQ(HtmlHelpAEntry()(0, StringToUtf8(Dir / u"help/Shop.html").c_str(), HH_HELP_CONTEXT, 100), 1);
  Application.HelpFile = Dir / u"help/Other.html";  // no Other.map
  EXPECT_FALSE(ShowHelpContext(100));
  Application.HelpFile.clear();
  EXPECT_FALSE(ShowHelpContext(100));
  EXPECT_EQ(out.Text(), RealPath(Dir / u"help/intro.html") + "\n");
}

TEST_F(HelpLibrary, OpensThePageWithXdgOpenAsOneArgumentWithoutAShell) {
  // A stand-in xdg-open that writes its arguments, one a line, where the test looks.
  const String opened = Dir / u"opened.txt";
  test::TTempDir::WriteFile(Dir / u"bin/xdg-open",
                            "#!/bin/sh\nPATH=/usr/bin:/bin\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + StringToUtf8(opened) +
                                ".tmp'\nmv '" + StringToUtf8(opened) + ".tmp' '" + StringToUtf8(opened) + "'\n");
  ::chmod(StringToUtf8(Dir / u"bin/xdg-open").c_str(), 0700);
  LoadHtmlHelp();
  TStdoutCapture out;
  EXPECT_TRUE(ShowHelpContext(62060));
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!FileExists(opened) && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(FileExists(opened));
  EXPECT_EQ(test::TTempDir::ReadFile(opened), RealPath(Dir / u"help/orders/find page.html") + "\n");
  EXPECT_EQ(out.Text(), "");
}

}  // namespace
}  // namespace kv
