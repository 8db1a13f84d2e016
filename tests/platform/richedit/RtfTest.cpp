// RTF: a document as a word processor writes it (font and colour tables, skipped destinations,
// escapes, \u with its fallback) reads to the expected text and attributes; what we write reads
// back equal; malformed input fails with ERtfError alone.
#include "platform/richedit/Rtf.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kv {
namespace {

TRichDocument Fixture() {
  return LoadRtf(test::TTempDir::ReadFile(Utf8ToString(KV_TEST_DATA_DIR "/richedit/mixed.rtf")));
}

TEST(Rtf, AWordProcessorsDocumentReadsToTextAndAttributes) {
  const TRichDocument d = Fixture();
  EXPECT_EQ(d.Text(), u"Dear Ann,\r\nitalic under red big\r\nПривет {braces} back\\slash\ttab\r\nmono");
  auto at = [&](StringView word) { return d.AttributesAt(d.Find(word, 0, -1, true)); };
  EXPECT_EQ(at(u"Dear").Name, u"Arial");
  EXPECT_EQ(at(u"Dear").Size, 10);
  EXPECT_EQ(at(u"Dear").Color, clWindowText);
  EXPECT_TRUE(at(u"Ann").Style.Contains(TFontStyle::fsBold));
  EXPECT_FALSE(at(u",").Style.Contains(TFontStyle::fsBold));
  EXPECT_EQ(at(u"italic").Style, TFontStyles({TFontStyle::fsItalic}));
  EXPECT_EQ(at(u"under").Style, TFontStyles({TFontStyle::fsItalic, TFontStyle::fsUnderline}));
  EXPECT_EQ(at(u"red").Color, RGB(255, 0, 0));
  EXPECT_EQ(at(u"big").Name, u"Times New Roman");
  EXPECT_EQ(at(u"big").Size, 14);
  EXPECT_EQ(at(u"Привет").Color, RGB(0, 0, 128));
  // \plain goes back to the defaults; the escaped ";" belongs to the font's name.
  EXPECT_EQ(at(u"mono").Name, u"Courier; New");
  EXPECT_EQ(at(u"mono").Size, TRichAttributes().Size);
  EXPECT_EQ(at(u"mono").Color, clWindowText);
}

TEST(Rtf, WhatWeWriteReadsBackEqual) {
  TRichDocument d = Fixture();
  TRichAttributes odd;
  odd.Name = u"Name {with} \\ odd; chars";
  odd.Size = 31;
  odd.Color = RGB(1, 2, 3);
  odd.Style = {TFontStyle::fsBold, TFontStyle::fsItalic, TFontStyle::fsUnderline, TFontStyle::fsStrikeOut};
  d.Append(u"\r\n\r\n", d.AttributesAt(d.Length()));
  d.Append(u"€ \U0001F600 {x} \\ \t end", odd);
  const std::string saved = SaveRtf(d);
  const TRichDocument back = LoadRtf(saved);
  EXPECT_EQ(back.Text(), d.Text());
  EXPECT_EQ(back.Runs(), d.Runs());
  // Written as 7-bit text, so it survives any channel.
  for (char c : saved) EXPECT_LT(static_cast<unsigned char>(c), 0x80u);
  // An empty document too.
  EXPECT_EQ(LoadRtf(SaveRtf(TRichDocument())).Length(), 0);
}

TEST(Rtf, MalformedInputIsRefusedWithItsPlace) {
  const struct {
    const char* Input;
    size_t Offset;
  } cases[] = {
      {"", 0},
      {"plain text", 0},
      {"{\\rtf1 open", 11},
      {"{\\rtf1 \\'4", 9},
      {"{\\rtf1 \\'zz}", 9},
      {"{\\rtf1 \\", 8},
      {"{\\rtf1 \\fs12345678901}", 20},
      {"{\\rtf1 \\fs9999999999}", 20},
      {"{\\rtf1 \\fs-}", 11},
      {"{\\rtf1 \\bin100 ab}", 15},
      {"{\\rtf1 text} more", 13},
      {"{\\rtf1 \\abcdefghijklmnopqrstuvwxyzabcdefghij}", 40},
  };
  for (const auto& c : cases) {
    try {
      LoadRtf(c.Input);
      ADD_FAILURE() << "accepted: " << c.Input;
    } catch (const ERtfError& e) {
      EXPECT_EQ(e.Offset, c.Offset) << c.Input << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find("Malformed RTF"), std::string::npos);
    }
  }
  // Nesting has a limit, and the limit is an error, not a crash.
  std::string deep = "{\\rtf1 " + std::string(MaxRtfDepth, '{');
  EXPECT_THROW(LoadRtf(deep), ERtfError);
  // Blank bytes after the document are fine.
  EXPECT_EQ(LoadRtf(std::string("{\\rtf1 ok}\r\n\0", 13)).Text(), u"ok");
}

TEST(Rtf, UnicodeFallbacksAreSkippedByTheirCount) {
  EXPECT_EQ(LoadRtf("{\\rtf1 \\uc2\\u1071\\'3f\\'3fA\\uc0\\u1071 B}").Text(), u"ЯAЯB");
  EXPECT_EQ(LoadRtf("{\\rtf1 \\u-10179?\\u-8704?}").Text(), u"\U0001F600");
  // A fallback ends with its group.
  EXPECT_EQ(LoadRtf("{\\rtf1 {\\uc3\\u1071}X}").Text(), u"ЯX");
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// Every input kept for the fuzz harness (tests/fixtures/fuzz/fuzz_rtf_load): it loads, or fails
// with ERtfError and nothing else.
TEST(Rtf, TheFuzzHarnesssKeptInputsLoadOrFailCleanly) {
  const std::filesystem::path dir(KV_TEST_DATA_DIR "/fuzz/fuzz_rtf_load");
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string bytes = test::TTempDir::ReadFile(Utf8ToString(entry.path().string()));
    try {
      const TRichDocument d = LoadRtf(bytes);
      EXPECT_NO_THROW(LoadRtf(SaveRtf(d))) << entry.path();
    } catch (const ERtfError&) {
    }
    ++inputs;
  }
  EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace kv
