// kvres render as a user runs it: one picture per form, bound controls showing the modules given,
// design mode, and the errors with their exit statuses.
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace kv::test {
namespace {

struct TRun {
  int Status;
  std::string Out;
  std::string Err;
};

// A PNG read back through Cairo: its size and pixels as 0x00RRGGBB.
struct TPicture {
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Pixels;
  uint32_t At(int x, int y) const { return Pixels[size_t(y) * size_t(Width) + size_t(x)] & 0xFFFFFF; }
  // Pixels of the rectangle whose every channel is below 100 (text and frames, not fills).
  int DarkIn(int left, int top, int right, int bottom) const {
    int dark = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        const uint32_t p = At(x, y);
        if (((p >> 16) & 0xFF) < 100 && ((p >> 8) & 0xFF) < 100 && (p & 0xFF) < 100) ++dark;
      }
    return dark;
  }
};

TPicture ReadPicture(const String& path) {
  TPicture picture;
  cairo_surface_t* surface = cairo_image_surface_create_from_png(StringToUtf8(path).c_str());
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(surface);
    picture.Width = cairo_image_surface_get_width(surface);
    picture.Height = cairo_image_surface_get_height(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < picture.Height; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
      picture.Pixels.insert(picture.Pixels.end(), row, row + picture.Width);
    }
  }
  cairo_surface_destroy(surface);
  return picture;
}

// A data module with a record of one integer field holding 888888. Its check handler names code
// that only the program has: the preview leaves it unbound.
constexpr const char* ShopModule =
    "object Shop: TDataModule\n"
    "  object Item: TKVDBRecord\n"
    "    object Count: TKVIntegerField0\n"
    "      Caption = 'Count'\n"
    "      Value = 888888\n"
    "      OnCheckText = CheckCount\n"
    "    end\n"
    "  end\n"
    "end\n";

// A form with an edit bound to that field at (10, 10, 160 x 24) and an unbound one at (10, 50).
constexpr const char* ShopForm =
    "object ShopForm: TForm\n"
    "  Width = 200\n"
    "  Height = 90\n"
    "  object CountEdit: TKVDBEdit\n"
    "    Left = 10\n"
    "    Top = 10\n"
    "    Width = 160\n"
    "    Height = 24\n"
    "    KVField = Shop.Count\n"
    "  end\n"
    "  object LooseEdit: TKVDBEdit\n"
    "    Left = 10\n"
    "    Top = 50\n"
    "    Width = 160\n"
    "    Height = 24\n"
    "  end\n"
    "end\n";

class KvResRender : public ::testing::Test {
 protected:
  std::string Write(const char16_t* name, const std::string& text) {
    const String path = FDir / name;
    TTempDir::WriteFile(path, text);
    return StringToUtf8(path);
  }
  std::string Path(const char16_t* name) { return StringToUtf8(FDir / name); }
  TRun Run(const std::string& args) {
    const String out = FDir / u"stdout.txt";
    const String err = FDir / u"stderr.txt";
    const std::string command =
        std::string(KVRES_EXE) + " " + args + " >" + StringToUtf8(out) + " 2>" + StringToUtf8(err);
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TTempDir::ReadFile(out), TTempDir::ReadFile(err)};
  }
  TTempDir FDir;
};

TEST_F(KvResRender, DrawsEveryFormOfTheFilesOnePictureEach) {
  const std::string forms = Write(u"Two.kvr",
                                  "object First: TForm\n  Width = 200\n  Height = 100\n"
                                  "  object Title: TKVLabel\n    Left = 8\n    Top = 8\n    Width = 150\n"
                                  "    Height = 20\n    Caption = '!BFirst!b form'\n  end\nend\n"
                                  "object Second: TForm\n  Width = 300\n  Height = 150\nend\n");
  const std::string third = Write(u"Third.kvr", "object Third: TForm\n  Width = 120\n  Height = 80\nend\n");
  // The folder is made, parents included.
  const std::string out = Path(u"pictures/forms");
  TRun run = Run("render " + forms + " " + third + " --out " + out);
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.Out, out + "/First.png\n" + out + "/Second.png\n" + out + "/Third.png\n");
  const struct {
    const char16_t* Name;
    int Width, Height;
  } expected[] = {{u"First.png", 200, 100}, {u"Second.png", 300, 150}, {u"Third.png", 120, 80}};
  for (const auto& e : expected) {
    const TPicture picture = ReadPicture(Utf8ToString(out) + u"/" + e.Name);
    EXPECT_EQ(picture.Width, e.Width) << StringToUtf8(e.Name);
    EXPECT_EQ(picture.Height, e.Height) << StringToUtf8(e.Name);
  }
  // The label's bold caption is drawn on the first form.
  EXPECT_GT(ReadPicture(Utf8ToString(out) + u"/First.png").DarkIn(8, 8, 158, 28), 20);
}

TEST_F(KvResRender, BoundControlsShowTheFieldsOfTheModulesGiven) {
  const std::string module = Write(u"Shop.kvr", ShopModule);
  const std::string form = Write(u"ShopForm.kvr", ShopForm);
  const std::string both = Write(u"Both.kvr", std::string(ShopModule) + ShopForm);
  const std::string withData = Path(u"with-data");
  const std::string sameFile = Path(u"same-file");
  const std::string withoutData = Path(u"without-data");

  TRun run = Run("render " + form + " --out " + withData + " --data " + module);
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  // Only the forms of the files given are drawn, not the modules.
  EXPECT_EQ(run.Out, withData + "/ShopForm.png\n");
  run = Run("render " + both + " --out " + sameFile);
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, sameFile + "/ShopForm.png\n");
  // Without the module the form still draws, its reference reported where it is written.
  run = Run("render " + form + " --out " + withoutData);
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, form + ":9:15: warning: Shop.Count shows nothing: no module Shop among the files given "
                            "(--data MODULE.kvr)\n");

  const TPicture bound = ReadPicture(Utf8ToString(withData) + u"/ShopForm.png");
  const TPicture together = ReadPicture(Utf8ToString(sameFile) + u"/ShopForm.png");
  const TPicture unbound = ReadPicture(Utf8ToString(withoutData) + u"/ShopForm.png");
  ASSERT_EQ(bound.Width, 200);
  ASSERT_EQ(unbound.Width, 200);
  // The edit's inside (its frame left out): the digits with the module, nothing without it.
  EXPECT_GT(bound.DarkIn(13, 13, 167, 31), 30);
  EXPECT_EQ(unbound.DarkIn(13, 13, 167, 31), 0);
  EXPECT_EQ(together.Pixels, bound.Pixels);
  // Design mode: the edit bound to nothing is shown (a program hides it), empty, in the window
  // colour rather than the form's.
  for (const TPicture* picture : {&bound, &unbound}) {
    EXPECT_NE(picture->At(90, 62), picture->At(190, 62));
    EXPECT_EQ(picture->DarkIn(13, 53, 167, 71), 0);
  }
}

// A designer draws the controls a program hides, but of a page control only the active sheet.
TEST_F(KvResRender, OnlyTheActiveSheetOfAPageControlIsDrawn) {
  const std::string form = Write(u"Pages.kvr",
                                 "object PagesForm: TForm\n  Width = 200\n  Height = 120\n"
                                 "  object Pages: TPageControl\n    Left = 0\n    Top = 0\n    Width = 200\n"
                                 "    Height = 120\n"
                                 "    object FirstSheet: TTabSheet\n      Caption = 'First'\n    end\n"
                                 "    object SecondSheet: TTabSheet\n      Caption = 'Second'\n"
                                 "      object Red: TPanel\n        Left = 0\n        Top = 0\n        Width = 190\n"
                                 "        Height = 80\n        Color = clRed\n      end\n    end\n  end\nend\n");
  const std::string out = Path(u"out");
  const TRun run = Run("render " + form + " --out " + out);
  ASSERT_EQ(run.Status, 0) << run.Err;
  const TPicture picture = ReadPicture(Utf8ToString(out) + u"/PagesForm.png");
  ASSERT_EQ(picture.Width, 200);
  int red = 0;
  for (uint32_t p : picture.Pixels) red += (p & 0xFFFFFF) == 0xFF0000;
  EXPECT_EQ(red, 0);
}

TEST_F(KvResRender, ErrorsNameTheirPlaceAndDrawNothing) {
  const std::string good = Write(u"Good.kvr", "object Good: TForm\nend\n");
  const std::string broken = Write(u"Broken.kvr", "object Broken: TForm\n  Width =\n");
  const std::string unknown = Write(u"Unknown.kvr", "object Odd: TForm\n  object X: TNoSuchEdit\n  end\nend\n");
  const std::string unknownRoot = Write(u"Root.kvr", "object Good: TForm\nend\nobject Odd: TNoSuchForm\nend\n");
  const std::string notAForm = Write(u"Panel.kvr", "object P: TKVLabel\nend\n");
  const std::string badValue = Write(u"Value.kvr", "object V: TForm\n  Width = 'wide'\nend\n");
  const std::string twice = Write(u"Twice.kvr", "object Same: TForm\nend\n");
  const std::string twiceToo = Write(u"Twice2.kvr", "object Same: TForm\nend\n");
  const std::string onlyData = Write(u"Data.kvr", ShopModule);
  const std::string aFile = Write(u"plain.txt", "not a folder");
  const std::string out = Path(u"out");
  const struct {
    std::string Args;
    std::string Err;  // the start of standard error
  } cases[] = {
      {"render " + Path(u"Missing.kvr") + " --out " + out, Path(u"Missing.kvr") + ": error: cannot read the file"},
      {"render " + broken + " --out " + out, broken + ":3:1: error: "},
      {"render " + unknown + " --out " + out, unknown + ":2:13: error: "},
      {"render " + unknownRoot + " --out " + out, unknownRoot + ":3:13: error: unknown class TNoSuchForm\n"},
      {"render " + notAForm + " --out " + out,
       notAForm + ":1:11: error: TKVLabel is neither a form nor a data module: nothing to draw\n"},
      {"render " + badValue + " --out " + out, badValue + ":2:11: error: "},
      {"render " + twice + " " + twiceToo + " --out " + out, twiceToo + ":1:1: error: another form is named Same"},
      {"render " + onlyData + " --out " + out, "kvres: no form to draw among the files given"},
      {"render " + good + " --out " + aFile + "/sub", aFile + "/sub: error: cannot make the folder\n"},
      {"render " + good + " --out " + out + " --data " + Path(u"NoModule.kvr"),
       Path(u"NoModule.kvr") + ": error: cannot read the file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args);
    const TRun run = Run(c.Args);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err.rfind(c.Err, 0), 0u) << run.Err;
    EXPECT_EQ(run.Out, "");
  }
  // A wrong resource draws nothing, not even the good forms beside it.
  EXPECT_FALSE(std::system(("test -e " + out + "/Good.png").c_str()) == 0);
}

TEST_F(KvResRender, CommandLine) {
  const std::string file = Write(u"F.kvr", "object F: TForm\nend\n");
  const std::string out = Path(u"out");
  const std::string wrong[] = {"render",
                               "render " + file,
                               "render --out " + out,
                               "render " + file + " --out",
                               "render " + file + " --out " + out + " --out " + out,
                               "render " + file + " --out " + out + " --data",
                               "render " + file + " --out " + out + " --scale 2"};
  for (const std::string& args : wrong) {
    SCOPED_TRACE(args);
    const TRun run = Run(args);
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("kvres render FILE..."), std::string::npos) << run.Err;
  }
  EXPECT_NE(Run("--help").Out.find("kvres render FILE... --out DIR [--data MODULE.kvr ...]"), std::string::npos);
}

}  // namespace
}  // namespace kv::test
