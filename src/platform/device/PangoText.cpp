/*
 * Backs TPangoText with one Pango font map, a left-to-right and a right-to-left context, and three
 * layouts reused on every call: one for measuring and one per direction for drawing. Faces are
 * looked up by name, pixel size, bold and italic, and are created on first use with their metrics.
 * Each face caches per-character advances in Pango units, so Width can add them up. Runs holding
 * any other character fall back to laying out the whole run in the measuring layout.
 */
#include "platform/device/PangoText.h"

#include <pango/pangocairo.h>

#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace kv {

namespace {

struct TFamilyMap {
  const char16_t* Platform;
  const char16_t* Installed;
};

// Installed families with metrics close to the platform's fonts. The Symbol font's texts reach
// the device already converted to Unicode, so any family with Greek and mathematics will do.
const TFamilyMap FamilyMap[] = {
    {u"Tahoma", u"DejaVu Sans"},           {u"Verdana", u"DejaVu Sans"},
    {u"MS Sans Serif", u"Liberation Sans"}, {u"Microsoft Sans Serif", u"Liberation Sans"},
    {u"Arial", u"Liberation Sans"},         {u"Segoe UI", u"DejaVu Sans"},
    {u"Courier New", u"Liberation Mono"},   {u"Courier", u"Liberation Mono"},
    {u"Times New Roman", u"Liberation Serif"}, {u"Symbol", u"DejaVu Sans"},
};

// Kerning and ligatures are off, so a run's laid-out width equals the sum of its single-character
// advances, which Width relies on.
constexpr char FeaturesOff[] = "kern 0, liga 0, clig 0, dlig 0, calt 0";

// Characters whose width is their own advance whatever their neighbours.
bool IsSimple(Char c) {
  // Each range is half-open; one character outside all of them makes Width lay out the whole run.
  return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c < 0x300) || (c >= 0x370 && c < 0x483) ||
         (c >= 0x48A && c < 0x530) || (c >= 0x2010 && c < 0x2028) || (c >= 0x2030 && c < 0x205F) ||
         (c >= 0x20A0 && c < 0x20C0) || (c >= 0x2100 && c < 0x2400) || (c >= 0x2500 && c < 0x2600);
}

// Text for Pango: UTF-8, control characters shown as spaces (the platform draws no line
// breaks or tab stops inside one run).
std::string PangoUtf8(StringView text) {
  // The view is copied so that controls can be replaced in place; each replacement is one unit for
  // one, so the length stays the same.
  String s(text);
  for (Char& c : s)
    if (c < 0x20 || c == 0x7F || c == 0x2028 || c == 0x2029) c = u' ';
  return StringToUtf8(s);
}

// Rounds Pango units (PANGO_SCALE, 1024 per pixel) to the nearest pixel, with halves away from
// zero: 1536 gives 2, 1535 gives 1 and -1536 gives -2.
int PixelsRound(int64_t units) { return int(units >= 0 ? (units + PANGO_SCALE / 2) / PANGO_SCALE : -((-units + PANGO_SCALE / 2) / PANGO_SCALE)); }

}  // namespace

// One cached face, matched by name, pixel size, bold and italic; it owns its Pango font
// description and its advance caches.
struct TFace {
  String Name;
  int Pixels = 0;
  bool Bold = false;
  bool Italic = false;
  PangoFontDescription* Desc = nullptr;
  TTextMetrics Metrics;
  std::array<int32_t, 0x530> Low;  // advances in Pango units, -1 = not measured yet
  // Advances for characters beyond Low's range, filled lazily with the same -1 rule.
  std::unordered_map<Char, int32_t> High;

  // Every slot starts unmeasured, so Advance lays out each character at most once.
  TFace() { Low.fill(-1); }
  ~TFace() {
    if (Desc) pango_font_description_free(Desc);
  }
  TFace(const TFace&) = delete;
  TFace& operator=(const TFace&) = delete;
};

struct TPangoText::TImpl {
  PangoFontMap* Map = nullptr;
  PangoContext* Context = nullptr;
  PangoContext* RtlContext = nullptr;
  PangoLayout* Measure = nullptr;
  PangoLayout* Drawing = nullptr;
  PangoLayout* RtlDrawing = nullptr;
  std::vector<std::unique_ptr<TFace>> Faces;

  TImpl() {
    Map = pango_cairo_font_map_new();
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    Context = NewContext(options, PANGO_DIRECTION_LTR);
    RtlContext = NewContext(options, PANGO_DIRECTION_RTL);
    cairo_font_options_destroy(options);
    Measure = pango_layout_new(Context);
    Drawing = pango_layout_new(Context);
    RtlDrawing = pango_layout_new(RtlContext);
    // Single-paragraph mode keeps a run on one line even if a line-breaking character reaches the
    // layout.
    for (PangoLayout* l : {Measure, Drawing, RtlDrawing}) pango_layout_set_single_paragraph_mode(l, TRUE);
  }

  ~TImpl() {
    Faces.clear();
    for (PangoLayout* l : {Measure, Drawing, RtlDrawing}) g_object_unref(l);
    g_object_unref(Context);
    g_object_unref(RtlContext);
    g_object_unref(Map);
  }

  PangoContext* NewContext(const cairo_font_options_t* options, PangoDirection dir) {
    PangoContext* ctx = pango_font_map_create_context(Map);
    pango_cairo_context_set_font_options(ctx, options);
    // Rounded glyph positions give whole-pixel advances, so a sum of single advances matches a
    // whole-run layout.
    pango_cairo_context_set_resolution(ctx, 96);
    pango_context_set_round_glyph_positions(ctx, TRUE);
    pango_context_set_base_dir(ctx, dir);
    return ctx;
  }

  // Linear search over the cached faces. The name comparison is exact, so names that differ only
  // in case get separate faces even though FamilyFor maps them alike.
  TFace& Face(const TFontSpec& font) {
    const int pixels = font.PixelSize();
    const bool bold = font.Style.Contains(TFontStyle::fsBold), italic = font.Style.Contains(TFontStyle::fsItalic);
    for (auto& f : Faces)
      if (f->Pixels == pixels && f->Bold == bold && f->Italic == italic && f->Name == font.Name) return *f;
    auto face = std::make_unique<TFace>();
    face->Name = font.Name;
    face->Pixels = pixels;
    face->Bold = bold;
    face->Italic = italic;
    face->Desc = pango_font_description_new();
    pango_font_description_set_family(face->Desc, StringToUtf8(FamilyFor(font.Name)).c_str());
    // Absolute size in device units: a 13-pixel font becomes 13 * 1024 Pango units.
    pango_font_description_set_absolute_size(face->Desc, double(pixels) * PANGO_SCALE);
    pango_font_description_set_weight(face->Desc, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(face->Desc, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    PangoFontMetrics* m = pango_context_get_metrics(Context, face->Desc, nullptr);
    TTextMetrics& tm = face->Metrics;
    tm.Ascent = PixelsRound(pango_font_metrics_get_ascent(m));
    tm.Descent = PixelsRound(pango_font_metrics_get_descent(m));
    // Ascent and descent are rounded separately before being added, so Height can differ by one
    // from rounding their sum. Internal leading is whatever exceeds the requested size, never
    // negative: ascent 12, descent 3 and 13 pixels give Height 15 and leading 2.
    tm.Height = tm.Ascent + tm.Descent;
    tm.InternalLeading = std::max(0, tm.Height - pixels);
    tm.AveCharWidth = PixelsRound(pango_font_metrics_get_approximate_char_width(m));
    pango_font_metrics_unref(m);
    Faces.push_back(std::move(face));
    return *Faces.back();
  }

  int32_t Advance(TFace& face, Char c) {
    int32_t* slot;
    // Characters inside Low's range use the array directly; any other gets a map slot inserted as
    // -1 on first lookup, so the map grows with each distinct character measured.
    if (c < face.Low.size()) slot = &face.Low[c];
    else {
      auto it = face.High.try_emplace(c, -1).first;
      slot = &it->second;
    }
    // An unmeasured advance is the width of the character laid out alone.
    if (*slot < 0) *slot = LayoutUnits(face, StringView(&c, 1));
    return *slot;
  }

  int32_t LayoutUnits(TFace& face, StringView text) {
    const std::string utf8 = PangoUtf8(text);
    pango_layout_set_font_description(Measure, face.Desc);
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(attrs, pango_attr_font_features_new(FeaturesOff));
    // The layout keeps its own reference to the list, so it can be unreferenced at once.
    pango_layout_set_attributes(Measure, attrs);
    pango_attr_list_unref(attrs);
    pango_layout_set_text(Measure, utf8.data(), int(utf8.size()));
    PangoRectangle logical;
    // The logical rectangle counts advances, so spaces widen the result even though they draw no
    // ink.
    pango_layout_get_extents(Measure, nullptr, &logical);
    return logical.width;
  }
};

TPangoText& TPangoText::Instance() {
  // Kept for the life of the process: Pango's font threads may still use the font map while the
  // process ends, so it is never torn down.
  static TPangoText* const instance = new TPangoText();
  return *instance;
}

TPangoText::TPangoText() : FImpl(std::make_unique<TImpl>()) {}
TPangoText::~TPangoText() = default;

// Case-insensitive lookup in FamilyMap. An unknown name passes through unchanged, and an empty
// name falls back to DejaVu Sans.
String TPangoText::FamilyFor(StringView name) {
  for (const auto& f : FamilyMap)
    if (SameText(name, f.Platform)) return f.Installed;
  return name.empty() ? String(u"DejaVu Sans") : String(name);
}

TTextMetrics TPangoText::Metrics(const TFontSpec& font) { return FImpl->Face(font).Metrics; }

// Adds cached advances while each character is simple; at the first other character the partial
// sum is dropped and the whole run is laid out. Example: advances of 7168 and 6656 units sum to
// 13824, which is 13.5 pixels and rounds to 14.
int TPangoText::Width(const TFontSpec& font, StringView text) {
  TFace& face = FImpl->Face(font);
  int64_t units = 0;
  for (Char c : text) {
    if (!IsSimple(c)) return PixelsRound(FImpl->LayoutUnits(face, text));
    units += FImpl->Advance(face, c);
  }
  return PixelsRound(units);
}

int TPangoText::LayoutWidth(const TFontSpec& font, StringView text) {
  return PixelsRound(FImpl->LayoutUnits(FImpl->Face(font), text));
}

void TPangoText::Draw(cairo_t* cr, double x, double y, const TFontSpec& font, StringView text, bool rightToLeft) {
  TFace& face = FImpl->Face(font);
  // Right-to-left runs use the layout made from the right-to-left context, whose base direction is
  // set.
  PangoLayout* layout = rightToLeft ? FImpl->RtlDrawing : FImpl->Drawing;
  const std::string utf8 = PangoUtf8(text);
  pango_layout_set_font_description(layout, face.Desc);
  PangoAttrList* attrs = pango_attr_list_new();
  pango_attr_list_insert(attrs, pango_attr_font_features_new(FeaturesOff));
  if (font.Style.Contains(TFontStyle::fsUnderline)) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (font.Style.Contains(TFontStyle::fsStrikeOut)) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
  pango_layout_set_attributes(layout, attrs);
  pango_attr_list_unref(attrs);
  pango_layout_set_text(layout, utf8.data(), int(utf8.size()));
  // Pango puts the layout's top at the current point. Moving it down by the face's ascent minus
  // the layout's baseline puts the baseline at y + Ascent, as Metrics reports: ascent 12 and
  // baseline 11.5 move the layout down 0.5.
  const double baseline = double(pango_layout_get_baseline(layout)) / PANGO_SCALE;
  cairo_move_to(cr, x, y + face.Metrics.Ascent - baseline);
  pango_cairo_show_layout(cr, layout);
}

}  // namespace kv
