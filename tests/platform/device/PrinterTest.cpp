// The printer writes PDF documents: pages at the paper's size, the title, nothing left behind
// when a document is dropped, and setups it cannot print refused.
#include "platform/device/Printer.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>


namespace kv {
namespace {

// Page objects ("/Type /Page"), not the page tree ("/Type /Pages").
int PdfPages(const std::string& pdf) {
  int pages = 0;
  for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
    if (at + 11 < pdf.size() && pdf[at + 11] != 's') ++pages;
  return pages;
}

TEST(Printer, WritesOnePdfPagePerPageWithTheTitle) {
  test::TTempDir dir;
  TPrinter printer;
  printer.SetPaperSize(148, 210);  // A5
  printer.SetResolution(600, 600);
  EXPECT_EQ(printer.PhysicalWidth(), 3496);
  EXPECT_EQ(printer.PhysicalHeight(), 4961);
  printer.FileName = dir / u"doc.pdf";
  printer.Title = u"Quarterly summary";
  printer.BeginDoc();
  EXPECT_TRUE(printer.Printing());
  printer.Canvas().TextOut(100, 100, u"first page");
  printer.NewPage();
  printer.Canvas().Rectangle(100, 100, 1000, 500);
  printer.NewPage();
  EXPECT_EQ(printer.PageNumber(), 3);
  printer.EndDoc();
  EXPECT_FALSE(printer.Printing());
  const std::string pdf = test::TTempDir::ReadFile(printer.FileName);
  ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_EQ(PdfPages(pdf), 3);
  EXPECT_NE(pdf.find("Quarterly summary"), std::string::npos);
  // A5 in points: 419.5 x 595.3.
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 419.52 595.32 ]"), std::string::npos);
}

TEST(Printer, ADroppedDocumentLeavesThePreviousFile) {
  test::TTempDir dir;
  const String name = dir / u"keep.pdf";
  test::TTempDir::WriteFile(name, "old");
  TPrinter printer;
  printer.FileName = name;
  printer.BeginDoc();
  printer.Canvas().TextOut(10, 10, u"never written");
  printer.Abort();
  EXPECT_FALSE(printer.Printing());
  EXPECT_EQ(test::TTempDir::ReadFile(name), "old");
  EXPECT_EQ(dir.List(), std::vector<String>{u"keep.pdf"});
}

TEST(Printer, RefusesWhatItCannotPrint) {
  TPrinter printer;
  EXPECT_THROW(printer.BeginDoc(), EPrinter);  // no file
  EXPECT_THROW(printer.NewPage(), EPrinter);
  EXPECT_THROW(printer.Canvas(), EPrinter);
  EXPECT_THROW(printer.SetPaperSize(0, 100), EPrinter);
  EXPECT_THROW(printer.SetResolution(0, 300), EPrinter);
  EXPECT_THROW(printer.SetPhysicalOffset(-1, 0), EPrinter);
  EXPECT_THROW(printer.SetPhysicalOffset(printer.PhysicalWidth(), 0), EPrinter);
  test::TTempDir dir;
  printer.FileName = dir / u"x.pdf";
  printer.BeginDoc();
  EXPECT_THROW(printer.BeginDoc(), EPrinter);
  EXPECT_THROW(printer.SetResolution(100, 100), EPrinter);  // not while printing
  printer.EndDoc();
  // A file in a folder that does not exist cannot be made.
  printer.FileName = dir / u"missing/x.pdf";
  EXPECT_ANY_THROW(printer.BeginDoc());
  EXPECT_FALSE(printer.Printing());
}

TEST(Printer, OneIsInForceAndATestMayInstallItsOwn) {
  TPrinter mine;
  TPrinter* standard = &Printer();
  {
    TPrinterScope scope(&mine);
    EXPECT_EQ(&Printer(), &mine);
  }
  EXPECT_EQ(&Printer(), standard);
}

}  // namespace
}  // namespace kv
