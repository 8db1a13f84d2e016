// Text through Pango for the Cairo device: maps the platform's font names to installed
// families, caches faces with their metrics and glyph advances, measures and draws runs.
//
// Text is shaped without kerning and ligatures, and with whole-pixel advances, as the
// platform's text calls measure it: the width of a run is the sum of its characters' widths,
// so a run measured piece by piece (as the markup renderer does) lines up with the run drawn
// at once. Characters outside the simple scripts (combining marks, surrogates, controls,
// right-to-left scripts) are measured by laying out the whole run instead.
#pragma once

#include "platform/graphics/PaintDevice.h"

#include <memory>

typedef struct _cairo cairo_t;

namespace kv {

class TPangoText {
 public:
  // The process-wide engine (created on first use, kept until the process ends).
  static TPangoText& Instance();

  TTextMetrics Metrics(const TFontSpec& font);
  int Width(const TFontSpec& font, StringView text);
  // Draws a run whose cell's top-left corner is at (x, y) in the colour and transformation set on
  // cr; honours underline and strike-out.
  void Draw(cairo_t* cr, double x, double y, const TFontSpec& font, StringView text, bool rightToLeft);

  // Installed family used for a platform font name ("Tahoma" -> "DejaVu Sans", ...).
  static String FamilyFor(StringView name);

  // Measures by laying out the whole run (what Width must agree with); for tests.
  int LayoutWidth(const TFontSpec& font, StringView text);

  ~TPangoText();
  TPangoText(const TPangoText&) = delete;
  TPangoText& operator=(const TPangoText&) = delete;

 private:
  TPangoText();
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

}  // namespace kv
