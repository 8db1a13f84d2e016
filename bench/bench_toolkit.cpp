// The toolkit's two hot paths, each beside the same work written directly:
//  - key messages through the queue, two hooks and the focus to a control, beside a minimal
//    hand-written loop with the same parts (a queue, a hook chain, a window table, a virtual call);
//  - repainting after one control changed on forms of 100, 1,000 and 10,000 controls on the Cairo
//    image device, beside Cairo filling the same rectangles directly (the cost must not grow with
//    the number of controls); and repainting a whole form of 1,000 controls the same way.
#include "BenchRatios.h"
#include "platform/app/Application.h"
#include "platform/app/MessageQueue.h"
#include "platform/app/WindowHooks.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/controls/Form.h"
#include "platform/controls/GraphicControl.h"
#include "platform/device/CairoDevice.h"
#include "platform/graphics/Canvas.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

using namespace kv;

namespace {

// Keys are posted in batches of 1,000, and each batch is drained before the next is posted, so the
// queue never holds more than one batch.
constexpr int KeyBatch = 1000;
// Each iteration sends 1,000 batches, a million key messages in all.
constexpr int KeyMessages = 1000000;

// The headless backend painting into a Cairo image per window.
class TCairoBackend : public THeadlessBackend {
 public:
  // Same as in bench_stdctrls: one Cairo device per window, reused until the window's size
  // changes, and at least 1×1.
  TPaintDevice* BeginPaint(TWindowHandle window) override {
    const auto* w = Window(window);
    if (!w) return nullptr;
    auto& device = FDevices[window];
    if (!device || device->Width() != w->Bounds.Width() || device->Height() != w->Bounds.Height())
      device = std::make_unique<TCairoDevice>(std::max(w->Bounds.Width(), 1), std::max(w->Bounds.Height(), 1));
    return device.get();
  }

 private:
  std::unordered_map<TWindowHandle, std::unique_ptr<TCairoDevice>> FDevices;
};

// A focusable control that sums the key codes it receives, so the delivered messages have an
// observable effect.
class TKeyTarget : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  int64_t Keys = 0;

 protected:
  void KeyDown(uint16_t& key, TShiftState) override { Keys += key; }
};

// Setup runs before the hooks are installed: the form is shown, the target focused and pending
// messages drained. The WH_GETMESSAGE predicate is true only for WM_NULL and the WH_KEYBOARD one
// only for a zero wParam; neither holds for the posted keys.
void BM_KeysThroughQueueHooksAndFocus(benchmark::State& state) {
  TCairoBackend backend;
  TBackendScope installed(&backend);
  TForm form;
  form.SetBounds(0, 0, 200, 100);
  auto* target = new TKeyTarget(&form);
  target->SetParent(&form);
  target->SetTabStop(true);
  form.Show();
  target->SetFocus();
  Application.ProcessMessages();
  TWindowHookScope getMessage(WH_GETMESSAGE, [](THookEvent& e) { return e.Msg.Msg == WM_NULL; });
  TWindowHookScope keyboard(WH_KEYBOARD, [](THookEvent& e) { return e.Msg.WParam == 0; });
  // The handle is read once, outside the loop.
  const TWindowHandle h = target->Handle();
  for (auto _ : state) {
    for (int b = 0; b < KeyMessages / KeyBatch; ++b) {
      // The key codes cycle through 'A' to 'P' ('A' + 0…15) and are never zero.
      for (int i = 0; i < KeyBatch; ++i) PostMessage(h, WM_KEYDOWN, 'A' + (i & 15), 1);
      Application.ProcessMessages();
    }
  }
  // Keeping the running sum observable ensures delivery is not optimized away.
  benchmark::DoNotOptimize(target->Keys);
  state.SetItemsProcessed(state.iterations() * KeyMessages);
}

// The peer: the same parts written directly.
struct TPeerMsg {
  uintptr_t Window;
  uint32_t Message;
  uintptr_t WParam;
  intptr_t LParam;
};
// Delivery through this virtual Handle stands beside the control's virtual KeyDown.
struct TPeerWindow {
  virtual ~TPeerWindow() = default;
  virtual void Handle(TPeerMsg& m) = 0;
};
struct TPeerTarget : TPeerWindow {
  int64_t Keys = 0;
  void Handle(TPeerMsg& m) override {
    if (m.Message == WM_KEYDOWN) Keys += int64_t(m.WParam);
  }
};

// The peer routes every message through the same stages: a deque queue, two std::function hooks in
// order, a hash lookup of the window and a virtual call. The single window is registered under the
// handle every message carries.
void BM_KeysThroughMinimalLoop(benchmark::State& state) {
  std::deque<TPeerMsg> queue;
  std::vector<std::function<bool(TPeerMsg&)>> hooks{[](TPeerMsg& m) { return m.Message == WM_NULL; },
                                                    [](TPeerMsg& m) { return m.WParam == 0; }};
  std::unordered_map<uintptr_t, TPeerWindow*> windows;
  TPeerTarget target;
  windows[0x100] = &target;
  for (auto _ : state) {
    for (int b = 0; b < KeyMessages / KeyBatch; ++b) {
      for (int i = 0; i < KeyBatch; ++i) queue.push_back({0x100, WM_KEYDOWN, uintptr_t('A' + (i & 15)), 1});
      while (!queue.empty()) {
        TPeerMsg m = queue.front();
        queue.pop_front();
        bool swallowed = false;
        // The first hook that returns true swallows the message and the rest are skipped; with
        // these keys neither hook fires.
        for (auto& hook : hooks)
          if (hook(m)) {
            swallowed = true;
            break;
          }
        if (swallowed) continue;
        // Messages for unregistered handles are dropped.
        if (auto it = windows.find(m.Window); it != windows.end()) it->second->Handle(m);
      }
    }
  }
  benchmark::DoNotOptimize(target.Keys);
  state.SetItemsProcessed(state.iterations() * KeyMessages);
}

// A control that fills itself in its colour.
class TTile : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;

 protected:
  // The tile fills its client rectangle with its Color, so a colour change repaints only that
  // tile.
  void Paint() override {
    Canvas().Brush().SetColor(Color());
    Canvas().FillRect(ClientRect());
  }
};

// Tiles sit in 20×16 cells and are sized 18×14, which leaves a 2-pixel gap.
constexpr int TileW = 20, TileH = 16;

// For i = 150 with 100 columns, the tile is at x = 50·20 = 1000 and y = 1·16 = 16, sized 18×14.
TRect TileRect(int i, int columns) { return Bounds((i % columns) * TileW, (i / columns) * TileH, TileW - 2, TileH - 2); }
// Rows are capped at 100 tiles, so 100 tiles make a single row.
int Columns(int n) { return std::min(n, 100); }

// A shown form of n tiles in rows of at most 100.
std::unique_ptr<TForm> TileForm(int n, std::vector<TTile*>& tiles) {
  auto form = std::make_unique<TForm>(nullptr);
  const int columns = Columns(n);
  // Height is rounded up: 1,000 tiles make 10 rows (2000×160) and 10,000 make 100 rows
  // (2000×1600).
  form->SetBounds(0, 0, columns * TileW, (n + columns - 1) / columns * TileH);
  // All n tiles are added while alignment is disabled; it is re-enabled once, after the last one.
  form->DisableAlign();
  for (int i = 0; i < n; ++i) {
    auto* t = new TTile(form.get());
    t->SetParent(form.get());
    t->SetBoundsRect(TileRect(i, columns));
    t->SetColor(clSilver);
    tiles.push_back(t);
  }
  form->EnableAlign();
  // The first full paint is processed here, before the caller starts timing.
  form->Show();
  Application.ProcessMessages();
  return form;
}

void BM_RepaintOneControl(benchmark::State& state) {
  const int n = int(state.range(0));
  TCairoBackend backend;
  TBackendScope installed(&backend);
  std::vector<TTile*> tiles;
  auto form = TileForm(n, tiles);
  // The middle tile is used, the same rectangle the Cairo peer repaints.
  TTile* tile = tiles[size_t(n / 2)];
  bool flip = false;
  for (auto _ : state) {
    // The colour alternates between red and blue, so each iteration is a real change;
    // ProcessMessages then runs the resulting repaint.
    tile->SetColor((flip = !flip) ? clRed : clBlue);
    Application.ProcessMessages();
  }
}

// The peer: Cairo filling the dirty rectangle with the background and then the tile, clipped.
void BM_RepaintOneCairo(benchmark::State& state) {
  const int n = int(state.range(0));
  const int columns = Columns(n);
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * TileW, (n + columns - 1) / columns * TileH);
  cairo_t* cr = cairo_create(surface);
  // Antialiasing is off, since every edge lies on whole pixels.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // The same tile rectangle as the control benchmark, with the same rounding as TileForm.
  const TRect r = TileRect(n / 2, columns);
  bool flip = false;
  for (auto _ : state) {
    cairo_save(cr);
    cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
    cairo_clip(cr);
    // Fills the clipped area with a fixed background first, and then with the tile colour.
    cairo_set_source_rgb(cr, 0.83, 0.82, 0.78);
    cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
    cairo_fill(cr);
    flip = !flip;
    // Alternates red (1,0,0) and blue (0,0,1), like the control.
    cairo_set_source_rgb(cr, flip ? 1 : 0, 0, flip ? 0 : 1);
    cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_flush(surface);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

// Invalidate marks the whole form dirty, and ProcessMessages repaints all 1,000 tiles.
void BM_RepaintWholeForm(benchmark::State& state) {
  TCairoBackend backend;
  TBackendScope installed(&backend);
  std::vector<TTile*> tiles;
  auto form = TileForm(1000, tiles);
  for (auto _ : state) {
    form->Invalidate();
    Application.ProcessMessages();
  }
}

// The peer fills the background once, then each tile clipped to its own rectangle, without using a
// toolkit.
void BM_RepaintWholeCairo(benchmark::State& state) {
  const int n = 1000, columns = Columns(n);
  const int w = columns * TileW, h = (n + columns - 1) / columns * TileH;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  for (auto _ : state) {
    cairo_set_source_rgb(cr, 0.83, 0.82, 0.78);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    for (int i = 0; i < n; ++i) {
      const TRect r = TileRect(i, columns);
      cairo_save(cr);
      cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
      cairo_clip(cr);
      cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
      cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
      cairo_fill(cr);
      cairo_restore(cr);
    }
    cairo_surface_flush(surface);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

BENCHMARK(BM_KeysThroughQueueHooksAndFocus)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeysThroughMinimalLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintOneControl)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintOneCairo)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintWholeForm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintWholeCairo)->Unit(benchmark::kMicrosecond);

// Freeing n components that each hold a reference to one shared component (an image list, a
// lookup), owned by one root that is freed; beside freeing n components that hold none. Each
// reference leaves its target's list in constant time, so the two grow alike (linear in n).
class TRefHolder : public TComponent {
 public:
  explicit TRefHolder(TComponent* owner) : TComponent(owner) {}
  TComponentRef<TComponent> Target{this};
};

// Both variants build identical ownership trees; the only difference is whether each holder's
// Target points at one shared component.
template <bool WithReference>
void FreeHolders(benchmark::State& state) {
  const int n = int(state.range(0));
  // The shared component lives across all iterations, so every holder's reference points at the
  // same target.
  TComponent shared(nullptr);
  for (auto _ : state) {
    // Building the tree is untimed. Each holder is owned by root through the constructor's owner,
    // so nothing else frees it.
    state.PauseTiming();
    auto root = std::make_unique<TComponent>(nullptr);
    for (int i = 0; i < n; ++i) {
      auto* holder = new TRefHolder(root.get());
      if (WithReference) holder->Target = &shared;
    }
    state.ResumeTiming();
    // Only freeing root and the n holders it owns is timed.
    root.reset();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_FreeReferencing(benchmark::State& state) { FreeHolders<true>(state); }
void BM_FreeUnreferencing(benchmark::State& state) { FreeHolders<false>(state); }

BENCHMARK(BM_FreeReferencing)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FreeUnreferencing)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

// Entries without a third value compare each operation with its peer. The 1.5 entries check the
// 10,000-tile repaint against the 100-tile one, and the whole form against direct Cairo.
int main(int argc, char** argv) {
  return kv::bench::BenchMain(argc, argv,
                              {{"BM_KeysThroughQueueHooksAndFocus", "BM_KeysThroughMinimalLoop"},
                               {"BM_RepaintOneControl/100", "BM_RepaintOneCairo/100"},
                               {"BM_RepaintOneControl/1000", "BM_RepaintOneCairo/1000"},
                               {"BM_RepaintOneControl/10000", "BM_RepaintOneCairo/10000"},
                               {"BM_RepaintOneControl/10000", "BM_RepaintOneControl/100", 1.5},
                               {"BM_RepaintWholeForm", "BM_RepaintWholeCairo", 1.5},
                               {"BM_FreeReferencing/1000", "BM_FreeUnreferencing/1000"},
                               {"BM_FreeReferencing/10000", "BM_FreeUnreferencing/10000"},
                               {"BM_FreeReferencing/100000", "BM_FreeUnreferencing/100000"}});
}
