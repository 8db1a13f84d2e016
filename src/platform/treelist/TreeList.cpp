// The tree list's nodes, columns, shown rows, geometry and scrolling. Painting is in
// TreeListPaint.cpp, the keys, the mouse and editing in TreeListEdit.cpp.
#include "platform/treelist/TreeList.h"

#include "platform/backend/Backend.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/controls/FontProps.h"
#include "platform/treelist/Editors.h"

#include <algorithm>

namespace kv {

// Registers the options' streamed properties. Both defaults are true, matching the members'
// initial values, so an unchanged option is not written.
KV_REGISTER(TcxTreeListColumnOptions) {
  P.Boolean(u"Editing", &TcxTreeListColumnOptions::Editing).Default(true);
  P.Boolean(u"Focusing", &TcxTreeListColumnOptions::Focusing).Default(true);
}

// The Width default of 100 matches FWidth's initial value. Caption, Width and Visible are set
// through their setters, so reading a resource also repaints or re-lays out the tree list.
KV_REGISTER(TcxTreeListColumn) {
  P.String(u"Caption", &TcxTreeListColumn::Caption, &TcxTreeListColumn::SetCaption).Default(u"");
  P.Integer(u"Width", &TcxTreeListColumn::Width, &TcxTreeListColumn::SetWidth).Default(100);
  P.Boolean(u"Visible", &TcxTreeListColumn::Visible, &TcxTreeListColumn::SetVisible).Default(true);
  P.Object(u"Options", &TcxTreeListColumn::Options);
  P.Component(u"RepositoryItem", &TcxTreeListColumn::RepositoryItem, &TcxTreeListColumn::SetRepositoryItem);
  P.Event(u"OnGetEditProperties", &TcxTreeListColumn::OnGetEditProperties);
}

KV_REGISTER(TcxTreeList) {
  // What the constructor sets differently from its base.
  P.Boolean(u"ParentColor", &TcxTreeList::ParentColor, &TcxTreeList::SetParentColor).Default(false);
  // Color is stored only while ParentColor is false; otherwise the parent's color applies and
  // writing it would be redundant.
  P.Integer(u"Color", &TcxTreeList::Color, &TcxTreeList::SetColor)
      .Default(clWindow)
      .Idents(ColorIdents())
      .Stored([](const TcxTreeList& e) { return !e.ParentColor(); });
  P.Boolean(u"TabStop", &TcxTreeList::TabStop, &TcxTreeList::SetTabStop).Default(true);
  P.Boolean(u"CellAutoHeight", &TcxTreeList::CellAutoHeight, &TcxTreeList::SetCellAutoHeight).Default(false);
  P.Boolean(u"ShowBooleansAsImages", &TcxTreeList::ShowBooleansAsImages, &TcxTreeList::SetShowBooleansAsImages)
      .Default(false);
  P.Boolean(u"ShowHeaders", &TcxTreeList::ShowHeaders, &TcxTreeList::SetShowHeaders).Default(true);
  P.Integer(u"DefaultRowHeight", &TcxTreeList::DefaultRowHeight, &TcxTreeList::SetDefaultRowHeight).Default(18);
  P.Event(u"OnFocusedNodeChanged", &TcxTreeList::OnFocusedNodeChanged);
}

KV_UNIT_CLASSES(KeepTreeListClasses, TcxTreeListColumnOptions, TcxTreeListColumn, TcxTreeList)

// ---- Nodes ---------------------------------------------------------------------------------------

TcxTreeListNode* TcxTreeListNode::AddChild() {
  // The new node is created with this node as its parent, so a top-level node's parent is the
  // root. StructureChanged only marks the shown rows for a rebuild.
  FChildren.push_back(std::make_unique<TcxTreeListNode>(FTreeList, this));
  if (FTreeList) FTreeList->StructureChanged();
  return FChildren.back().get();
}

void TcxTreeListNode::DeleteChildren() {
  if (FChildren.empty()) return;
  // Each direct child is reported before anything is freed. NodeRemoving walks up from the edit
  // and focus nodes, so one call per child also covers that child's whole subtree.
  if (FTreeList)
    for (auto& child : FChildren) FTreeList->NodeRemoving(child.get());
  // The unique_ptrs free the whole subtree recursively.
  FChildren.clear();
  if (FTreeList) FTreeList->StructureChanged();
}

int TcxTreeListNode::Level() const {
  // The count starts at -1 because the loop also counts the root. A child of a top-level node
  // passes its parent and the root, giving 1. The root itself gives -1, which is clamped to 0.
  int level = -1;
  for (const TcxTreeListNode* n = FParent; n; n = n->FParent) ++level;
  return std::max(level, 0);
}

void TcxTreeListNode::SetExpanded(bool value) {
  if (FExpanded == value) return;
  FExpanded = value;
  // Expanding or collapsing a leaf changes no shown row, so a rebuild is requested only when there
  // are children.
  if (FTreeList && !FChildren.empty()) FTreeList->StructureChanged();
}

void TcxTreeListNode::SetData(TObject* value) {
  FData = value;
  // This bumps the layout stamp, which invalidates every node's measured height, not just this
  // one's.
  if (FTreeList) FTreeList->LayoutChanged();
}

const TcxEditValue& TcxTreeListNode::Values(int column) const {
  // Out-of-range columns get a shared empty value, including the -1 that ItemIndex returns for a
  // detached column. It is static because the result is returned by reference.
  static const TcxEditValue none;
  return column >= 0 && column < int(FValues.size()) ? FValues[size_t(column)] : none;
}

void TcxTreeListNode::SetValues(int column, const TcxEditValue& value) {
  if (column < 0) return;
  // Growing the vector leaves any skipped columns holding default values.
  if (column >= int(FValues.size())) FValues.resize(size_t(column) + 1);
  FValues[size_t(column)] = value;
  // Stamp 0 never equals the tree list's stamp (LayoutChanged skips 0), so only this row is
  // measured again.
  FHeightStamp = 0;
  if (FTreeList) FTreeList->Invalidate();
}

int TcxTreeListNode::VisibleIndex() const {
  if (!FTreeList) return -1;
  // This rebuilds the shown rows if they are dirty, so the stored index is current before it is
  // returned.
  FTreeList->EnsureRows();
  return FVisibleIndex;
}

// ---- Columns -------------------------------------------------------------------------------------

void TcxTreeListColumnOptions::Assign(const TPersistent* source) {
  const auto* from = dynamic_cast<const TcxTreeListColumnOptions*>(source);
  // For a source of another type, the base class's Assign decides.
  if (!from) return TPersistent::Assign(source);
  Editing = from->Editing;
  Focusing = from->Focusing;
}

TcxTreeListColumn::TcxTreeListColumn(TComponent* owner)
    : TComponent(owner), FOptions(std::make_unique<TcxTreeListColumnOptions>()) {}

TcxTreeListColumn::~TcxTreeListColumn() = default;

// The tree list is the parent component, not the owner; CreateColumn usually gives the column the
// tree list's owner.
TcxTreeList* TcxTreeListColumn::TreeList() const { return dynamic_cast<TcxTreeList*>(GetParentComponent()); }

int TcxTreeListColumn::ItemIndex() const {
  TcxTreeList* list = TreeList();
  if (!list) return -1;
  // A linear search. It runs for every text, value and edit of a cell.
  for (int i = 0; i < list->ColumnCount(); ++i)
    if (list->Columns(i) == this) return i;
  return -1;
}

void TcxTreeListColumn::SetParentComponent(TComponent* parent) {
  // The old list is read before the base call replaces the parent. Removal is reported before
  // addition, and nothing is reported when the list stays the same.
  TcxTreeList* old = TreeList();
  TComponent::SetParentComponent(parent);
  TcxTreeList* now = TreeList();
  if (old == now) return;
  if (old) old->ColumnRemoved(this);
  if (now) now->ColumnAdded(this);
}

void TcxTreeListColumn::BeforeDestruction() {
  // The tree list forgets the column while it is still a column.
  SetParentComponent(nullptr);
  TComponent::BeforeDestruction();
}

void TcxTreeListColumn::Changed() {
  if (TcxTreeList* list = TreeList()) list->LayoutChanged();
}

void TcxTreeListColumn::SetCaption(const String& value) {
  FCaption = value;
  if (TcxTreeList* list = TreeList()) list->Invalidate();
}

void TcxTreeListColumn::SetWidth(int value) {
  // Negative widths become 0; for example, -5 is stored as 0.
  value = std::max(value, 0);
  if (FWidth == value) return;
  FWidth = value;
  Changed();
}

void TcxTreeListColumn::SetVisible(bool value) {
  if (FVisible == value) return;
  FVisible = value;
  Changed();
}

void TcxTreeListColumn::SetRepositoryItem(TcxEditRepositoryItem* value) {
  // Changed runs even when the item is unchanged, so the measured heights are dropped anyway.
  FRepositoryItem.Set(value);
  Changed();
}

TcxCustomEditProperties* TcxTreeListColumn::DoGetEditProperties(TcxTreeListNode*) {
  if (TcxEditRepositoryItem* item = FRepositoryItem.Get()) return item->Properties();
  TcxTreeList* list = TreeList();
  return list ? list->DefaultProperties() : nullptr;
}

TcxCustomEditProperties* TcxTreeListColumn::GetEditProperties(TcxTreeListNode* node) {
  TcxCustomEditProperties* props = nullptr;
  // The handler receives the default choice already filled in and may replace it through the
  // reference. While a handler is set, a DoGetEditProperties override is not called.
  if (OnGetEditProperties) {
    if (TcxEditRepositoryItem* item = FRepositoryItem.Get()) props = item->Properties();
    else if (TcxTreeList* list = TreeList()) props = list->DefaultProperties();
    // A copy is called, so the handler may reassign OnGetEditProperties without destroying the
    // function that is running.
    TcxGetEditPropertiesEvent handler = OnGetEditProperties;
    handler(this, node, props);
  } else {
    props = DoGetEditProperties(node);
  }
  // Remembered for Properties(), whatever the handler chose, including null.
  FCurrentProperties = props;
  return props;
}

void TcxTreeListColumn::GetCellInfo(TcxTreeListNode* node, TcxCellInfo& cell) {
  cell.Properties = GetEditProperties(node);
  cell.Value = GetEditValue(node);
  cell.Text = GetDisplayText(node);
}

String TcxTreeListColumn::GetDisplayText(TcxTreeListNode* node) {
  return node ? node->Texts(ItemIndex()) : String();
}

TcxEditValue TcxTreeListColumn::GetEditValue(TcxTreeListNode* node) {
  return node ? node->Values(ItemIndex()) : TcxEditValue();
}

void TcxTreeListColumn::SetEditValue(TcxTreeListNode* node, const TcxEditValue& value) {
  if (node) node->SetValues(ItemIndex(), value);
}

int TcxTreeListColumn::GetCellHeight(TcxTreeListNode* node, int cellWidth, int baseHeight, TCanvas& canvas) {
  const String text = GetDisplayText(node);
  // An empty cell is measured as one line of sample text, so it keeps the height of a single text
  // row.
  if (text.empty()) return baseHeight + canvas.TextHeight(u"Ag") + 5;
  // The text is wrapped 4 pixels inside the cell, with a width of at least 1. A 3-pixel cell
  // measures against width 1. With DT_CALCRECT, DrawText only measures and returns the height.
  TRect r = Rect(0, 0, std::max(cellWidth - 4, 1), 0);
  return baseHeight + canvas.DrawText(text, r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX) + 5;
}

// ---- The tree list -------------------------------------------------------------------------------

TcxTreeList::TcxTreeList(TComponent* owner)
    : TCustomControl(owner),
      FRoot(std::make_unique<TcxTreeListNode>(this, nullptr)),
      FDefaultProperties(std::make_unique<TcxTextEditProperties>()) {
  FControlStyle = {csCaptureMouse, csDoubleClicks, csOpaque};
  SetBounds(0, 0, 250, 150);
  SetTabStop(true);
  // TabStop and Color are set here to the defaults registered for the tree list, so they are not
  // streamed unless changed.
  SetColor(clWindow);
}

TcxTreeList::~TcxTreeList() = default;

void TcxTreeList::BeforeDestruction() {
  // FClearing makes NodeRemoving, ColumnRemoved, StructureChanged and LayoutChanged skip focus
  // bookkeeping and repainting while the control is being torn down.
  FClearing = true;
  FEditor = nullptr;  // owned: it goes with the tree list's components
  FEditNode = nullptr;
  FEditColumn = nullptr;
  // This iterates over a copy, because each detach reaches ColumnRemoved, which erases the column
  // from FColumns.
  for (TcxTreeListColumn* c : std::vector<TcxTreeListColumn*>(FColumns)) c->SetParentComponent(nullptr);
  FRoot->DeleteChildren();
  TCustomControl::BeforeDestruction();
}

bool TcxTreeList::AcceptsChild(const TComponent* child) const {
  return dynamic_cast<const TcxTreeListColumn*>(child) != nullptr || TCustomControl::AcceptsChild(child);
}

void TcxTreeList::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
  // Only the columns owned by root are reported, so a column is streamed by the component that
  // owns it.
  for (TcxTreeListColumn* c : std::vector<TcxTreeListColumn*>(FColumns))
    if (c->Owner() == root) proc(c);
  TCustomControl::GetChildren(proc, root);
}

TcxTreeListColumn* TcxTreeList::CreateColumn() {
  // SetParentComponent reaches ColumnAdded, which appends the column; that call is what makes it
  // the last column.
  auto* column = new TcxTreeListColumn(Owner() ? Owner() : this);
  column->SetParentComponent(this);
  return column;
}

void TcxTreeList::ColumnAdded(TcxTreeListColumn* column) {
  FColumns.push_back(column);
  // The first column that allows focusing takes the focus when no column has it.
  if (!FFocusedColumn && column->Options()->Focusing) FFocusedColumn = column;
  LayoutChanged();
}

void TcxTreeList::ColumnRemoved(TcxTreeListColumn* column) {
  // The editor is closed without posting, because its column is leaving.
  if (FEditColumn == column) HideEditor(false);
  std::erase(FColumns, column);
  // The focus passes to the first remaining column, or to none when the list is empty.
  if (FFocusedColumn == column) FFocusedColumn = FColumns.empty() ? nullptr : FColumns.front();
  if (!FClearing) LayoutChanged();
}

void TcxTreeList::Clear() {
  HideEditor(false);
  FFocusedNode = nullptr;
  FRoot->DeleteChildren();
  FTopIndex = 0;
}

void TcxTreeList::NodeRemoving(TcxTreeListNode* node) {
  // During destruction the whole tree goes, and the pointers were already cleared in
  // BeforeDestruction.
  if (FClearing) return;
  // The editor's and the focus's node may be inside the subtree that goes.
  for (TcxTreeListNode* n = FEditNode; n; n = n->Parent())
    if (n == node) {
      HideEditor(false);
      break;
    }
  for (TcxTreeListNode* n = FFocusedNode; n; n = n->Parent())
    if (n == node) {
      FFocusedNode = nullptr;
      break;
    }
}

void TcxTreeList::StructureChanged() {
  // The flag is set even while clearing, so a later read still rebuilds the rows.
  FRowsDirty = true;
  if (FClearing) return;
  Invalidate();
}

void TcxTreeList::EnsureRows() {
  if (!FRowsDirty) return;
  FRowsDirty = false;
  FRows.clear();
  // Depth first over the expanded nodes, without recursion (trees may be deep).
  std::vector<std::pair<TcxTreeListNode*, size_t>> stack{{FRoot.get(), 0}};
  while (!stack.empty()) {
    // The binding refers into the stack. next is incremented at the child fetch, before push_back
    // can reallocate, so the reference is not used after growth.
    auto& [node, next] = stack.back();
    // A collapsed child is pushed like any other and popped here on the next pass, so none of its
    // children become rows.
    if (next >= node->FChildren.size() || (node != FRoot.get() && !node->FExpanded)) {
      stack.pop_back();
      continue;
    }
    TcxTreeListNode* child = node->FChildren[next++].get();
    child->FVisibleIndex = int(FRows.size());
    FRows.push_back(child);
    if (!child->FChildren.empty()) {
      // Hidden descendants answer -1.
      if (!child->FExpanded) {
        // Descendants of a collapsed node may hold indices from an earlier rebuild, so they are
        // all reset to -1. With root → A (expanded: A1, A2), B (collapsed: B1), the rows are A=0,
        // A1=1, A2=2, B=3, and B1 gets -1.
        std::vector<TcxTreeListNode*> hidden{child};
        while (!hidden.empty()) {
          TcxTreeListNode* h = hidden.back();
          hidden.pop_back();
          for (auto& c : h->FChildren) {
            c->FVisibleIndex = -1;
            hidden.push_back(c.get());
          }
        }
      }
      stack.push_back({child, 0});
    }
  }
  // TopIndex is pulled back inside the new row count; with no rows it becomes 0.
  FTopIndex = std::clamp(FTopIndex, 0, std::max(int(FRows.size()) - 1, 0));
}

int TcxTreeList::VisibleCount() {
  EnsureRows();
  return int(FRows.size());
}

TcxTreeListNode* TcxTreeList::VisibleNode(int index) {
  EnsureRows();
  return index >= 0 && index < int(FRows.size()) ? FRows[size_t(index)] : nullptr;
}

void TcxTreeList::SetFocusedNode(TcxTreeListNode* node) {
  if (node == FFocusedNode) return;
  // A pending edit is posted to the old cell before the focus moves.
  HideEditor(true);
  FFocusedNode = node;
  if (node) {
    // Parents open so that the node can be seen.
    for (TcxTreeListNode* p = node->Parent(); p && p != FRoot.get(); p = p->Parent()) p->SetExpanded(true);
    MakeVisible(node->VisibleIndex());
  }
  Invalidate();
  // The event fires also when the focus is cleared to nullptr.
  FireEvent(OnFocusedNodeChanged, this);
}

void TcxTreeList::SetFocusedColumn(TcxTreeListColumn* column) {
  if (column == FFocusedColumn) return;
  HideEditor(true);
  FFocusedColumn = column;
  Invalidate();
}

void TcxTreeList::SetCellAutoHeight(bool value) {
  if (FCellAutoHeight == value) return;
  FCellAutoHeight = value;
  LayoutChanged();
}

void TcxTreeList::SetShowBooleansAsImages(bool value) {
  if (FShowBooleansAsImages == value) return;
  FShowBooleansAsImages = value;
  LayoutChanged();
}

void TcxTreeList::SetShowHeaders(bool value) {
  if (FShowHeaders == value) return;
  FShowHeaders = value;
  // HeaderHeight is computed when it is needed, so a repaint is enough.
  Invalidate();
}

void TcxTreeList::SetDefaultRowHeight(int value) {
  // Zero and negative heights are ignored.
  if (value <= 0 || value == FDefaultRowHeight) return;
  FDefaultRowHeight = value;
  LayoutChanged();
}

void TcxTreeList::LayoutChanged() {
  // Zero is skipped on wraparound, so a height stamped 0 never looks current.
  if (++FLayoutStamp == 0) FLayoutStamp = 1;
  if (FClearing) return;
  Invalidate();
}

void TcxTreeList::Resize() {
  LayoutChanged();
  TCustomControl::Resize();
}

void TcxTreeList::FontChanged() {
  LayoutChanged();
  TCustomControl::FontChanged();
}

// ---- Geometry ------------------------------------------------------------------------------------

std::vector<std::pair<TcxTreeListColumn*, int>> TcxTreeList::ShownColumns() const {
  // Hidden columns take no space. With widths 100, 50 (hidden) and 80, the left edges are 0 and
  // 100.
  std::vector<std::pair<TcxTreeListColumn*, int>> shown;
  int x = 0;
  for (TcxTreeListColumn* c : FColumns)
    if (c->Visible()) {
      shown.push_back({c, x});
      x += c->Width();
    }
  return shown;
}

int TcxTreeList::RowHeight(TcxTreeListNode* node) {
  // Without CellAutoHeight every row, and the header, uses DefaultRowHeight.
  if (!FCellAutoHeight || !node) return FDefaultRowHeight;
  // A height measured under the current stamp is reused; a miss counts in MeasureCount.
  if (node->FHeightStamp == FLayoutStamp) return node->FHeight;
  ++FMeasureCount;
  TCanvas measure(&CurrentBackend().MeasureDevice());
  measure.SetFont(Font());
  int height = 0;
  const auto shown = ShownColumns();
  for (size_t i = 0; i < shown.size(); ++i) {
    int width = shown[i].first->Width();
    // The first column loses the tree indent. A level-2 node in a 100-pixel column measures
    // against 100 - 2×16 = 68.
    if (i == 0) width -= node->Level() * Indent();
    height = std::max(height, shown[i].first->GetCellHeight(node, std::max(width, 0), BaseCellHeight(), measure));
  }
  // At least 1 pixel, so that a row never has zero height.
  node->FHeight = std::max(height, 1);
  node->FHeightStamp = FLayoutStamp;
  return node->FHeight;
}

int TcxTreeList::RowsOnPage() {
  EnsureRows();
  const int area = ClientHeight() - HeaderHeight();
  int y = 0, n = 0;
  // Rows are counted only while they fit whole. With an area of 100 and 18-pixel rows, five rows
  // reach 90 and the sixth would reach 108, so the count is 5. A first row taller than the area
  // still counts as 1.
  for (int i = FTopIndex; i < int(FRows.size()); ++i) {
    y += RowHeight(FRows[size_t(i)]);
    if (y > area) break;
    ++n;
  }
  return std::max(n, 1);
}

void TcxTreeList::SetTopIndex(int value) {
  EnsureRows();
  // The editor is posted only on a real scroll.
  value = std::clamp(value, 0, std::max(int(FRows.size()) - 1, 0));
  if (value == FTopIndex) return;
  HideEditor(true);
  FTopIndex = value;
  Invalidate();
}

// The row cut off at the bottom becomes the new top; SetTopIndex clamps at the last row.
void TcxTreeList::ScrollPageDown() { SetTopIndex(FTopIndex + RowsOnPage()); }

void TcxTreeList::ScrollPageUp() {
  EnsureRows();
  const int area = ClientHeight() - HeaderHeight();
  int y = 0, top = FTopIndex;
  // This walks upward, adding the rows above while their total fits in the area.
  while (top > 0) {
    y += RowHeight(FRows[size_t(top - 1)]);
    if (y > area) break;
    --top;
  }
  // When even one row above does not fit, it still steps back one row, so a paging key always
  // moves. At the top, the clamp keeps 0.
  SetTopIndex(top == FTopIndex ? FTopIndex - 1 : top);
}

void TcxTreeList::MakeVisible(int index) {
  EnsureRows();
  if (index < 0 || index >= int(FRows.size())) return;
  // Scrolling up sets FTopIndex directly, without posting the editor or repainting; the callers
  // repaint.
  if (index < FTopIndex) {
    FTopIndex = index;
    return;
  }
  // Up from the row, as many rows as fit above it.
  const int area = ClientHeight() - HeaderHeight();
  // A row already whole on the page leaves the scroll position unchanged.
  if (index < FTopIndex + RowsOnPage()) return;
  int y = RowHeight(FRows[size_t(index)]), top = index;
  // Otherwise the row is bottom-aligned: rows above are added while the total height stays within
  // the area.
  while (top > 0 && y + RowHeight(FRows[size_t(top - 1)]) <= area) {
    --top;
    y += RowHeight(FRows[size_t(top)]);
  }
  FTopIndex = top;
}

TRect TcxTreeList::CellRect(TcxTreeListNode* node, TcxTreeListColumn* column) {
  if (!node || !column) return {};
  const int index = node->VisibleIndex();
  // A hidden node answers -1, which is below any TopIndex, so it also gets an empty rectangle.
  if (index < FTopIndex) return {};
  int y = HeaderHeight();
  for (int i = FTopIndex; i < index; ++i) {
    y += RowHeight(FRows[size_t(i)]);
    // The search stops once a row would start below the client area.
    if (y >= ClientHeight()) return {};
  }
  for (const auto& [c, x] : ShownColumns())
    if (c == column) return Rect(x, y, x + c->Width(), y + RowHeight(node));
  return {};
}

void TcxTreeList::HitTest(TPoint p, TcxTreeListNode*& node, TcxTreeListColumn*& column) {
  node = nullptr;
  column = nullptr;
  EnsureRows();
  // The column is found from X alone, so a point in the header reports a column with a null node.
  for (const auto& [c, x] : ShownColumns())
    if (p.X >= x && p.X < x + c->Width()) column = c;
  if (p.Y < HeaderHeight()) return;
  int y = HeaderHeight();
  // Rows starting below the client bottom are not tested.
  for (int i = FTopIndex; i < int(FRows.size()) && y < ClientHeight(); ++i) {
    const int h = RowHeight(FRows[size_t(i)]);
    if (p.Y >= y && p.Y < y + h) {
      node = FRows[size_t(i)];
      return;
    }
    y += h;
  }
}

// The client area is 2 pixels inside the window on each side.
void TcxTreeList::NCCalcSize(TRect& r) { r = InflateRect(r, -2, -2); }

}  // namespace kv
