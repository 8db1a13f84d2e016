// Tree-list columns over a record: one record serves every row, linked to the row's object while
// the column reads or writes it; the field decides the cell's editor (check box, button edit with
// the field's button, spin edit with the field's limits) and, with automatic row height, the
// row's height.
#include "controls/KVcxTreeList.h"
#include "data/KVDB.h"
#include "lookups/LookUp.h"
#include "platform/app/VirtualKeys.h"
#include "platform/backend/Backend.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/controls/DataModule.h"
#include "platform/controls/Form.h"
#include "platform/device/CairoDevice.h"
#include "support/PictureCompare.h"
#include "platform/resources/ResourceCheck.h"
#include "text/markup/MarkupDraw.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace kv {
namespace {

// A row of the program's: the values the record's fields show while linked to it.
struct TRow : TLinesItem {
  // The values the record's fields show while the record is linked to this row.
  String Name;
  bool Active = false;
  int32_t Count = 0;
  String Colour;
};

// A data module holds one record with three fields. Count is limited to 1..10, steps by 2, and
// uses a spin button. The tree list is bound to that record, gets one column per field, and has
// three rows: RowA..RowC, Active only on RowB, Count 1..3.
class KVcxTreeListTest : public ::testing::Test {
 protected:
  KVcxTreeListTest() {
    Module.SetName(u"Rows");
    Record = new TKVDBRecord(&Module);
    Record->SetName(u"Row");
    Name = AddField<TDataStringField>(u"Name");
    Active = AddField<TDataBooleanField>(u"Active");
    Count = AddField<TKVIntegerField0>(u"Count");
    Count->SetMinValue(1);
    Count->SetMaxValue(10);
    Count->SetIncrement(2);
    Count->SetBtnStyle(btnsSpin);
    // The application fills the fields from the linked row and writes changes back to it.
    Record->OnFLinkObject = [this](TCustomKVDBRecord* r) {
      // Every link is logged, so tests can check the order in which the columns link rows.
      Linked.push_back(r->GetLinkObject());
      if (auto* row = dynamic_cast<TRow*>(r->GetLinkObject())) {
        // Loading stays true while the fields are filled from the row. The fields' OnChange then
        // skips writing half-loaded values back into the row.
        Loading = true;
        Name->SetText(row->Name);
        Active->SetAsBoolean(row->Active);
        Count->SetAsInteger(row->Count);
        // Colour exists only in the test that creates it.
        if (Colour) Colour->SetText(row->Colour);
        Loading = false;
      }
    };
    // Copies every field back into the linked row after any field changes. It does nothing while
    // loading or when no TRow is linked.
    auto writeBack = [this](TCustomKVField*) {
      auto* row = dynamic_cast<TRow*>(Record->GetLinkObject());
      if (Loading || !row) return;
      row->Name = Name->GetText();
      row->Active = Active->GetAsBoolean();
      row->Count = Count->GetAsInteger();
      if (Colour) row->Colour = Colour->GetText();
    };
    // Kept so the look-up test can hook its own Colour field to the same write-back.
    WriteBack = writeBack;
    // One chained assignment gives all three fields the same handler.
    Name->OnChange = Active->OnChange = Count->OnChange = writeBack;

    Form->SetBounds(100, 100, 420, 260);
    Form->Show();
    List = new TKVDBcxTreeList(Form.get());
    List->SetParent(Form.get());
    List->SetBounds(10, 10, 400, 200);
    List->SetKVDBRecord(Record);
    List->CreateFieldColumns();
    for (int i = 0; i < 3; ++i) {
      auto row = std::make_unique<TRow>();
      row->Name = u"Row" + String(1, char16_t(u'A' + i));
      row->Active = i == 1;
      row->Count = i + 1;
      // AddRow gets a raw pointer. The Rows vector owns each row for the fixture's lifetime.
      List->AddRow(row.get());
      Rows.push_back(std::move(row));
    }
  }
  template <class T>
  T* AddField(const String& name) {
    // Fields are owned by the module and join the record through SetParentRecord.
    auto* field = new T(&Module);
    field->SetName(name);
    field->SetParentRecord(Record);
    return field;
  }
  TKVcxTreeListColumn* Column(int index) { return static_cast<TKVcxTreeListColumn*>(List->Columns(index)); }
  TcxTreeListNode* Node(int index) { return List->VisibleNode(index); }
  // The list is focused first, then the node and column, so ShowEditor and key presses reach that
  // cell.
  void FocusCell(int row, int column) {
    List->SetFocus();
    List->SetFocusedNode(Node(row));
    List->SetFocusedColumn(Column(column));
  }

  THeadlessDriver UI;
  TDataModule Module{nullptr};
  TKVDBRecord* Record = nullptr;
  TDataStringField* Name = nullptr;
  TDataBooleanField* Active = nullptr;
  TKVIntegerField0* Count = nullptr;
  // Stays null unless the look-up test creates it. The link handler and the write-back both check
  // for that.
  TDataLookUpField* Colour = nullptr;  // made by the test that needs it
  TKVFieldNotifyEvent WriteBack;
  std::vector<std::unique_ptr<TRow>> Rows;
  std::vector<TPersistent*> Linked;
  bool Loading = false;
  // Form is the last member, so it is destroyed first, together with the list it owns. That
  // happens before Rows and Module go.
  std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
  TKVDBcxTreeList* List = nullptr;
};

TEST_F(KVcxTreeListTest, EachRowShowsItsOwnObjectAndTheRecordsLinkComesBackAfterwards) {
  ASSERT_EQ(List->ColumnCount(), 3);
  TRow before;
  // A silent link sets the record's object. The log is cleared just after, so only the column
  // reads below count.
  Record->SetLinkObjectSilent(&before);
  Linked.clear();
  EXPECT_EQ(Column(0)->GetDisplayText(Node(2)), u"RowC");
  EXPECT_EQ(Column(2)->GetDisplayText(Node(0)), u"1");
  EXPECT_EQ(Column(1)->GetEditValue(Node(1)), TcxEditValue(true));
  // Each cell read links the record to its own row: rows 2, 0 and 1, in the order of the three
  // reads.
  EXPECT_EQ(Linked, (std::vector<TPersistent*>{Rows[2].get(), Rows[0].get(), Rows[1].get()}));
  // After reading, the record is linked to its earlier object again.
  EXPECT_EQ(Record->GetLinkObject(), &before);
  // Unlinked before the local row goes out of scope.
  Record->SetLinkObjectSilent(nullptr);
}

TEST_F(KVcxTreeListTest, AFieldIndexPastTheRecordsFieldsGivesThePlatformsEditorAndNoText) {
  // An index equal to the field count is one past the last field.
  Column(0)->SetFieldIndex(Record->GetFieldCount());
  EXPECT_EQ(Column(0)->GetEditProperties(Node(0)), List->DefaultProperties());
  EXPECT_EQ(Column(0)->GetDisplayText(Node(0)), u"");
  EXPECT_EQ(Column(0)->FieldFor(Node(0)), nullptr);
}

TEST_F(KVcxTreeListTest, BooleansAreNeverGrayedCheckBoxesUnlessDrawnAsImages) {
  auto* check = dynamic_cast<TKVDBcxCheckBoxProperties*>(Column(1)->GetEditProperties(Node(0)));
  ASSERT_NE(check, nullptr);
  // The check-box properties are the shared item's, bound to the Active field.
  EXPECT_EQ(check, KVcxCheckBoxItem()->Properties());
  EXPECT_EQ(check->Field(), Active);
  EXPECT_FALSE(check->AllowGrayed);
  EXPECT_FALSE(check->ReadOnly);
  EXPECT_TRUE(Column(1)->Options()->Editing);
  // Space toggles the row's value through the field; the check box has two states.
  FocusCell(0, 1);
  // Space on the focused check-box cell flips RowA's value through the field's write-back. A
  // second press flips it back.
  UI.PressKey(VK_SPACE);
  EXPECT_TRUE(Rows[0]->Active);
  UI.PressKey(VK_SPACE);
  EXPECT_FALSE(Rows[0]->Active);
  // A read-only field makes the cell's properties read-only, so Space changes nothing.
  Active->SetReadOnly(true);
  EXPECT_TRUE(Column(1)->GetEditProperties(Node(0))->ReadOnly);
  UI.PressKey(VK_SPACE);
  EXPECT_FALSE(Rows[0]->Active);
  Active->SetReadOnly(false);

  // With Booleans drawn as images, the column gets a plain edit with its button hidden and stops
  // editing. Space then changes nothing.
  List->SetShowBooleansAsImages(true);
  auto* edit = dynamic_cast<TKVDBcxEditProperties*>(Column(1)->GetEditProperties(Node(0)));
  ASSERT_NE(edit, nullptr);
  EXPECT_FALSE(edit->Buttons()->Button(0)->Visible);
  EXPECT_FALSE(Column(1)->Options()->Editing);
  UI.PressKey(VK_SPACE);
  EXPECT_FALSE(Rows[0]->Active);
}

TEST_F(KVcxTreeListTest, TheDotsButtonOpensTheFieldsPullDownAndThePickedTextLandsInTheEdit) {
  Name->SetBtnStyle(btnsDots);
  String asked;
  // Records the text the field was asked with, then answers through onSetText with "Picked".
  Name->OnPullDown = [&](TKVBoundControl*, const TSetTextEvent& onSetText, const String& text, int, int, int, int) {
    asked = text;
    onSetText(nullptr, u"Picked", u"");
  };
  UI.Recording(*Form);
  FocusCell(1, 0);
  ASSERT_TRUE(List->ShowEditor());
  auto* editor = dynamic_cast<TKVDBcxButtonEdit*>(List->InplaceEditor());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Properties()->Field(), Name);
  const TcxEditButton* button = editor->Properties()->Buttons()->Button(0);
  EXPECT_EQ(button->Kind, bkEllipsis);
  EXPECT_TRUE(button->Visible);
  // A real click on the button in the editor's frame.
  const TRect r = editor->ButtonRect(0);
  // The button's rect is in the editor's window. Subtracting the client's inset turns it into the
  // client point that Click expects.
  const TRect inset = editor->ClientInWindow();
  UI.Click(*editor, TPoint{(r.Left + r.Right) / 2 - inset.Left, (r.Top + r.Bottom) / 2 - inset.Top});
  // The pull-down saw RowB: the record was linked to the focused row 1.
  EXPECT_EQ(asked, u"RowB");
  EXPECT_EQ(editor->Text(), u"Picked");
  // Return posts the edit into RowB only.
  UI.PressKey(VK_RETURN);
  EXPECT_FALSE(List->Editing());
  EXPECT_EQ(Rows[1]->Name, u"Picked");
  EXPECT_EQ(Rows[0]->Name, u"RowA");
}

TEST_F(KVcxTreeListTest, NoButtonStyleHidesTheButtonAndArrowsShowADownButton) {
  const struct {
    TBtnStyle Style;
    bool Visible;
    TcxEditButtonKind Kind;
  } cases[] = {{btnsNo, false, bkEllipsis}, {btnsArrowUp, true, bkDown}, {btnsDots, true, bkEllipsis}};
  for (const auto& c : cases) {
    Name->SetBtnStyle(c.Style);
    auto* edit = dynamic_cast<TKVDBcxEditProperties*>(Column(0)->GetEditProperties(Node(0)));
    ASSERT_NE(edit, nullptr);
    ASSERT_GE(edit->Buttons()->Count(), 1);
    EXPECT_EQ(edit->Buttons()->Button(0)->Visible, c.Visible) << int(c.Style);
    if (c.Visible) {
      EXPECT_EQ(edit->Buttons()->Button(0)->Kind, c.Kind) << int(c.Style);
    }
  }
}

TEST_F(KVcxTreeListTest, ASpinButtonFieldGetsASpinEditorWithTheFieldsLimits) {
  auto* spin = dynamic_cast<TKVDBcxSpinEditProperties*>(Column(2)->GetEditProperties(Node(0)));
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->MinValue, 1);
  EXPECT_EQ(spin->MaxValue, 10);
  EXPECT_EQ(spin->Increment, 2);
  EXPECT_EQ(spin->ValueType, vtInt);
  // The alignment comes from the field, not from the platform's spin default.
  EXPECT_EQ(spin->Alignment, TAlignment::taLeftJustify);  // the field's
  EXPECT_EQ(KVcxButtonItem()->Properties()->Field(), Count);
  FocusCell(2, 2);
  ASSERT_TRUE(List->ShowEditor());
  ASSERT_NE(dynamic_cast<TcxSpinEdit*>(List->InplaceEditor()), nullptr);
  EXPECT_EQ(List->InplaceEditor()->Text(), u"3");
  // RowC starts at 3. Steps of 2 give 5, 7, 9, then 11 clamped to 10, and 10 again.
  for (int i = 0; i < 5; ++i) UI.PressKey(VK_UP);
  EXPECT_EQ(List->InplaceEditor()->Text(), u"10");
  UI.PressKey(VK_RETURN);
  // Return writes the clamped 10 into RowC.
  EXPECT_EQ(Rows[2]->Count, 10);
}

TEST_F(KVcxTreeListTest, AutomaticRowHeightMeasuresTheFieldsTextInTheCellWidth) {
  Rows[1]->Name = u"A long name that cannot stay on one line in a narrow column";
  Column(0)->SetWidth(90);
  List->SetCellAutoHeight(true);
  TCanvas measure(&CurrentBackend().MeasureDevice());
  measure.SetFont(List->Font());
  // The cell is 90 pixels wide, and the text is measured in 4 pixels less.
  TRect r = Rect(0, 0, 90 - 4, 0);
  // With DT_CALCRECT the call only measures, returning the wrapped text's height.
  const int text = DrawMarkupText(measure, Rows[1]->Name, r, 1.0, DT_CALCRECT | DT_WORDBREAK, TAlignment::taLeftJustify);
  // The long name wraps to more than two lines in this width.
  EXPECT_GT(text, measure.TextHeight(u"A") * 2);
  // The row's height is the base cell height plus the text's height plus 5.
  EXPECT_EQ(List->RowHeight(Node(1)), List->BaseCellHeight() + text + 5);
  EXPECT_LT(List->RowHeight(Node(0)), List->RowHeight(Node(1)));
  List->SetCellAutoHeight(false);
  // Without automatic height, every row falls back to the default height.
  EXPECT_EQ(List->RowHeight(Node(1)), List->DefaultRowHeight());
}

// The picture: a check-box column, a text column with its dots button open in the editor, a spin
// column on the right; below, the same rows as a tree with Booleans drawn as images and one row
// grown by automatic row height. KV_UPDATE_IMAGES=1 rewrites the stored picture; look at it.
TEST_F(KVcxTreeListTest, ColumnsOfSeveralKindsLookAsStored) {
  Form->SetColor(clBtnFace);
  Form->Font().SetName(u"Tahoma");
  Form->Font().SetSize(9);
  Name->SetBtnStyle(btnsDots);
  List->SetBounds(8, 8, 400, 110);
  FocusCell(1, 0);
  ASSERT_TRUE(List->ShowEditor());

  // A second list on the same record, owned by the form and deleted at the end of the test.
  auto* tree = new TKVDBcxTreeList(Form.get());
  tree->SetParent(Form.get());
  tree->SetBounds(8, 124, 400, 128);
  tree->SetKVDBRecord(Record);
  tree->CreateFieldColumns();
  tree->SetShowBooleansAsImages(true);
  tree->SetCellAutoHeight(true);
  static_cast<TKVcxTreeListColumn*>(tree->Columns(0))->SetWidth(150);
  TRow parent, wide;
  parent.Name = u"Parent";
  parent.Active = true;
  parent.Count = 7;
  wide.Name = u"A name long enough to take two lines";
  wide.Count = 2;
  // "Parent" gets RowA and RowB as children. "wide" is a second top-level row.
  TcxTreeListNode* top = tree->AddRow(&parent);
  tree->AddRow(Rows[0].get(), top);
  tree->AddRow(Rows[1].get(), top);
  tree->AddRow(&wide);

  UI.ProcessMessages();
  TCairoDevice page(Form->Width(), Form->Height(), clBtnFace);
  TCanvas canvas(&page);
  Form->PaintWindowTree(canvas, {0, 0, page.Width(), page.Height()});
  test::ExpectLooksAsStored(page, KV_TEST_DATA_DIR "/controls/treelist-columns.png");
  // The wrapped row is taller than its neighbours, and only the rows that fit were painted.
  EXPECT_GT(tree->RowHeight(tree->VisibleNode(3)), tree->RowHeight(tree->VisibleNode(2)));
  // Parent, its two children and wide: four visible rows.
  EXPECT_EQ(tree->VisibleCount(), 4);
  // Deleted while parent and wide, the locals it points to, are still alive.
  delete tree;
}

TEST_F(KVcxTreeListTest, AColourPickedInTheLookUpsPullDownIsWrittenToTheFocusedRowAtOnce) {
  auto* colours = new TLookUp(&Module);
  int32_t id = 0;
  // Item Ids run from 1 to 3.
  for (const char16_t* c : {u"Red", u"Green", u"Blue"}) colours->AddItem(c, u"", u"", ++id);
  Colour = AddField<TDataLookUpField>(u"Colour");
  Colour->SetLookUp(colours);
  // An arrow-down button style gives the editor a down button.
  Colour->SetBtnStyle(btnsArrowDown);
  Colour->OnChange = WriteBack;
  Colour->OnPullDown = [](TKVBoundControl*, const TSetTextEvent& onSetText, const String&, int, int, int, int) {
    onSetText(nullptr, u"Green", u"");
  };
  for (auto& row : Rows) row->Colour = u"Red";
  // A fourth column on field index 3, the Colour field added just above.
  auto* column = static_cast<TKVcxTreeListColumn*>(List->CreateColumn());
  column->SetFieldIndex(3);
  UI.Recording(*Form);
  List->SetFocus();
  List->SetFocusedNode(Node(2));
  List->SetFocusedColumn(column);
  ASSERT_TRUE(List->ShowEditor());
  auto* editor = dynamic_cast<TKVDBcxButtonEdit*>(List->InplaceEditor());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Properties()->Buttons()->Button(0)->Kind, bkDown);
  // The pull-down sets "Green". The field's OnChange writes it into RowC before the editor posts
  // anything.
  editor->ClickButton(0);
  EXPECT_EQ(editor->Text(), u"Green");
  EXPECT_EQ(Rows[2]->Colour, u"Green");  // before the editor posts anything
  // Escape cancels the editor, but the value already written stays. Other rows keep "Red".
  UI.PressKey(VK_ESCAPE);
  EXPECT_EQ(Rows[2]->Colour, u"Green");
  EXPECT_EQ(Rows[1]->Colour, u"Red");
  // F1 in the editor asks the field for help through the same callback.
  Colour->OnHelp = [](TKVBoundControl*, const TSetTextEvent& onSetText, const String&) {
    onSetText(nullptr, u"Blue", u"");
  };
  ASSERT_TRUE(List->ShowEditor());
  UI.PressKey(VK_F1);
  EXPECT_EQ(Rows[2]->Colour, u"Blue");
  UI.PressKey(VK_ESCAPE);
}

TEST_F(KVcxTreeListTest, TheEditorKindsAreRegisteredWithTheirDescriptions) {
  // Each description is a name, then '|', then the text that describes the editor kind.
  EXPECT_EQ(EditPropertiesDescription(TKVDBcxEditProperties::StaticClass()),
            u"KVDBEdit|Represents an KVDB edit control with embedded buttons");
  EXPECT_EQ(EditPropertiesDescription(TKVDBcxCheckBoxProperties::StaticClass()),
            u"KVDBCheckBox|Represents a KVDB check box control that allows selecting an option");
  EXPECT_EQ(EditPropertiesDescription(TKVDBcxSpinEditProperties::StaticClass()),
            u"KVDBSpinEdit|Represents a KVDB spin edit control");
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// Reads the whole fixture file as bytes. If the file cannot be opened, the result is an empty
// string.
std::string ReadFixture(const char* name) {
  std::ifstream in(std::string(KV_TEST_DATA_DIR "/controls/") + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(KVcxTreeListResource, AFormDeclaresARecordBoundTreeListWithItsColumns) {
  THeadlessDriver ui;
  auto module = std::make_unique<TDataModule>();
  auto form = std::make_unique<TForm>(nullptr);
  // The data module with the record is loaded first, then the form whose grid names that record.
  module->LoadFromFile(Utf8ToString(KV_TEST_DATA_DIR "/controls/TreeRows.kvr"));
  form->LoadFromFile(Utf8ToString(KV_TEST_DATA_DIR "/controls/TreeRowsForm.kvr"));
  auto* grid = dynamic_cast<TKVDBcxTreeList*>(form->FindComponent(u"Grid"));
  auto* record = dynamic_cast<TCustomKVDBRecord*>(module->FindComponent(u"Row"));
  ASSERT_TRUE(grid && record);
  EXPECT_EQ(grid->KVDBRecord(), record);
  EXPECT_TRUE(grid->CellAutoHeight());
  ASSERT_EQ(grid->ColumnCount(), 2);
  auto* count = dynamic_cast<TKVcxTreeListColumn*>(grid->Columns(1));
  ASSERT_NE(count, nullptr);
  // The second column shows field index 2, Count, and takes its caption from it.
  EXPECT_EQ(count->FieldIndex(), 2);
  EXPECT_EQ(count->Caption(), u"Count");
  // A row whose item names no record shows the tree list's own.
  TLinesItem item;
  // An item without a record of its own gets the tree list's record, so the Count column still
  // gives a spin editor.
  TcxTreeListNode* node = grid->AddRow(&item);
  EXPECT_NE(dynamic_cast<TKVDBcxSpinEditProperties*>(count->GetEditProperties(node)), nullptr);
  auto* automatic = dynamic_cast<TKVDBcxTreeList*>(form->FindComponent(u"Auto"));
  ASSERT_NE(automatic, nullptr);
  EXPECT_EQ(automatic->ColumnCount(), 3);

  // Both resource texts are checked together. Each problem found is reported as a separate test
  // failure.
  const auto problems = CheckResources({{u"TreeRows.kvr", Utf8ToString(ReadFixture("TreeRows.kvr"))},
                                        {u"TreeRowsForm.kvr", Utf8ToString(ReadFixture("TreeRowsForm.kvr"))}});
  for (const auto& p : problems) ADD_FAILURE() << StringToUtf8(p.Text());
}

}  // namespace
}  // namespace kv
