// The tree list's input: the keys and the mouse move the focused cell and scroll; Enter, F2, a
// typed character or a click on the focused cell opens its editor, Space and clicks toggle check
// boxes. An open editor ends with Enter (posted), Escape (dropped), the arrows Up and Down (posted,
// and the focus moves) or the loss of its focus (posted).
#include "platform/app/Messages.h"
#include "platform/app/MessageQueue.h"
#include "platform/app/VirtualKeys.h"
#include "platform/treelist/Editors.h"
#include "platform/treelist/TreeList.h"

#include <algorithm>

namespace kv {

bool TcxTreeList::CanEditCell(TcxTreeListNode* node, TcxTreeListColumn* column) {
  if (!node || !column || !column->Visible()) return false;
  // The properties are chosen first: a framework column sets its options while it chooses.
  TcxCustomEditProperties* props = column->GetEditProperties(node);
  return props && !props->ReadOnly && column->Options()->Editing && column->Options()->Focusing;
}

bool TcxTreeList::ToggleFocusedCheckBox() {
  TcxTreeListNode* node = FFocusedNode;
  TcxTreeListColumn* column = FFocusedColumn;
  if (!CanEditCell(node, column)) return false;
  auto* check = dynamic_cast<TcxCustomCheckBoxProperties*>(column->Properties());
  if (!check) return false;
  column->SetEditValue(node, check->Toggled(column->GetEditValue(node)));
  LayoutChanged();
  if (auto handler = OnEdited) handler(this, node, column);
  return true;
}

bool TcxTreeList::ShowEditor() {
  if (FEditor) return true;
  TcxTreeListNode* node = FFocusedNode;
  TcxTreeListColumn* column = FFocusedColumn;
  if (!CanEditCell(node, column)) return false;
  TcxCustomEditProperties* props = column->Properties();
  if (dynamic_cast<TcxCustomCheckBoxProperties*>(props)) return false;
  MakeVisible(node->VisibleIndex());
  TRect r = CellRect(node, column);
  if (r.Width() <= 0) return false;
  if (column == ShownColumns().front().first) {
    const int indent = node->Level() * Indent() + (node->Count() > 0 || node->Level() > 0 ? Indent() : 0);
    r.Left = std::min(r.Left + indent, r.Right - 8);
  }
  TcxCustomEdit* editor = props->CreateEditor(this);
  if (!editor) return false;
  FEditor = editor;
  FEditNode = node;
  FEditColumn = column;
  editor->SetBorderStyle(bsNone);
  editor->SetParent(this);
  editor->SetBounds(r.Left, r.Top, r.Width() - 1, r.Height() - 1);
  editor->SetEditValue(column->GetEditValue(node));
  FEditStartText = editor->Text();
  editor->OnEditKeyDown = [this](TcxCustomEdit* e, uint16_t& key, TShiftState shift) { EditorKeyDown(e, key, shift); };
  editor->OnEditExit = [this](TObject*) { EditorExit(); };
  if (CanFocus()) editor->SetFocus();
  editor->SelectAll();
  Invalidate();
  return true;
}

void TcxTreeList::HideEditor(bool post) {
  if (!FEditor || FHiding) return;
  FHiding = true;
  TcxCustomEdit* editor = FEditor;
  TcxTreeListNode* node = FEditNode;
  TcxTreeListColumn* column = FEditColumn;
  editor->OnEditKeyDown = nullptr;
  editor->OnEditExit = nullptr;
  const bool hadFocus = editor->Focused();
  // Posted only when the text changed: an editor opened and closed leaves the value alone.
  if (post && node && column && editor->Text() != FEditStartText) {
    column->SetEditValue(node, editor->EditValue());
    LayoutChanged();
    if (auto handler = OnEdited) handler(this, node, column);
  }
  FEditor = nullptr;
  FEditNode = nullptr;
  FEditColumn = nullptr;
  if (hadFocus && CanFocus()) SetFocus();
  editor->Hide();
  // The editor may be inside its own key handler: it goes when control is back in the loop.
  ReleaseLater(editor);
  FHiding = false;
  Invalidate();
}

void TcxTreeList::EditorKeyDown(TcxCustomEdit*, uint16_t& key, TShiftState shift) {
  switch (key) {
    case VK_RETURN:
      key = 0;
      HideEditor(true);
      return;
    case VK_ESCAPE:
      key = 0;
      HideEditor(false);
      return;
    case VK_UP:
    case VK_DOWN:
    case VK_TAB: {
      if (!FFocusedNode) return;
      const int step = key == VK_UP ? -1 : 1;
      const uint16_t k = key;
      key = 0;
      HideEditor(true);
      if (k == VK_TAB) MoveColumn(shift.Contains(ssShift) ? -1 : 1);
      else MoveFocus(FFocusedNode->VisibleIndex() + step);
      return;
    }
    default: return;
  }
}

void TcxTreeList::EditorExit() {
  // The focus went elsewhere (not back to the tree list by HideEditor): the value is kept.
  HideEditor(true);
}

void TcxTreeList::MoveFocus(int index) {
  EnsureRows();
  if (FRows.empty()) return;
  index = std::clamp(index, 0, int(FRows.size()) - 1);
  SetFocusedNode(FRows[size_t(index)]);
  MakeVisible(index);
  Invalidate();
}

void TcxTreeList::MoveColumn(int step) {
  const auto shown = ShownColumns();
  if (shown.empty()) return;
  int at = -1;
  for (size_t i = 0; i < shown.size(); ++i)
    if (shown[i].first == FFocusedColumn) at = int(i);
  for (int i = at + step; i >= 0 && i < int(shown.size()); i += step)
    if (shown[size_t(i)].first->Options()->Focusing) {
      SetFocusedColumn(shown[size_t(i)].first);
      return;
    }
}

void TcxTreeList::Dispatch(TMessage& m) {
  if (m.Msg == WM_GETDLGCODE) {
    m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
    return;
  }
  if (m.Msg == CM_WANTSPECIALKEY && uint16_t(m.WParam) == VK_RETURN) {
    // Enter opens the focused cell's editor; Escape still reaches the form.
    m.Result = 1;
    return;
  }
  TCustomControl::Dispatch(m);
}

void TcxTreeList::KeyDown(uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  EnsureRows();
  const int current = FFocusedNode ? FFocusedNode->VisibleIndex() : -1;
  const int page = RowsOnPage();
  switch (key) {
    case VK_UP: MoveFocus(current <= 0 ? 0 : current - 1); break;
    case VK_DOWN: MoveFocus(current + 1); break;
    case VK_HOME: MoveFocus(0); break;
    case VK_END: MoveFocus(int(FRows.size()) - 1); break;
    case VK_PRIOR:
      ScrollPageUp();
      MoveFocus(std::max(current - page, 0));
      break;
    case VK_NEXT:
      ScrollPageDown();
      MoveFocus(std::max(current, 0) + page);
      break;
    case VK_LEFT: MoveColumn(-1); break;
    case VK_RIGHT: MoveColumn(1); break;
    case VK_RETURN:
    case VK_F2:
      if (!ToggleFocusedCheckBox()) ShowEditor();
      break;
    case VK_SPACE: ToggleFocusedCheckBox(); break;
    default: return;
  }
  key = 0;
}

void TcxTreeList::KeyPress(char16_t& key) {
  TCustomControl::KeyPress(key);
  if (key < 32 || key == u' ') return;
  // A character typed on a cell starts editing with that character.
  if (ShowEditor() && FEditor) {
    FEditor->SetText(String(1, key));
    FEditor->SetSelStart(1);
    FEditor->SetModified(true);
  }
  key = 0;
}

void TcxTreeList::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    TcxTreeListNode* node = nullptr;
    TcxTreeListColumn* column = nullptr;
    HitTest({x, y}, node, column);
    const bool wasFocused = Focused();
    if (!Focused() && CanFocus()) SetFocus();
    if (node) {
      // The box in front of a parent opens or closes it.
      const auto shown = ShownColumns();
      const int boxLeft = node->Level() * Indent();
      if (node->Count() > 0 && !shown.empty() && column == shown.front().first && x >= boxLeft &&
          x < boxLeft + Indent()) {
        node->SetExpanded(!node->Expanded());
      } else {
        const bool sameCell = wasFocused && node == FFocusedNode && column == FFocusedColumn;
        SetFocusedNode(node);
        if (column && column->Options()->Focusing) SetFocusedColumn(column);
        if (sameCell && !ToggleFocusedCheckBox()) ShowEditor();
        else if (!sameCell && column == FFocusedColumn && dynamic_cast<TcxCustomCheckBoxProperties*>(
                                                              column->GetEditProperties(node)))
          ToggleFocusedCheckBox();
      }
    }
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TcxTreeList::DblClick() {
  ShowEditor();
  TCustomControl::DblClick();
}

bool TcxTreeList::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  if (TCustomControl::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
  SetTopIndex(FTopIndex - wheelDelta / WHEEL_DELTA * 3);
  return true;
}

void TcxTreeList::DoEnter() {
  Invalidate();
  TCustomControl::DoEnter();
}

void TcxTreeList::DoExit() {
  Invalidate();
  TCustomControl::DoExit();
}

}  // namespace kv
