// Painting the tree list: the header, then the rows from TopIndex down to the bottom of the client
// area (no row below it is measured or drawn), each cell by its properties: a check box, a
// Boolean mark, or the text with the cell's glyph.
#include "platform/graphics/Bitmap.h"
#include "platform/stdctrls/ClassicDraw.h"
#include "platform/treelist/Editors.h"
#include "platform/treelist/TreeList.h"

#include <algorithm>

namespace kv {

namespace {

uint32_t TextFlags(TAlignment alignment) {
  uint32_t flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
  if (alignment == TAlignment::taRightJustify) flags |= DT_RIGHT;
  if (alignment == TAlignment::taCenter) flags |= DT_CENTER;
  return flags;
}

// The box of a check box or of a Boolean mark: 13 pixels square, placed by the alignment.
TRect MarkRect(const TRect& cell, TAlignment alignment) {
  constexpr int side = 13;
  int left = cell.Left + 2;
  if (alignment == TAlignment::taCenter) left = (cell.Left + cell.Right - side) / 2;
  if (alignment == TAlignment::taRightJustify) left = cell.Right - side - 2;
  const int top = (cell.Top + cell.Bottom - side) / 2;
  return Rect(left, top, left + side, top + side);
}

}  // namespace

void TcxTreeList::NCPaint(TCanvas& canvas) {
  TRect r{0, 0, Width(), Height()};
  DrawEdge(canvas, r, EDGE_SUNKEN, BF_RECT);
}

void TcxTreeList::Paint() {
  TCanvas& c = Canvas();
  const TRect client = ClientRect();
  EnsureRows();
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Brush().SetColor(Color());
  c.FillRect(client);
  const auto shown = ShownColumns();

  if (FShowHeaders) {
    for (const auto& [column, x] : shown) {
      TRect r = Rect(x, 0, x + column->Width(), HeaderHeight());
      DrawEdge(c, r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
      c.Brush().SetStyle(TBrushStyle::bsClear);
      c.Font().SetColor(clBtnText);
      TRect t = Rect(r.Left + 2, r.Top, r.Right - 2, r.Bottom);
      c.DrawText(column->Caption(), t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
  }

  const bool focused = Focused() || (FEditor && FEditor->Focused());
  int y = HeaderHeight();
  int painted = 0;
  for (int i = FTopIndex; i < int(FRows.size()) && y < client.Bottom; ++i) {
    TcxTreeListNode* node = FRows[size_t(i)];
    const int h = RowHeight(node);
    const bool selected = node == FFocusedNode;
    for (size_t k = 0; k < shown.size(); ++k) {
      TcxTreeListColumn* column = shown[k].first;
      TRect cell = Rect(shown[k].second, y, shown[k].second + column->Width(), y + h);
      if (cell.Left >= client.Right) break;
      TCanvasStateScope keep(c);
      TClipScope clip(c, cell);
      if (k == 0) {
        // The tree: indent by level, and a box with + or - for a node with children.
        const int indent = node->Level() * Indent();
        if (node->Count() > 0) {
          const int cx = cell.Left + indent + Indent() / 2, cy = (cell.Top + cell.Bottom) / 2;
          c.Brush().SetStyle(TBrushStyle::bsSolid);
          c.Brush().SetColor(Color());
          c.Pen().SetColor(clGrayText);
          c.Rectangle(cx - 4, cy - 4, cx + 5, cy + 5);
          c.Pen().SetColor(clWindowText);
          c.MoveTo(cx - 2, cy);
          c.LineTo(cx + 3, cy);
          if (!node->Expanded()) {
            c.MoveTo(cx, cy - 2);
            c.LineTo(cx, cy + 3);
          }
        }
        cell.Left += indent + (node->Count() > 0 || node->Level() > 0 ? Indent() : 0);
      }
      const bool focusedCell = selected && column == FFocusedColumn;
      if (FEditor && node == FEditNode && column == FEditColumn) continue;  // the editor covers it
      c.Brush().SetStyle(TBrushStyle::bsSolid);
      c.Brush().SetColor(focusedCell && focused ? clHighlight : selected ? clBtnFace : Color());
      c.FillRect(cell);
      DrawCell(c, node, column, cell, selected, focusedCell && focused);
    }
    // Grid lines under the row and after each column.
    c.Pen().SetColor(clBtnFace);
    c.MoveTo(0, y + h - 1);
    c.LineTo(client.Right, y + h - 1);
    for (const auto& [column, x] : shown) {
      c.MoveTo(x + column->Width() - 1, y);
      c.LineTo(x + column->Width() - 1, y + h);
    }
    y += h;
    ++painted;
  }
  FPaintedRows += painted;
}

void TcxTreeList::DrawCell(TCanvas& c, TcxTreeListNode* node, TcxTreeListColumn* column, const TRect& rect,
                           bool selected, bool focusedCell) {
  TcxCellInfo cell;
  column->GetCellInfo(node, cell);
  const TAlignment alignment = cell.Properties ? cell.Properties->Alignment : TAlignment::taLeftJustify;
  const TColor ink = focusedCell ? clHighlightText : Font().Color();
  (void)selected;
  if (auto* check = dynamic_cast<TcxCustomCheckBoxProperties*>(cell.Properties)) {
    const TCheckBoxState state = check->StateOf(cell.Value);
    uint32_t flags = DFCS_BUTTONCHECK;
    if (state == cbChecked) flags |= DFCS_CHECKED;
    if (state == cbGrayed) flags |= DFCS_CHECKED | DFCS_INACTIVE;
    if (check->ReadOnly) flags |= DFCS_FLAT;
    DrawFrameControl(c, MarkRect(rect, alignment), DFC_BUTTON, flags);
    return;
  }
  if (const bool* b = std::get_if<bool>(&cell.Value); b && FShowBooleansAsImages) {
    // The image of a Boolean: a tick for True, a small dash for False.
    const TRect box = MarkRect(rect, alignment);
    if (*b) {
      DrawCheckMark(c, box, ink);
    } else {
      c.Pen().SetColor(clGrayText);
      c.MoveTo(box.Left + 3, (box.Top + box.Bottom) / 2);
      c.LineTo(box.Right - 3, (box.Top + box.Bottom) / 2);
    }
    return;
  }
  TRect r = Rect(rect.Left + 2, rect.Top, rect.Right - 2, rect.Bottom);
  if (cell.Glyph && !cell.Glyph->Empty()) {
    c.Draw(r.Left, (r.Top + r.Bottom - cell.Glyph->Height()) / 2, *cell.Glyph);
    r.Left += cell.Glyph->Width() + 2;
  }
  c.Brush().SetStyle(TBrushStyle::bsClear);
  c.Font().SetColor(ink);
  if (FCellAutoHeight) {
    // A measured row holds wrapped text.
    uint32_t flags = DT_WORDBREAK | DT_NOPREFIX;
    if (alignment == TAlignment::taRightJustify) flags |= DT_RIGHT;
    if (alignment == TAlignment::taCenter) flags |= DT_CENTER;
    r.Top += 2;
    c.DrawText(cell.Text, r, flags);
  } else {
    c.DrawText(cell.Text, r, TextFlags(alignment));
  }
}

}  // namespace kv
