// The record-bound rich edit: field tags filled from the record, plain tags untouched, blocks kept
// or removed, late tags found, the record's going, margins in millimetres and printing to PDF,
// the wheel under a held button, and the control declared in a resource.
#include "controls/KVDBRichEdit.h"
#include "data/KVDB.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/controls/DataModule.h"
#include "platform/controls/Form.h"
#include "platform/device/PangoText.h"
#include "platform/device/Printer.h"
#include "platform/resources/ResourceCheck.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace kv {
namespace {

String Fixture(const char* name) { return Utf8ToString(std::string(KV_TEST_DATA_DIR "/richedit/") + name); }

// Page objects ("/Type /Page"), not the page tree ("/Type /Pages").
int PdfPages(const std::string& pdf) {
  int pages = 0;
  for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
    if (at + 11 < pdf.size() && pdf[at + 11] != 's') ++pages;
  return pages;
}

struct TSummary {
  THeadlessDriver ui;
  std::unique_ptr<TDataModule> module = std::make_unique<TDataModule>();
  std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
  TKVDBRichEdit* edit = nullptr;
  TCustomKVDBRecord* person = nullptr;
  TSummary() {
    module->LoadFromFile(Fixture("Summary.kvr"));
    person = dynamic_cast<TCustomKVDBRecord*>(module->FindComponent(u"Person"));
    edit = new TKVDBRichEdit(form.get());
    edit->SetParent(form.get());
    edit->SetBounds(0, 0, 300, 200);
  }
  void Fill(const String& text) {
    edit->SetText(text);
    edit->SetKVDBRecord(person);
  }
};

TEST(KVDBRichEdit, FieldTagsBecomeDisplayTextsAndPlainTagsStay) {
  TSummary s;
  s.Fill(u"{{Name}} owes {{items}} ({{Paid}}); {Name} and {{Nobody}} stay.");
  EXPECT_EQ(s.edit->Text(), u"Ann Lee owes 3 (yes); {Name} and {{Nobody}} stay.");
  // Clearing the record leaves the document as it is.
  s.edit->SetKVDBRecord(nullptr);
  EXPECT_EQ(s.edit->KVDBRecord(), nullptr);
  EXPECT_EQ(s.edit->Text(), u"Ann Lee owes 3 (yes); {Name} and {{Nobody}} stay.");
}

TEST(KVDBRichEdit, TagsAfterTheFirstSpanAreFoundWhenReplacementsGrowTheText) {
  TSummary s;
  s.Fill(u"{{Name}}{{Name}}{{Name}}{{Name}}");
  // Each replacement is shorter than its tag; then one that is longer, with the tag at the end.
  EXPECT_EQ(s.edit->Text(), u"Ann LeeAnn LeeAnn LeeAnn Lee");
  s.edit->SetText(u"{a}{a}{a}");
  s.edit->ReplaceTag(u"a", u"a much longer text than the tag");
  EXPECT_EQ(s.edit->Text(), u"a much longer text than the taga much longer text than the taga much longer text than the tag");
  // A replacement holding its own tag is not replaced again.
  s.edit->SetText(u"{x} {x}");
  s.edit->ReplaceTag(u"x", u"<{x}>");
  EXPECT_EQ(s.edit->Text(), u"<{x}> <{x}>");
}

TEST(KVDBRichEdit, ReplacedTagsTakeTheAttributesGiven) {
  TSummary s;
  s.edit->SetText(u"Total: {sum}.");
  s.edit->ReplaceTag(u"sum", u"12.50", u"Courier New", true, 14, clRed);
  const TRichDocument& d = s.edit->Document();
  const TRichAttributes a = d.AttributesAt(7);
  EXPECT_EQ(a.Name, u"Courier New");
  EXPECT_TRUE(a.Style.Contains(TFontStyle::fsBold));
  EXPECT_EQ(a.Size, 14);
  EXPECT_EQ(a.Color, clRed);
  EXPECT_EQ(d.AttributesAt(12), d.DefaultAttributes());  // the "." after it
  ASSERT_EQ(d.Runs().size(), 3u);
  EXPECT_EQ(d.Runs()[1].Length, 5);
}

TEST(KVDBRichEdit, BlocksAreKeptOrRemoved) {
  const String doc = u"Start\r\n{<<Paid}\r\nThanks.\r\n{Paid>>}\r\nEnd {<<Paid}inline{Paid>>} tail";
  const struct {
    bool Keep;
    const char16_t* After;
  } cases[] = {
      // Tags alone on their lines go with their lines; inline tags alone.
      {true, u"Start\r\nThanks.\r\nEnd inline tail"},
      {false, u"Start\r\nEnd  tail"},
  };
  for (const auto& c : cases) {
    TSummary s;
    s.edit->SetText(doc);
    c.Keep ? s.edit->KeepBlock(u"Paid") : s.edit->RemoveBlock(u"<<Paid");
    EXPECT_EQ(s.edit->Text(), c.After) << (c.Keep ? "keep" : "remove");
  }
  // A block without its closing tag is left as it is, and later blocks are still found.
  TSummary s;
  s.edit->SetText(u"{<<A} open\r\n{<<B}x{B>>}");
  s.edit->RemoveBlock(u"A");
  s.edit->RemoveBlock(u"B");
  EXPECT_EQ(s.edit->Text(), u"{<<A} open\r\n");
  // A block replaced by text takes the given attributes.
  s.edit->SetText(u"a {<<C}x\r\ny{C>>} b");
  s.edit->ReplaceTag(u"<<C", u"Z", u"", true);
  EXPECT_EQ(s.edit->Text(), u"a Z b");
  EXPECT_TRUE(s.edit->Document().AttributesAt(2).Style.Contains(TFontStyle::fsBold));
}

TEST(KVDBRichEdit, TheRecordsGoingClearsTheReferenceAndKeepsTheDocument) {
  TSummary s;
  s.Fill(u"Hello {{Name}}");
  s.module.reset();
  EXPECT_EQ(s.edit->KVDBRecord(), nullptr);
  EXPECT_EQ(s.edit->Text(), u"Hello Ann Lee");
}

TEST(KVDBRichEdit, MarginsInMillimetresBecomeThePageRectangle) {
  TPrinter printer;
  TPrinterScope scope(&printer);
  printer.SetResolution(300, 600);  // A4: 2480 x 7016 dots
  const struct {
    int OffsetX, OffsetY;
    double L, T, R, B;
    TRect Expected;
  } cases[] = {
      {0, 0, 25.4, 12.7, 0, 0, {300, 300, 2480, 7016}},
      {0, 0, 20, 15, 10, 25, {236, 354, 2362, 6425}},
      // The canvas starts at the physical offsets: margins are still measured on the paper.
      {50, 100, 20, 15, 10, 25, {186, 254, 2312, 6325}},
  };
  for (const auto& c : cases) {
    printer.SetPhysicalOffset(c.OffsetX, c.OffsetY);
    EXPECT_EQ(TCustomKVRichEdit::PageRectForMargins(c.L, c.T, c.R, c.B), c.Expected) << c.L << " " << c.T;
  }
  // Margins larger than the page are refused, not printed into a negative rectangle.
  EXPECT_THROW(TCustomKVRichEdit::PageRectForMargins(150, 10, 100, 10), EPrinter);
  EXPECT_THROW(TCustomKVRichEdit::PageRectForMargins(10, 200, 10, 100), EPrinter);
  EXPECT_THROW(TCustomKVRichEdit::PageRectForMargins(-1, 0, 0, 0), EPrinter);
}

TEST(KVDBRichEdit, PrintsTheFilledDocumentToPdfPageByPage) {
  test::TTempDir dir;
  TPrinter printer;
  TPrinterScope scope(&printer);
  printer.FileName = dir / u"summary.pdf";
  TSummary s;
  String text = u"Summary for {{Name}}\r\n";
  for (int i = 0; i < 120; ++i) text += u"Line " + IntToStr(i) + u" of a document long enough for a few pages.\r\n";
  s.Fill(text);
  // Every line fits the width: the pages hold as many whole lines as their height takes.
  const int lineHeight = TPangoText::Instance().Metrics(s.edit->Document().DefaultAttributes().Spec(300)).Height;
  const int perPage = (3508 - 2 * 236) / lineHeight;
  const int pages = (s.edit->LineCount() + perPage - 1) / perPage;
  EXPECT_GE(pages, 2);
  EXPECT_EQ(s.edit->PrintWithMargins(u"Summary of Ann", 20, 20, 20, 20), pages);
  const std::string pdf = test::TTempDir::ReadFile(printer.FileName);
  ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_EQ(PdfPages(pdf), pages);
  EXPECT_NE(pdf.find("Summary of Ann"), std::string::npos);
  // Margins that leave no room print nothing and leave no file.
  printer.FileName = dir / u"none.pdf";
  EXPECT_THROW(s.edit->PrintWithMargins(u"x", 200, 20, 20, 20), EPrinter);
  EXPECT_FALSE(printer.Printing());
  EXPECT_EQ(dir.List(), std::vector<String>{u"summary.pdf"});
}

TEST(KVDBRichEdit, TheWheelIsSwallowedWhileTheLeftButtonIsHeld) {
  TSummary s;
  int events = 0;
  s.edit->OnMouseWheel = [&](TObject*, TShiftState, int, TPoint, bool& handled) {
    ++events;
    handled = true;
  };
  EXPECT_TRUE(s.edit->Perform(WM_MOUSEWHEEL, MK_LBUTTON | (uint32_t(uint16_t(-120)) << 16), 0));
  EXPECT_EQ(events, 0);
  s.edit->Perform(WM_MOUSEWHEEL, uint32_t(uint16_t(-120)) << 16, 0);
  EXPECT_EQ(events, 1);
}

class DeclaredRichEdit : public ::testing::TestWithParam<bool> {};

TEST_P(DeclaredRichEdit, AFormFillsItsRtfTemplateFromTheRecordInEitherLoadOrder) {
  THeadlessDriver ui;
  auto module = std::make_unique<TDataModule>();
  auto form = std::make_unique<TForm>(nullptr);
  if (GetParam()) module->LoadFromFile(Fixture("Summary.kvr"));
  form->LoadFromFile(Fixture("SummaryForm.kvr"));
  if (!GetParam()) module->LoadFromFile(Fixture("Summary.kvr"));
  auto* letter = dynamic_cast<TKVDBRichEdit*>(form->FindComponent(u"Letter"));
  ASSERT_TRUE(letter);
  EXPECT_EQ(letter->KVDBRecord(), module->FindComponent(u"Person"));
  letter->KeepBlock(u"Paid");
  EXPECT_EQ(letter->Text(), u"Dear Ann Lee,\r\nThank you for paying for 3 items.\r\nKept as written: {Name}.");
  const TRichDocument& d = letter->Document();
  EXPECT_TRUE(d.AttributesAt(d.Find(u"Ann", 0)).Style.Contains(TFontStyle::fsBold));
  EXPECT_EQ(d.AttributesAt(d.Find(u"3", 0)).Color, RGB(0, 0, 160));
  EXPECT_EQ(d.AttributesAt(0).Size, 10);
}

INSTANTIATE_TEST_SUITE_P(Order, DeclaredRichEdit, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "ModuleFirst" : "FormFirst"; });

TEST(DeclaredRichEdit, TheResourceCheckerAcceptsTheFormWithItsModule) {
  auto read = [](const char* name) { return Utf8ToString(test::TTempDir::ReadFile(Fixture(name))); };
  const auto problems = CheckResources({{u"Summary.kvr", read("Summary.kvr")}, {u"SummaryForm.kvr", read("SummaryForm.kvr")}});
  for (const auto& p : problems) ADD_FAILURE() << StringToUtf8(p.Text());
}

}  // namespace
}  // namespace kv
