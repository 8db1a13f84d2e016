/*
 * Keeps the process's printer: paper size, resolution and offsets, which may change only while no
 * document is printing. BeginDoc converts them to a page setup in dots and opens a PDF device with
 * a canvas over it. NewPage and EndDoc pass on to that device. Printing() holds exactly while the
 * device exists, so EndDoc and Abort both leave the printer idle.
 */
#include "platform/device/Printer.h"

#include "platform/device/PdfDevice.h"
#include "platform/rtl/FloatText.h"

#include <cmath>

namespace kv {

namespace {

THook<TPrinter*>& PrinterHook() {
  static THook<TPrinter*> hook;
  return hook;
}

// Millimetres to dots, rounded to nearest: A4's 210 mm at 300 dpi is 210 / 25.4 * 300 = 2480.3, so
// 2480 dots.
int Dots(double mm, int dpi) { return int(std::lround(mm / 25.4 * dpi)); }

}  // namespace

TPrinter& Printer() {
  if (TPrinter* p = PrinterHook().Get()) return *p;
  static TPrinter standard;
  return standard;
}

TPrinter* SetPrinter(TPrinter* printer) { return PrinterHook().Set(printer); }

TPrinter::TPrinter() = default;
TPrinter::~TPrinter() = default;

void TPrinter::CheckIdle() const {
  if (Printing()) throw EPrinter(u"The printer's setup cannot change while a document is printing");
}

void TPrinter::SetPaperSize(double widthMm, double heightMm) {
  CheckIdle();
  // NaN and infinities fail isfinite, so they are rejected along with sizes out of range.
  auto ok = [](double mm) { return std::isfinite(mm) && mm >= 1 && mm <= 5000; };
  if (!ok(widthMm) || !ok(heightMm))
    throw EPrinter(u"Paper of " + FloatToStr(widthMm) + u" x " + FloatToStr(heightMm) + u" mm cannot be printed on");
  FWidthMm = widthMm;
  FHeightMm = heightMm;
}

void TPrinter::SetResolution(int dpiX, int dpiY) {
  CheckIdle();
  if (dpiX < 1 || dpiY < 1 || dpiX > 4800 || dpiY > 4800)
    throw EPrinter(u"A resolution of " + IntToStr(dpiX) + u" x " + IntToStr(dpiY) + u" dots per inch is not supported");
  FDpiX = dpiX;
  FDpiY = dpiY;
}

void TPrinter::SetPhysicalOffset(int x, int y) {
  CheckIdle();
  // The limit uses the current paper and resolution, so set those first; at A4 and 300 dpi, x may
  // be at most 2480 / 3 = 826.
  if (x < 0 || y < 0 || x > PhysicalWidth() / 3 || y > PhysicalHeight() / 3)
    throw EPrinter(u"Physical offsets of " + IntToStr(x) + u", " + IntToStr(y) + u" dots do not fit the paper");
  FOffsetX = x;
  FOffsetY = y;
}

int TPrinter::PhysicalWidth() const { return Dots(FWidthMm, FDpiX); }
int TPrinter::PhysicalHeight() const { return Dots(FHeightMm, FDpiY); }

void TPrinter::BeginDoc() {
  if (Printing()) throw EPrinter(u"A document is printing already");
  if (FileName.empty()) throw EPrinter(u"The printer has no file to print to");
  TPdfPageSetup setup;
  setup.PhysicalWidth = PhysicalWidth();
  setup.PhysicalHeight = PhysicalHeight();
  setup.DpiX = FDpiX;
  setup.DpiY = FDpiY;
  setup.OffsetX = FOffsetX;
  setup.OffsetY = FOffsetY;
  FDevice = std::make_unique<TPdfDevice>(FileName, setup, Title);
  FCanvas = std::make_unique<TCanvas>(FDevice.get());
  // The canvas font measures at the page's vertical resolution, not at a screen's.
  FCanvas->Font().SetPixelsPerInch(FDpiY);
  FPageNumber = 1;
}

void TPrinter::NewPage() {
  if (!Printing()) throw EPrinter(u"No document is printing");
  FDevice->NewPage();
  ++FPageNumber;
}

void TPrinter::EndDoc() {
  if (!Printing()) throw EPrinter(u"No document is printing");
  // Moving the device out first makes Printing() false before Finish runs, so the printer is idle
  // even when Finish raises; FPageNumber stays as the page count.
  std::unique_ptr<TPdfDevice> device = std::move(FDevice);
  FCanvas.reset();
  device->Finish();
}

void TPrinter::Abort() {
  // The canvas goes before the device it draws on; an unfinished device leaves FileName as it was.
  FCanvas.reset();
  FDevice.reset();
}

TCanvas& TPrinter::Canvas() {
  if (!Printing()) throw EPrinter(u"The printer's canvas exists only while a document is printing");
  return *FCanvas;
}

}  // namespace kv
