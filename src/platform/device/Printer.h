// The printer: a page of paper at a resolution, with the physical offsets of its printable area,
// printing documents page by page onto a canvas. This printer writes each document as a PDF file
// (FileName); the canvas's (0, 0) is the top-left corner of the printable area, which lies at the
// physical offsets on the paper, as on a real printer.
//
// The process has one printer in force (Printer()), replaced through SetPrinter or TPrinterScope.
#pragma once

#include "platform/graphics/Canvas.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Hook.h"

#include <memory>

namespace kv {

class TPdfDevice;

// A failure of use of the printer (no file, printing twice, a page that does not fit).
KV_DECLARE_EXCEPTION(EPrinter, Exception);

class TPrinter {
 public:
  // A4 portrait at 300 dots per inch, no offsets.
  TPrinter();
  ~TPrinter();
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  // The paper in millimetres; sizes below 1 mm or above 5 m raise EPrinter.
  void SetPaperSize(double widthMm, double heightMm);
  // Dots per inch, 1 to 4800.
  void SetResolution(int dpiX, int dpiY);
  // The printable area's corner on the paper, in dots (0 to a third of the paper).
  void SetPhysicalOffset(int x, int y);

  int PixelsPerInchX() const { return FDpiX; }
  int PixelsPerInchY() const { return FDpiY; }
  int PhysicalOffsetX() const { return FOffsetX; }
  int PhysicalOffsetY() const { return FOffsetY; }
  // The whole paper in dots.
  int PhysicalWidth() const;
  int PhysicalHeight() const;
  // The printable area in dots (the paper less an offset on each side).
  int PageWidth() const { return PhysicalWidth() - 2 * FOffsetX; }
  int PageHeight() const { return PhysicalHeight() - 2 * FOffsetY; }

  // The document's title (the print job's name; the PDF's title).
  String Title;
  // Where the document is written; an existing file is replaced only when the document is ended.
  String FileName;

  // Starts a document on its first page; EPrinter while printing or without FileName.
  void BeginDoc();
  // Ends the page and starts the next; EPrinter when not printing.
  void NewPage();
  // Ends the document and writes the file; the printer is idle afterwards even when writing fails.
  void EndDoc();
  // Drops the document: nothing is written.
  void Abort();
  bool Printing() const { return FDevice != nullptr; }
  // The page being printed, from 1; after EndDoc, the number of pages the document had.
  int PageNumber() const { return FPageNumber; }
  // The canvas of the page; EPrinter when not printing.
  TCanvas& Canvas();

 private:
  void CheckIdle() const;

  double FWidthMm = 210;
  double FHeightMm = 297;
  int FDpiX = 300;
  int FDpiY = 300;
  int FOffsetX = 0;
  int FOffsetY = 0;
  int FPageNumber = 0;
  std::unique_ptr<TPdfDevice> FDevice;
  std::unique_ptr<TCanvas> FCanvas;
};

// The printer in force (a default one unless a program or test installed its own).
TPrinter& Printer();
// Installs a printer (not owned; nullptr: the default) and answers the previous one.
TPrinter* SetPrinter(TPrinter* printer);
using TPrinterScope = THookScope<SetPrinter>;

}  // namespace kv
