// Lines of a rich document laid out for a device: paragraphs wrapped at spaces to a width, each
// line made of fragments (pieces of one run) with their positions. The rich edit paints, finds
// positions and places its caret with it, and printing pages the same lines.
//
// Positions and sizes are in the device's pixels; a font's size in points becomes pixels at the
// resolution given. A word wider than the whole width overflows its line.
#pragma once

#include "platform/graphics/Canvas.h"
#include "platform/richedit/RichDocument.h"

#include <vector>

namespace kv {

// Characters of one run on one line.
struct TRichFragment {
  int Start = 0;   // position in the document
  int Length = 0;
  int X = 0;       // left edge, from the left of the layout
  int Width = 0;
  int Ascent = 0;  // of the fragment's font
  size_t Run = 0;  // index into the document's runs
};

// One line on the device.
struct TRichLine {
  int Start = 0;   // first position
  int End = 0;     // position after its last character, the line break not counted
  int Top = 0;     // from the top of the layout
  int Height = 0;
  int Ascent = 0;  // baseline below Top
  std::vector<TRichFragment> Fragments;
};

// What Draw paints as selected, and in which colours.
struct TRichSelection {
  int Start = 0;
  int End = 0;  // past the last selected character; Start == End: nothing
  TColor Background = clHighlight;
  TColor Foreground = clHighlightText;
};

class TRichLayout {
 public:
  // Lays out the whole document; width <= 0 does not wrap.
  void Build(const TRichDocument& document, TPaintDevice& device, int pixelsPerInch, int width);
  // Whether the layout was built for this state of the document, this device and these settings.
  bool Current(const TRichDocument& document, const TPaintDevice& device, int pixelsPerInch, int width) const {
    return FBuilt && document.Version() == FVersion && &device == FDevice && pixelsPerInch == FPixelsPerInch &&
           width == FWidth;
  }

  const std::vector<TRichLine>& Lines() const { return FLines; }
  // The height of every line together.
  int Height() const { return FLines.empty() ? 0 : FLines.back().Top + FLines.back().Height; }
  // The widest line.
  int Width() const { return FMaxWidth; }

  // Draws the lines first .. last-1 with the layout's top-left at (x, y) (line tops as laid out).
  // Text whose colour is clWindowText is drawn in textColor.
  void Draw(TCanvas& canvas, const TRichDocument& document, int x, int y, size_t first, size_t last,
            const TRichSelection& selection, TColor textColor = clWindowText) const;

  // The line holding pos (a position at the end of a wrapped line belongs to the next line).
  size_t LineOf(int pos) const;
  // Where the caret at pos stands: x from the left of the layout, and its line.
  // device measures as the one the layout was built for.
  int CaretX(TPaintDevice& device, int pos, size_t line) const;
  // The position nearest to a point of the layout.
  int PositionAt(TPaintDevice& device, int x, int y) const;

 private:
  int Measure(TPaintDevice& device, size_t run, StringView text) const;

  std::vector<TRichLine> FLines;
  const TPaintDevice* FDevice = nullptr;  // compared only, never used
  int FPixelsPerInch = 96;
  int FWidth = 0;
  int FMaxWidth = 0;
  uint64_t FVersion = 0;
  bool FBuilt = false;
  std::vector<TRichAttributes> FRunAttrs;  // the runs' attributes at build time
  std::vector<TTextMetrics> FRunMetrics;
  String FText;
};

}  // namespace kv
