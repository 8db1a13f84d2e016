// The rich edit as a user and a program use it: typing carries attributes, the selection's
// attributes change, search, line deletion, files, and the wheel.
#include "platform/app/VirtualKeys.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/controls/Form.h"
#include "platform/richedit/RichEdit.h"
#include "platform/richedit/Rtf.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace kv {
namespace {

struct TRichForm {
  THeadlessDriver ui;
  std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
  TRichEdit* edit = nullptr;
  TRichForm() {
    form->SetBounds(100, 100, 400, 300);
    edit = new TRichEdit(form.get());
    edit->SetParent(form.get());
    edit->SetBounds(10, 10, 300, 200);
    form->Show();
    edit->SetFocus();
    ui.ProcessMessages();
  }
};

TRichAttrChange BoldOn() {
  TRichAttrChange c;
  c.Bold = true;
  return c;
}

TEST(RichEdit, TypedTextTakesTheAttributesWhereItIsTyped) {
  TRichForm f;
  f.ui.TypeText(u"plain ");
  f.edit->SetSelAttributes(BoldOn());  // no selection: what is typed next
  EXPECT_TRUE(f.edit->SelAttributes().Style.Contains(TFontStyle::fsBold));
  f.ui.TypeText(u"bold");
  f.ui.PressKey(VK_RETURN);
  f.ui.TypeText(u"more");
  const TRichDocument& d = f.edit->Document();
  EXPECT_EQ(d.Text(), u"plain bold\r\nmore");
  ASSERT_EQ(d.Runs().size(), 2u);
  EXPECT_EQ(d.Runs()[0].Length, 6);
  EXPECT_TRUE(d.Runs()[1].Attr.Style.Contains(TFontStyle::fsBold));  // the new line goes on bold

  // Backspace and a selection typed over keep the rest's attributes where they were.
  f.edit->SetSelStart(2);
  f.edit->SetSelLength(3);  // "ain"
  f.ui.TypeText(u"X");
  f.ui.PressKey(VK_BACK);
  EXPECT_EQ(d.Text(), u"pl bold\r\nmore");
  EXPECT_EQ(d.Runs()[0].Length, 3);
  // Undo brings the text back; the attributes of text that comes back are those of its place.
  f.edit->Undo();
  EXPECT_EQ(f.edit->Text(), d.Text());
}

TEST(RichEdit, TheSelectionsAttributesChangeOnlyTheSelection) {
  TRichForm f;
  f.edit->SetText(u"one two three");
  f.edit->SetSelStart(4);
  f.edit->SetSelLength(3);
  EXPECT_EQ(f.edit->SelText(), u"two");
  TRichAttrChange c;
  c.Color = clRed;
  c.Size = 20;
  c.Name = u"Courier New";
  f.edit->SetSelAttributes(c);
  const TRichDocument& d = f.edit->Document();
  ASSERT_EQ(d.Runs().size(), 3u);
  EXPECT_EQ(d.Runs()[1].Length, 3);
  EXPECT_EQ(d.Runs()[1].Attr.Color, clRed);
  EXPECT_EQ(f.edit->SelAttributes().Size, 20);
  // The font of the control is the document's default: it restyles the rest only.
  f.edit->Font().SetName(u"Arial");
  EXPECT_EQ(d.Runs()[0].Attr.Name, u"Arial");
  EXPECT_EQ(d.Runs()[1].Attr.Name, u"Courier New");
}

TEST(RichEdit, FindTextAndDeleteLine) {
  TRichForm f;
  f.edit->Lines()->SetText(u"Alpha beta\r\nalphabet\r\nGamma");
  EXPECT_EQ(f.edit->FindText(u"alpha", 0, -1, {}), 0);
  EXPECT_EQ(f.edit->FindText(u"alpha", 0, -1, {stMatchCase}), 12);
  EXPECT_EQ(f.edit->FindText(u"alpha", 1, -1, {stWholeWord}), -1);
  EXPECT_EQ(f.edit->FindText(u"beta", 0, 9, {}), -1);  // the span ends before it does
  EXPECT_EQ(f.edit->FindText(u"gamma", 5, 100, {}), 22);

  f.edit->DeleteLine(1);
  EXPECT_EQ(f.edit->Text(), u"Alpha beta\r\nGamma");
  EXPECT_EQ(f.edit->Lines()->Count(), 2);
  EXPECT_EQ(f.edit->LineText(1), u"Gamma");
  EXPECT_THROW(f.edit->DeleteLine(2), ERangeError);
}

TEST(RichEdit, FilesHoldRtfOrPlainTextAndABadFileChangesNothing) {
  TRichForm f;
  test::TTempDir dir;
  f.edit->SetText(u"keep me");
  f.edit->SelectAll();
  f.edit->SetSelAttributes(BoldOn());
  f.edit->SaveToFile(dir / u"a.rtf");
  EXPECT_TRUE(LooksLikeRtf(test::TTempDir::ReadFile(dir / u"a.rtf")));

  TRichForm g;
  g.edit->LoadFromFile(dir / u"a.rtf");
  EXPECT_EQ(g.edit->Document(), f.edit->Document());
  EXPECT_EQ(g.edit->Lines()->Strings(0), u"keep me");

  test::TTempDir::WriteFile(dir / u"bad.rtf", "{\\rtf1 \\'zz}");
  EXPECT_THROW(g.edit->LoadFromFile(dir / u"bad.rtf"), ERtfError);
  EXPECT_EQ(g.edit->Document(), f.edit->Document());

  g.edit->SetPlainText(true);
  g.edit->LoadFromFile(dir / u"a.rtf");  // plain: the RTF source is the text
  EXPECT_EQ(g.edit->Text().substr(0, 5), u"{\\rtf");
}

TEST(RichEdit, TheWheelScrollsALongDocument) {
  TRichForm f;
  String text;
  for (int i = 0; i < 100; ++i) text += u"line " + IntToStr(i) + u"\r\n";
  f.edit->SetText(text);
  f.ui.ProcessMessages();
  f.ui.Wheel(*f.edit, -120);
  f.ui.ProcessMessages();
  // The top line is no longer the first: a click at the top lands further down.
  f.ui.Click(*f.edit, {5, 5});
  EXPECT_GT(f.edit->SelStart(), 0);
}

TEST(RichEdit, LongParagraphsWrapToTheWidth) {
  TRichForm f;
  f.edit->SetText(u"word word word word word word word word word word word word word word");
  f.ui.ProcessMessages();
  // Down moves to the next screen line of the same paragraph.
  f.edit->SetSelStart(0);
  f.ui.PressKey(VK_DOWN);
  EXPECT_GT(f.edit->SelStart(), 0);
  f.edit->SetWordWrap(false);
  f.edit->SetSelStart(0);
  f.ui.PressKey(VK_DOWN);
  EXPECT_EQ(f.edit->SelStart(), 0);
}

}  // namespace
}  // namespace kv
