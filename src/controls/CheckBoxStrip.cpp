/*
 * Keeps one process-wide glyph strip, the cell bitmaps cut from it, and one shared off-screen
 * paint bitmap. Every change to the strip goes through SetCheckBoxStrip, which cuts the cells
 * again, so Strip and Cells stay in step. Lookups then index Cells by style and cell.
 */
#include "controls/CheckBoxStrip.h"

#include "platform/io/Stream.h"

#include <algorithm>
#include <memory>
#include <vector>

extern const unsigned char kv_embedded_checkbox[];
extern const std::size_t kv_embedded_checkbox_size;

namespace kv {
namespace {

struct TStripState {
  TBitmap Strip;
  // Cells cut out once, so that painting a box copies no strip.
  std::vector<std::unique_ptr<TBitmap>> Cells;
  std::unique_ptr<TBitmap> Paint;
};

TStripState& State() {
  static TStripState state;
  return state;
}

// Cuts square cells as wide as the strip is high, left to right; a 64 by 8 strip gives 8 cells.
// Columns left over that are narrower than a cell are dropped, and an empty strip gives no cells.
void CutCells() {
  TStripState& s = State();
  s.Cells.clear();
  const int side = s.Strip.Height();
  if (side <= 0) return;
  const int count = s.Strip.Width() / side;
  for (int i = 0; i < count; ++i) {
    auto cell = std::make_unique<TBitmap>(side, side);
    for (int y = 0; y < side; ++y) std::copy_n(s.Strip.ScanLine(y) + i * side, side, cell->ScanLine(y));
    cell->Changed();
    cell->SetTransparent(true);
    s.Cells.push_back(std::move(cell));
  }
}

}  // namespace

const TBitmap& CheckBoxStrip() { return State().Strip; }

int CheckBoxCellSize() { return State().Strip.Empty() ? 0 : State().Strip.Height(); }

int CheckBoxStyleCount() {
  const TBitmap& s = State().Strip;
  return s.Empty() ? 0 : s.Width() / (4 * s.Height());
}

const TBitmap* CheckBoxCell(int style, TCheckBoxCell cell) {
  if (style < 1 || style > CheckBoxStyleCount()) return nullptr;
  // For example, style 2 with cbcChecked gives (2 - 1) * 4 + 1 = 5.
  const size_t index = size_t((style - 1) * 4 + int(cell));
  return index < State().Cells.size() ? State().Cells[index].get() : nullptr;
}

void LoadCheckBoxStrip() {
  TBitmap strip;
  try {
    TReadOnlyMemoryStream stream(kv_embedded_checkbox, int64_t(kv_embedded_checkbox_size));
    strip.LoadFromStream(stream);
  } catch (const Exception&) {
    strip = TBitmap();  // not reported: boxes without a strip simply draw no glyph
  }
  SetCheckBoxStrip(strip);
}

void UnloadCheckBoxStrip() {
  SetCheckBoxStrip(TBitmap());
  State().Paint.reset();
}

void SetCheckBoxStrip(const TBitmap& strip) {
  State().Strip.Assign(strip);
  CutCells();
}

TBitmap& CheckBoxPaintBitmap(int width, int height) {
  auto& paint = State().Paint;
  if (!paint) paint = std::make_unique<TBitmap>();
  // Grows each side on its own and never shrinks: 20x10 and then 12x30 leaves 20x30.
  if (width > paint->Width() || height > paint->Height())
    paint->SetSize(std::max(width, paint->Width()), std::max(height, paint->Height()));
  return *paint;
}

}  // namespace kv
