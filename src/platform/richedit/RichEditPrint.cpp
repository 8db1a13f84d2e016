// The rich edit on paper: the document laid out at the printer's resolution in the page
// rectangle, as many pages as its lines need.
#include "platform/device/Printer.h"
#include "platform/richedit/RichEdit.h"

namespace kv {

int TCustomRichEdit::Print(const String& caption) {
  TPrinter& printer = Printer();
  TRect page = PageRect;
  if (page == TRect{}) page = Rect(0, 0, printer.PageWidth(), printer.PageHeight());
  if (page.Width() <= 0 || page.Height() <= 0)
    throw EPrinter(u"The page rectangle (" + IntToStr(page.Left) + u", " + IntToStr(page.Top) + u", " +
                   IntToStr(page.Right) + u", " + IntToStr(page.Bottom) + u") leaves no room to print in");
  printer.Title = caption;
  printer.BeginDoc();
  try {
    TCanvas& c = printer.Canvas();
    TRichLayout layout;
    layout.Build(FDocument, *c.Device(), printer.PixelsPerInchY(), page.Width());
    const auto& lines = layout.Lines();
    // Lines go onto the page while they fit; a line taller than a whole page gets a page alone.
    size_t first = 0;
    auto drawPage = [&](size_t end) {
      TClipScope clip(c, page);  // each page starts unclipped
      layout.Draw(c, FDocument, page.Left, page.Top - lines[first].Top, first, end, TRichSelection());
    };
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i > first && lines[i].Top + lines[i].Height - lines[first].Top > page.Height()) {
        drawPage(i);
        printer.NewPage();
        first = i;
      }
    }
    if (!lines.empty()) drawPage(lines.size());
    printer.EndDoc();
  } catch (...) {
    if (printer.Printing()) printer.Abort();
    throw;
  }
  return printer.PageNumber();
}

}  // namespace kv
