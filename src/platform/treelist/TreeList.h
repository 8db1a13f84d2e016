// The tree list: rows (nodes) in a tree, each carrying a data item of the program's and a value
// per column, shown in columns under a header. One node and one column have the focus; the keys
// and the mouse move it, scroll and edit. Cells are edited in place by the editor their column's
// properties name (text, button or spin edit), check boxes are toggled in the cell, and Boolean
// values may be drawn as images instead.
//
// Rows are kept as a flat list of the shown nodes (rebuilt only when nodes are added, removed,
// expanded or collapsed); scrolling moves TopIndex over it, and a paint measures and draws only
// the rows that fit, so its cost does not grow with the number of rows. With CellAutoHeight each
// shown row is measured once (again after a change of values, widths, fonts or options).
//
// Columns are components nested in the tree list (in a resource, objects inside it); they ask
// the program, through virtual calls a framework column overrides, for each cell's text, value,
// properties and height.
#pragma once

#include "platform/classes/Component.h"
#include "platform/controls/CustomControl.h"
#include "platform/treelist/EditProperties.h"
#include "platform/treelist/EditRepository.h"

#include <functional>
#include <memory>
#include <vector>

namespace kv {

class TBitmap;
class TcxTreeList;
class TcxTreeListColumn;
class TcxCustomEdit;

// One row: a data item (not owned), a value per column, and child rows (owned).
class TcxTreeListNode {
 public:
  TcxTreeListNode(TcxTreeList* treeList, TcxTreeListNode* parent) : FTreeList(treeList), FParent(parent) {}
  TcxTreeListNode(const TcxTreeListNode&) = delete;
  TcxTreeListNode& operator=(const TcxTreeListNode&) = delete;

  TcxTreeList* TreeList() const { return FTreeList; }
  // nullptr for a top-level node.
  TcxTreeListNode* Parent() const { return FParent; }
  int Count() const { return static_cast<int>(FChildren.size()); }
  TcxTreeListNode* Items(int index) const { return FChildren.at(size_t(index)).get(); }
  TcxTreeListNode* AddChild();
  // Frees the child rows.
  void DeleteChildren();
  // 0 for a top-level node.
  int Level() const;
  bool Expanded() const { return FExpanded; }
  void SetExpanded(bool value);

  // The program's item for the row (not owned).
  TObject* Data() const { return FData; }
  void SetData(TObject* value);
  const TcxEditValue& Values(int column) const;
  void SetValues(int column, const TcxEditValue& value);
  String Texts(int column) const { return EditValueToText(Values(column)); }
  void SetTexts(int column, const String& text) { SetValues(column, text); }

  // Position in the list of shown rows; -1 when a collapsed parent hides it.
  int VisibleIndex() const;

 private:
  friend class TcxTreeList;
  TcxTreeList* FTreeList;
  TcxTreeListNode* FParent;
  std::vector<std::unique_ptr<TcxTreeListNode>> FChildren;
  std::vector<TcxEditValue> FValues;
  TObject* FData = nullptr;
  bool FExpanded = true;
  int FVisibleIndex = -1;
  int FHeight = 0;          // measured height, valid while FHeightStamp is the tree list's stamp
  uint32_t FHeightStamp = 0;
};

// What a cell shows: its properties, value, text and glyph, asked for once per cell and paint.
struct TcxCellInfo {
  TcxCustomEditProperties* Properties = nullptr;
  TcxEditValue Value;
  String Text;
  TBitmap* Glyph = nullptr;
};

using TcxGetEditPropertiesEvent =
    std::function<void(TcxTreeListColumn* sender, TcxTreeListNode* node, TcxCustomEditProperties*& properties)>;

// What the user may do with a column.
class TcxTreeListColumnOptions : public TPersistent {
  KV_CLASS(TcxTreeListColumnOptions, TPersistent)
 public:
  TcxTreeListColumnOptions() = default;
  void Assign(const TPersistent* source) override;
  // The column's cells may be edited.
  bool Editing = true;
  // The column may take the focus.
  bool Focusing = true;
};

// A column of a tree list: caption, width, editor properties (its repository item's, or the tree
// list's plain text editor) and the cell queries.
class TcxTreeListColumn : public TComponent {
  KV_CLASS(TcxTreeListColumn, TComponent)
 public:
  explicit TcxTreeListColumn(TComponent* owner);
  ~TcxTreeListColumn() override;

  TcxTreeList* TreeList() const;
  // The column's place among its tree list's columns; -1 outside a tree list.
  int ItemIndex() const;

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& value);
  int Width() const { return FWidth; }
  void SetWidth(int value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool value);
  TcxTreeListColumnOptions* Options() const { return FOptions.get(); }
  TcxEditRepositoryItem* RepositoryItem() const { return FRepositoryItem.Get(); }
  void SetRepositoryItem(TcxEditRepositoryItem* value);
  // The properties the last GetEditProperties chose.
  TcxCustomEditProperties* Properties() const { return FCurrentProperties; }

  // The properties of a cell: OnGetEditProperties when set (after the default choice), else
  // DoGetEditProperties. The answer becomes the current properties.
  TcxCustomEditProperties* GetEditProperties(TcxTreeListNode* node);
  // Everything a cell shows, in one call (a framework column prepares its record once for it).
  virtual void GetCellInfo(TcxTreeListNode* node, TcxCellInfo& cell);
  // The text shown; the node's value as text here.
  virtual String GetDisplayText(TcxTreeListNode* node);
  // The value an editor starts with; the node's value here.
  virtual TcxEditValue GetEditValue(TcxTreeListNode* node);
  // Takes the value an editor posts; stored in the node here.
  virtual void SetEditValue(TcxTreeListNode* node, const TcxEditValue& value);
  // The height the cell needs with automatic row height: the base height plus the display text's
  // height wrapped within the cell width less 4, plus 5.
  virtual int GetCellHeight(TcxTreeListNode* node, int cellWidth, int baseHeight, TCanvas& canvas);

  TcxGetEditPropertiesEvent OnGetEditProperties;

  void SetParentComponent(TComponent* parent) override;

 protected:
  void BeforeDestruction() override;
  // The repository item's properties, else the tree list's text editor's.
  virtual TcxCustomEditProperties* DoGetEditProperties(TcxTreeListNode* node);
  void Changed();

 private:
  String FCaption;
  int FWidth = 100;
  bool FVisible = true;
  std::unique_ptr<TcxTreeListColumnOptions> FOptions;
  TComponentRef<TcxEditRepositoryItem> FRepositoryItem{this};
  TcxCustomEditProperties* FCurrentProperties = nullptr;
};

// The tree list control.
class TcxTreeList : public TCustomControl {
  KV_CLASS(TcxTreeList, TCustomControl)
 public:
  explicit TcxTreeList(TComponent* owner);
  ~TcxTreeList() override;

  // ---- Columns --------------------------------------------------------------------------------
  int ColumnCount() const { return static_cast<int>(FColumns.size()); }
  TcxTreeListColumn* Columns(int index) const { return FColumns.at(size_t(index)); }
  // A new column owned by the tree list's owner (the tree list itself without one), last.
  virtual TcxTreeListColumn* CreateColumn();
  // The plain text editor's properties: what a column without other properties uses.
  TcxCustomEditProperties* DefaultProperties() const { return FDefaultProperties.get(); }

  // ---- Nodes ----------------------------------------------------------------------------------
  TcxTreeListNode* Root() const { return FRoot.get(); }
  // A new top-level node, last.
  TcxTreeListNode* Add() { return FRoot->AddChild(); }
  // Frees every node (the editor goes first).
  void Clear();
  // The shown rows: nodes whose parents are all expanded.
  int VisibleCount();
  TcxTreeListNode* VisibleNode(int index);

  TcxTreeListNode* FocusedNode() const { return FFocusedNode; }
  // Posts the editor, moves the focus to node (nullptr: none) and scrolls it into view.
  void SetFocusedNode(TcxTreeListNode* node);
  TcxTreeListColumn* FocusedColumn() const { return FFocusedColumn; }
  void SetFocusedColumn(TcxTreeListColumn* column);
  TNotifyEvent OnFocusedNodeChanged;

  // ---- Scrolling ------------------------------------------------------------------------------
  // The first shown row drawn at the top.
  int TopIndex() const { return FTopIndex; }
  void SetTopIndex(int value);
  // How many rows from TopIndex fit whole in the rows' area (at least one).
  int RowsOnPage();
  // Scrolls by a page: the row cut at the bottom comes to the top (down), or the rows above come
  // in until the page is full (up).
  void ScrollPageDown();
  void ScrollPageUp();

  // ---- Looks ----------------------------------------------------------------------------------
  // Rows as high as their highest cell (GetCellHeight of each column).
  bool CellAutoHeight() const { return FCellAutoHeight; }
  void SetCellAutoHeight(bool value);
  // Boolean values of cells without check-box properties are drawn as a mark, not as text.
  bool ShowBooleansAsImages() const { return FShowBooleansAsImages; }
  void SetShowBooleansAsImages(bool value);
  bool ShowHeaders() const { return FShowHeaders; }
  void SetShowHeaders(bool value);
  int DefaultRowHeight() const { return FDefaultRowHeight; }
  void SetDefaultRowHeight(int value);
  // Added to a measured cell's text height (the cell's inner padding).
  int BaseCellHeight() const { return 0; }
  // Pixels a level of the tree indents the first column.
  int Indent() const { return 16; }

  // ---- Geometry -------------------------------------------------------------------------------
  int HeaderHeight() const { return FShowHeaders ? FDefaultRowHeight : 0; }
  // The height of a row: DefaultRowHeight, or measured with CellAutoHeight.
  int RowHeight(TcxTreeListNode* node);
  // The cell's rectangle in client coordinates; empty when the row is not on the page.
  TRect CellRect(TcxTreeListNode* node, TcxTreeListColumn* column);
  // The row and column at a client point (nullptr where there is none).
  void HitTest(TPoint p, TcxTreeListNode*& node, TcxTreeListColumn*& column);
  // Rows measured and rows painted so far (what scrolling costs).
  int MeasureCount() const { return FMeasureCount; }
  int PaintedRowCount() const { return FPaintedRows; }
  // Forgets measured heights (values, widths or fonts changed) and repaints.
  void LayoutChanged();

  // ---- Editing --------------------------------------------------------------------------------
  bool Editing() const { return FEditor != nullptr; }
  TcxCustomEdit* InplaceEditor() const { return FEditor; }
  // Opens the editor of the focused cell when its column and properties allow editing; a check
  // box cell is toggled instead. Answers whether an editor opened.
  bool ShowEditor();
  // Closes the editor, posting its value to the column first when post.
  void HideEditor(bool post);
  // Toggles the focused check-box cell; false when it is not one or may not be edited.
  bool ToggleFocusedCheckBox();
  // Whether the user may edit the cell (the column's options and the properties' read-only).
  bool CanEditCell(TcxTreeListNode* node, TcxTreeListColumn* column);
  // A value was posted to a cell.
  std::function<void(TcxTreeList* sender, TcxTreeListNode* node, TcxTreeListColumn* column)> OnEdited;

  bool AcceptsChild(const TComponent* child) const override;
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;

 protected:
  friend class TcxTreeListColumn;
  friend class TcxTreeListNode;
  void ColumnAdded(TcxTreeListColumn* column);
  void ColumnRemoved(TcxTreeListColumn* column);
  void NodeRemoving(TcxTreeListNode* node);
  void StructureChanged();

  void BeforeDestruction() override;
  void Paint() override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void KeyPress(char16_t& key) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void DblClick() override;
  bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;
  void Dispatch(TMessage& message) override;
  void NCCalcSize(TRect& clientInWindow) override;
  void NCPaint(TCanvas& canvas) override;
  void Resize() override;
  void FontChanged() override;
  void DoEnter() override;
  void DoExit() override;

  // Draws one cell (background done); state bits: focused cell, selected row.
  virtual void DrawCell(TCanvas& canvas, TcxTreeListNode* node, TcxTreeListColumn* column, const TRect& rect,
                        bool selected, bool focusedCell);
  // The columns shown, in order, with their left edges (the first column starts at 0).
  std::vector<std::pair<TcxTreeListColumn*, int>> ShownColumns() const;
  void MakeVisible(int rowIndex);
  // Moves the focused cell by the keys (rows and columns), posting the editor first.
  void MoveFocus(int rowIndex);
  void MoveColumn(int step);

 private:
  void EnsureRows();
  void EditorKeyDown(TcxCustomEdit* editor, uint16_t& key, TShiftState shift);
  void EditorExit();

  std::unique_ptr<TcxTreeListNode> FRoot;
  std::vector<TcxTreeListColumn*> FColumns;
  std::vector<TcxTreeListNode*> FRows;  // the shown rows, in order
  std::unique_ptr<TcxTextEditProperties> FDefaultProperties;
  TcxTreeListNode* FFocusedNode = nullptr;
  TcxTreeListColumn* FFocusedColumn = nullptr;
  TcxCustomEdit* FEditor = nullptr;  // owned by the tree list; released when editing ends
  TcxTreeListNode* FEditNode = nullptr;
  TcxTreeListColumn* FEditColumn = nullptr;
  String FEditStartText;
  int FTopIndex = 0;
  int FDefaultRowHeight = 18;
  int FMeasureCount = 0;
  int FPaintedRows = 0;
  uint32_t FLayoutStamp = 1;
  bool FRowsDirty = false;
  bool FCellAutoHeight = false;
  bool FShowBooleansAsImages = false;
  bool FShowHeaders = true;
  bool FHiding = false;
  bool FClearing = false;
};

}  // namespace kv
