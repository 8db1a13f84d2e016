// Painting standard controls. A form of 1,000 controls (labels, edits, buttons and check boxes) is
// painted whole on the Cairo image device; the peer is Cairo and Pango drawing the same primitives
// directly (the calls the paint made, recorded once, then replayed with one cached font
// description per font and one reused Pango layout). Changing one label's caption on forms of 100
// and 10,000 controls repaints only that label's rectangle: its cost should not grow with the form.
#include "BenchRatios.h"
#include "platform/backend/Backend.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/controls/Form.h"
#include "platform/device/CairoDevice.h"
#include "platform/device/RecordingDevice.h"
#include "platform/graphics/Canvas.h"
#include "platform/stdctrls/Buttons.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <map>
#include <memory>

namespace kv {
namespace {

// The headless backend, but windows paint on Cairo images of their size.
class TCairoBackend : public THeadlessBackend {
 public:
  // Keeps one Cairo device per window and reuses it across paints, replacing it only when the
  // window's bounds change size. Each side is clamped to at least 1, so a zero-sized window still
  // gets a 1×1 image. An unknown handle gets null.
  TPaintDevice* BeginPaint(TWindowHandle window) override {
    const TWindowRecord* w = Window(window);
    if (!w) return nullptr;
    auto& device = FDevices[window];
    if (!device || device->Width() != w->Bounds.Width() || device->Height() != w->Bounds.Height())
      device = std::make_unique<TCairoDevice>(std::max(w->Bounds.Width(), 1), std::max(w->Bounds.Height(), 1));
    return device.get();
  }
  // After the base class finishes, the painted rectangle's area is added to the total; a 112×24
  // label adds 2,688.
  void EndPaint(TWindowHandle window, const TRect& painted) override {
    THeadlessBackend::EndPaint(window, painted);
    PaintedPixels += int64_t(painted.Width()) * painted.Height();
  }
  // Running total of the pixels passed to EndPaint. BM_ChangeOneText resets it after the first
  // full paint and reads it at the end.
  int64_t PaintedPixels = 0;

 private:
  // Owns each window's device, keyed by handle; the devices are freed with the backend.
  std::map<TWindowHandle, std::unique_ptr<TCairoDevice>> FDevices;
};

// Controls sit in a 10-column grid of 120×30 cells, each inset to 112×24.
constexpr int kColumns = 10, kCellWidth = 120, kCellHeight = 30;

// n controls in a grid, four kinds in turn; the first is a label.
std::unique_ptr<TForm> BuildForm(int n, TLabel** firstLabel) {
  auto form = std::make_unique<TForm>(nullptr);
  // Rows are rounded up: 1,000 controls give 100 rows and a 1200×3000 form, and 10,000 give 1,000
  // rows and a height of 30,000.
  const int rows = (n + kColumns - 1) / kColumns;
  form->SetBounds(0, 0, kColumns * kCellWidth, rows * kCellHeight);
  for (int i = 0; i < n; ++i) {
    // For i = 13 the control is in column 3, row 1, at x = 3·120+4 = 364 and y = 1·30+3 = 33.
    const int x = (i % kColumns) * kCellWidth + 4, y = (i / kColumns) * kCellHeight + 3;
    TControl* c = nullptr;
    // i % 4 picks the kind in turn: 0 label, 1 edit, 2 button, 3 check box.
    switch (i % 4) {
      case 0: {
        auto* l = new TLabel(form.get());
        l->SetAutoSize(false);
        l->SetCaption(u"Label " + Utf8ToString(std::to_string(i)));
        // Only control 0 is reported back, and only when the caller asked for it.
        if (i == 0 && firstLabel) *firstLabel = l;
        c = l;
        break;
      }
      case 1: {
        auto* e = new TEdit(form.get());
        e->SetText(u"Edit text");
        c = e;
        break;
      }
      case 2: {
        auto* b = new TButton(form.get());
        b->SetCaption(u"Button");
        c = b;
        break;
      }
      default: {
        auto* k = new TCheckBox(form.get());
        k->SetCaption(u"Check");
        // Check boxes sit at i = 3, 7, 11, …; only i = 3, 11, 19, … are checked, so every other
        // check box is checked.
        k->SetChecked(i % 8 == 3);
        c = k;
        break;
      }
    }
    // Each control gets its parent before its bounds.
    c->SetParent(form.get());
    c->SetBounds(x, y, kCellWidth - 8, 24);
  }
  return form;
}

// Paints the whole control tree into one device sized to the form, without going through the
// backend's BeginPaint. Sync is paired with the peer's cairo_surface_flush, so both count
// finishing the image.
void BM_RepaintForm_Ours(benchmark::State& state) {
  TCairoBackend backend;
  TBackendScope scope(&backend);
  auto form = BuildForm(int(state.range(0)), nullptr);
  TCairoDevice device(form->Width(), form->Height());
  TCanvas canvas(&device);
  const TRect all{0, 0, form->Width(), form->Height()};
  for (auto _ : state) {
    form->PaintWindowTree(canvas, all);
    device.Sync();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The peer: the recorded calls drawn straight with Cairo and Pango.
struct TReplay {
  // Image surface the replay draws on; flushed after each pass.
  cairo_surface_t* Surface;
  cairo_t* Cr;
  PangoLayout* Layout;
  // Font descriptions cached by pixel size and style bits. Each is created on first use and freed
  // in the destructor.
  std::map<std::pair<int, int>, PangoFontDescription*> Fonts;
  // The members are initialised in declaration order, which this relies on: Cr is made from
  // Surface, and Layout from Cr.
  TReplay(int w, int h)
      : Surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)), Cr(cairo_create(Surface)),
        Layout(pango_cairo_create_layout(Cr)) {}
  // Releases in the reverse of creation: fonts and layout first, then the context, then the
  // surface.
  ~TReplay() {
    for (auto& f : Fonts) pango_font_description_free(f.second);
    g_object_unref(Layout);
    cairo_destroy(Cr);
    cairo_surface_destroy(Surface);
  }
  // Red is taken from the low byte, green from the next and blue from the third; 0x0080FF gives
  // red 1.0, green about 0.502 and blue 0.
  void Source(TColor c) {
    const TColor rgb = ColorToRGB(c);
    cairo_set_source_rgb(Cr, (rgb & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, ((rgb >> 16) & 0xFF) / 255.0);
  }
  PangoFontDescription* Font(const TFontSpec& spec) {
    // operator[] inserts a null entry on the first lookup, which the check below fills in. Only
    // the family "Sans", the pixel size and bold are set.
    auto& d = Fonts[{spec.PixelSize(), int(spec.Style.Bits())}];
    if (!d) {
      d = pango_font_description_new();
      pango_font_description_set_family(d, "Sans");
      pango_font_description_set_absolute_size(d, spec.PixelSize() * PANGO_SCALE);
      if (spec.Style.Contains(TFontStyle::fsBold)) pango_font_description_set_weight(d, PANGO_WEIGHT_BOLD);
    }
    return d;
  }
  void Draw(const TDrawItem& item) {
    // Each item is drawn between a save and a restore, so its clip and source colour don't carry
    // over to the next item.
    cairo_save(Cr);
    if (item.Clipped) {
      cairo_rectangle(Cr, item.Clip.Left, item.Clip.Top, item.Clip.Width(), item.Clip.Height());
      cairo_clip(Cr);
    }
    const TRect& r = item.Rect;
    switch (item.Kind) {
      case TDrawKind::Text:
        if (item.Background != clNone) {
          Source(item.Background);
          cairo_rectangle(Cr, r.Left, r.Top, r.Width(), r.Height());
          cairo_fill(Cr);
        }
        pango_layout_set_font_description(Layout, Font(item.Font));
        {
          // The recorded text is converted to UTF-8 for Pango. pango_layout_set_text copies it, so
          // the temporary can end with the block.
          const std::string utf8 = StringToUtf8(item.Text);
          pango_layout_set_text(Layout, utf8.data(), int(utf8.size()));
        }
        Source(item.Color);
        cairo_move_to(Cr, item.X, item.Y);
        pango_cairo_show_layout(Cr, Layout);
        break;
      case TDrawKind::FillRect:
        Source(item.Brush.Color);
        cairo_rectangle(Cr, r.Left, r.Top, r.Width(), r.Height());
        cairo_fill(Cr);
        break;
      case TDrawKind::FrameRect:
        Source(item.Brush.Color);
        cairo_set_line_width(Cr, 1);
        // The half-pixel offset and the size less 1 put a 1-pixel stroke on the centres of the
        // rectangle's outermost pixels.
        cairo_rectangle(Cr, r.Left + 0.5, r.Top + 0.5, r.Width() - 1, r.Height() - 1);
        cairo_stroke(Cr);
        break;
      case TDrawKind::Rectangle:
      case TDrawKind::RoundRect:
        Source(item.Brush.Color);
        cairo_rectangle(Cr, r.Left + 0.5, r.Top + 0.5, r.Width() - 1, r.Height() - 1);
        cairo_fill_preserve(Cr);
        Source(item.Pen.Color);
        cairo_stroke(Cr);
        break;
      case TDrawKind::Ellipse:
        // The unit circle is drawn in a translated and scaled space. The restore then returns to
        // device space while keeping the path, so the stroke is 1 pixel wide rather than scaled.
        // The following save balances the restore at the end of Draw.
        cairo_translate(Cr, (r.Left + r.Right) / 2.0, (r.Top + r.Bottom) / 2.0);
        cairo_scale(Cr, r.Width() / 2.0, r.Height() / 2.0);
        // The arc runs from 0 to a full turn.
        cairo_arc(Cr, 0, 0, 1, 0, 6.2831853);
        cairo_restore(Cr);
        cairo_save(Cr);
        Source(item.Brush.Color);
        cairo_fill_preserve(Cr);
        Source(item.Pen.Color);
        cairo_set_line_width(Cr, 1);
        cairo_stroke(Cr);
        break;
      case TDrawKind::Polygon:
      case TDrawKind::Polyline:
        // An item with no points draws nothing.
        if (!item.Points.empty()) {
          cairo_move_to(Cr, item.Points[0].X + 0.5, item.Points[0].Y + 0.5);
          for (size_t i = 1; i < item.Points.size(); ++i) cairo_line_to(Cr, item.Points[i].X + 0.5, item.Points[i].Y + 0.5);
          if (item.Kind == TDrawKind::Polygon) {
            cairo_close_path(Cr);
            Source(item.Brush.Color);
            cairo_fill_preserve(Cr);
          }
          Source(item.Pen.Color);
          // A pen width below 1 is drawn as 1.
          cairo_set_line_width(Cr, std::max(item.Pen.Width, 1));
          cairo_stroke(Cr);
        }
        break;
      case TDrawKind::FocusRect:
      // Both kinds are drawn as a black fill of at least 1×1 pixel.
      case TDrawKind::Pixel:
        Source(clBlack);
        cairo_rectangle(Cr, r.Left, r.Top, std::max(r.Width(), 1), std::max(r.Height(), 1));
        cairo_fill(Cr);
        break;
      // Other kinds are skipped.
      default: break;
    }
    cairo_restore(Cr);
  }
};

// The form is painted once into a recording device before timing; each iteration replays those
// items with plain Cairo and Pango. The "calls" counter reports how many items are replayed per
// pass.
void BM_RepaintForm_CairoDirect(benchmark::State& state) {
  TCairoBackend backend;
  TBackendScope scope(&backend);
  auto form = BuildForm(int(state.range(0)), nullptr);
  TRecordingDevice recording(form->Width(), form->Height());
  {
    TCanvas canvas(&recording);
    form->PaintWindowTree(canvas, {0, 0, form->Width(), form->Height()});
  }
  TReplay replay(form->Width(), form->Height());
  for (auto _ : state) {
    for (const TDrawItem& item : recording.Items()) replay.Draw(item);
    cairo_surface_flush(replay.Surface);
  }
  state.counters["calls"] = double(recording.Items().size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Showing the form and calling UpdateWindow performs the first full paint; the counter is then
// reset, so only the repaints after each caption change are counted.
void BM_ChangeOneText(benchmark::State& state) {
  TCairoBackend backend;
  TBackendScope scope(&backend);
  TLabel* label = nullptr;
  auto form = BuildForm(int(state.range(0)), &label);
  form->Show();
  form->UpdateWindow();
  backend.PaintedPixels = 0;
  bool flip = false;
  for (auto _ : state) {
    // The caption alternates, so every iteration is an actual change.
    flip = !flip;
    label->SetCaption(flip ? u"Changed" : u"Label 0");
    form->UpdateWindow();
  }
  // Average painted pixels per iteration; the max guards against dividing by zero iterations.
  state.counters["painted_px"] = double(backend.PaintedPixels) / double(std::max<int64_t>(state.iterations(), 1));
}

// 100,000 controls would need an image taller than Cairo's 32,767 pixels.
BENCHMARK(BM_RepaintForm_Ours)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
// Same sizes as ours, so the ratios in main pair runs of equal size.
BENCHMARK(BM_RepaintForm_CairoDirect)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
// Three form sizes in microseconds; main compares the larger two against the 100-control form.
BENCHMARK(BM_ChangeOneText)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kv

// Ours is compared against direct Cairo at each size. BM_ChangeOneText at 1,000 and 10,000
// controls is compared against its own 100-control run, with 1.5 given for each pair.
int main(int argc, char** argv) {
  return kv::bench::BenchMain(argc, argv,
                              {{"BM_RepaintForm_Ours/1000", "BM_RepaintForm_CairoDirect/1000", 1.5},
                               {"BM_RepaintForm_Ours/10000", "BM_RepaintForm_CairoDirect/10000", 1.5},
                               {"BM_ChangeOneText/1000", "BM_ChangeOneText/100", 1.5},
                               {"BM_ChangeOneText/10000", "BM_ChangeOneText/100", 1.5}});
}
