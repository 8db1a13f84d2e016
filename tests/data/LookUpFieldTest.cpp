// Lookup fields: text to value and back in each ValueMode and LookUpReturnStr, values that name no
// item, the refusal with the field's caption, defaults, exact stream bytes and settings; and the
// lookup side of every field: Changed reaching bound controls, pull-down and help lists, glyphs,
// texts by display style and Boolean texts from the items.
#include "FieldTestSupport.h"

#include "lookups/LookUp.h"
#include "lookups/LookUpListHook.h"
#include "objects/ObjectStream.h"
#include "platform/graphics/Bitmap.h"
#include "platform/io/Stream.h"
#include "platform/xml/XmlDocument.h"
#include "text/boxes/Settings.h"
#include "text/verdicts/CheckResult.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes only this field's value into a fresh memory stream and returns the bytes, after Flush has
// ended the object stream.
Bytes WriteValueBytes(TCustomKVField& field) {
  TMemoryStream memory;
  {
    TObjectStream stream(&memory, false);
    field.WriteValue(stream);
    stream.Flush();
  }
  return memory.Bytes();
}

// Any exception from ReadValue reaches the caller.
void ReadValueBytes(TCustomKVField& field, const Bytes& bytes) {
  TReadOnlyMemoryStream memory(bytes.data(), static_cast<int64_t>(bytes.size()));
  TObjectStream stream(&memory, false);
  field.ReadValue(stream);
}

// A lookup of three items: Tak (Id 1), Nie (Id 0, hint Odmowa), a caption in markup (Id 7).
class LookUpFieldTest : public FieldTest {
 protected:
  // The items are added in this order, so their positions 0, 1 and 2 differ from their Ids 1, 0
  // and 7. The vmItemIndex cases depend on positions and the vmItemId cases on Ids.
  LookUpFieldTest() {
    Kinds = new TLookUp(&Module);
    Kinds->SetName(u"Kinds");
    Kinds->AddItem(u"Tak", u"T|YRED", u"", 1);
    Kinds->AddItem(u"Nie", u"N|NRED", u"Odmowa", 0);
    Kinds->AddItem(u"!BTotal!b", u"ALL", u"Sum", 7);
  }
  // Each call makes a new field named Kind1, Kind2 and so on, counted per fixture. All of them
  // share the caption Kind, which is what refusal boxes quote.
  TDataLookUpField* MakeKind(TValueMode mode = vmItemId, TReturnStr returnStr = rsCaption) {
    auto* f = Make<TDataLookUpField>(u"Kind" + IntToStr(++FCount));
    f->SetCaption(u"Kind");
    f->SetLookUp(Kinds);
    f->SetValueMode(mode);
    f->SetLookUpReturnStr(returnStr);
    return f;
  }
  TLookUp* Kinds;

 private:
  int FCount = 0;
};

// Traces: "nie" matches Nie ignoring case and comes back as the caption. "total" matches the
// caption without its markup. Under rsHint, "Tak" matches the item Tak, which has no hint, and
// comes back as its caption. In index mode, "Nie" gives position 1 and "T|YRED" under rsIdStr
// gives position 0.
TEST_F(LookUpFieldTest, TextToValueAndBackInEachModeAndReturnedText) {
  struct Case {
    TValueMode Mode;
    TReturnStr Return;
    const char16_t* Text;
    int32_t Value;
    const char16_t* Back;
  } cases[] = {
      {vmItemId, rsCaption, u"Nie", 0, u"Nie"},
      {vmItemId, rsCaption, u"nie", 0, u"Nie"},
      {vmItemId, rsCaption, u"total", 7, u"!BTotal!b"},  // the caption's plain text
      {vmItemId, rsCaption, u"N", 0, u"Nie"},            // one letter: the first caption it begins
      {vmItemId, rsHint, u"Odmowa", 0, u"Odmowa"},
      {vmItemId, rsHint, u"Tak", 1, u"Tak"},  // a hint equal to the caption is the caption
      {vmItemId, rsIdStr, u"ALL", 7, u"ALL"},
      {vmItemId, rsId, u"7", 7, u"7"},
      {vmItemId, rsId, u"seven", UNDEFINED_INT, u""},
      {vmItemId, rsCaption, u"Maybe", UNDEFINED_INT, u""},
      {vmItemIndex, rsCaption, u"Nie", 1, u"Nie"},
      {vmItemIndex, rsId, u"7", 2, u"7"},
      {vmItemIndex, rsIdStr, u"T|YRED", 0, u"T|YRED"},
      // Not an item, or nothing at all: no value, never the position -1.
      {vmItemIndex, rsCaption, u"Maybe", UNDEFINED_INT, u""},
      {vmItemIndex, rsCaption, u"", UNDEFINED_INT, u""},
      {vmItemIndex, rsCaption, u"   ", UNDEFINED_INT, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.Text) + " mode " + std::to_string(c.Mode) + " return " + std::to_string(c.Return));
    TDataLookUpField* f = MakeKind(c.Mode, c.Return);
    // The value 5 is set first, so a text that matches nothing has to replace it with
    // UNDEFINED_INT rather than leave it.
    f->SetAsInteger(5);  // something to replace
    f->SetText(c.Text);
    EXPECT_EQ(f->Value(), c.Value);
    EXPECT_EQ(f->GetText(), c.Back);
    // IsEmpty is true exactly when the value is UNDEFINED_INT.
    EXPECT_EQ(f->IsEmpty(), c.Value == UNDEFINED_INT);
  }
}

// Without a lookup, the text is read as an integer. A non-number gives UNDEFINED_INT and an empty
// text, with no box.
TEST_F(LookUpFieldTest, WithoutLookUpTheTextIsTheNumber) {
  auto* f = Make<TDataLookUpField>(u"Plain");
  for (auto [text, value, back] : {std::tuple{u"42", 42, u"42"}, {u"-3", -3, u"-3"}, {u"abc", UNDEFINED_INT, u""},
                                   {u"", UNDEFINED_INT, u""}}) {
    f->SetText(text);
    EXPECT_EQ(f->Value(), value) << U8(text);
    EXPECT_EQ(f->GetText(), back) << U8(text);
  }
  EXPECT_TRUE(Boxes().Boxes().empty());
}

// By default a number that is no item's Id is dropped and CheckText gives 10. With
// AcceptNotLookUpValues the number 42 is kept, while "forty" still gives 10 and an item caption
// still maps to its Id. In index mode a number is never kept.
TEST_F(LookUpFieldTest, AcceptNotLookUpValuesKeepsANumberThatNamesNoItem) {
  TDataLookUpField* f = MakeKind();
  f->SetText(u"42");
  EXPECT_EQ(f->Value(), UNDEFINED_INT);
  EXPECT_EQ(f->CheckText(u"42", false, false), 10);
  f->SetAcceptNotLookUpValues(true);
  f->SetText(u"42");
  EXPECT_EQ(f->Value(), 42);
  EXPECT_EQ(f->GetText(), u"42");
  EXPECT_EQ(f->CheckText(u"42", false, false), 0);
  EXPECT_EQ(f->CheckText(u"forty", false, false), 10);
  f->SetText(u"Tak");  // an item still wins
  EXPECT_EQ(f->Value(), 1);
  // Positions are items or nothing: a number is no position.
  TDataLookUpField* byIndex = MakeKind(vmItemIndex);
  byIndex->SetAcceptNotLookUpValues(true);
  byIndex->SetText(u"42");
  EXPECT_EQ(byIndex->Value(), UNDEFINED_INT);
}

// Spaces around the text are trimmed, so "  Nie " is accepted and " Maybe " is recorded as
// "Maybe". With the last argument true a box is shown, and it quotes the caption Kind, not the
// field's name.
TEST_F(LookUpFieldTest, ATextThatNamesNoItemIsRefusedWithTheFieldsCaption) {
  TDataLookUpField* f = MakeKind();
  EXPECT_EQ(f->CheckText(u"  Nie ", true, true), 0);
  EXPECT_EQ(f->CheckText(u"", true, true), 0);  // blank: the value decides (ValidateText)
  EXPECT_TRUE(Boxes().Boxes().empty());
  EXPECT_EQ(f->CheckText(u" Maybe ", false, true), 10);
  const TCheckResult& check = CheckResult();
  EXPECT_EQ(check.Code(), 10);
  EXPECT_EQ(check.FieldKind, fkLookUp);
  EXPECT_EQ(check.Text, u"Maybe");
  EXPECT_EQ(check.LookUpName, u"Kinds");
  ASSERT_EQ(Boxes().Boxes().size(), 1u);
  EXPECT_EQ(Boxes().LastBox().Text,
            u"Заданный текст 'Maybe' не содержится в списке текстов, связанных с полем 'Kind'.")
      << U8(Boxes().LastBox().Text);
  // Without a box the result is the same.
  Boxes().Clear();
  EXPECT_EQ(f->CheckText(u"Maybe", false, false), 10);
  EXPECT_TRUE(Boxes().Boxes().empty());
  // The application's handler answers first.
  f->OnCheckText = [](TCustomKVField*, bool, bool, const String&, uint8_t& result, bool&) { result = 5; };
  EXPECT_EQ(f->CheckText(u"Nie", false, false), 5 + CHECK_FROM_HANDLER);
}

// After Clear in index mode the field is empty and not valid, and ValidateText goes by that empty
// value whatever text it is given. An item added with an UNDEFINED_INT Id is still not taken as
// the item of the empty value.
TEST_F(LookUpFieldTest, ClearInItemIndexModeEmptiesTheFieldAndTheRequiredCheckSeesIt) {
  TDataLookUpField* f = MakeKind(vmItemIndex);
  f->SetText(u"Nie");
  ASSERT_EQ(f->Value(), 1);
  EXPECT_TRUE(f->IsValid());
  f->Clear();
  EXPECT_EQ(f->Value(), UNDEFINED_INT);
  EXPECT_TRUE(f->IsEmpty());
  EXPECT_EQ(f->GetText(), u"");
  EXPECT_EQ(f->GetLookUpItemIndex(), -1);
  EXPECT_FALSE(f->IsValid());
  EXPECT_EQ(CheckResult().Code(), 1);
  EXPECT_EQ(f->ValidateText(u"Nie", false), 1);  // the value decides, not the text
  // An item without an Id is not the item of an empty value in this mode.
  Kinds->AddItem(u"None", u"", u"", UNDEFINED_INT);
  EXPECT_EQ(f->GetLookUpItemIndex(), -1);
  EXPECT_EQ(f->GetDisplayText(), u"");
}

// With SetDefaultValueAfterClear on, Clear leaves the default 5 rather than no value.
TEST_F(LookUpFieldTest, SetDefaultValueAfterClearPutsTheDefaultBack) {
  TDataLookUpField* f = MakeKind();
  f->SetDefaultValue(5);
  f->SetSetDefaultValueAfterClear(true);
  f->SetAsInteger(7);
  f->Clear();
  EXPECT_EQ(f->Value(), 5);
}

// The default 7 shows as that item's caption in the display text only. GetText stays empty, and
// the field is a default but not empty. A handler default of 0 takes over from DefaultValue and
// shows Nie. A real value ends the default and resets the font colour.
TEST_F(LookUpFieldTest, ADefaultIsShownGreenButNeverOfferedForEditing) {
  TDataLookUpField* f = MakeKind();
  f->SetDefaultValue(7);
  EXPECT_EQ(f->GetDisplayText(), u"!BTotal!b");
  EXPECT_EQ(f->GetText(), u"");
  EXPECT_TRUE(f->IsDefaultValue());
  EXPECT_FALSE(f->IsEmpty());
  EXPECT_EQ(f->StoredFontColor(), DEFAULT_VALUE_FONT);
  f->OnGetDefaultValue = [](TCustomKVField*, int32_t& value) { value = 0; };
  EXPECT_EQ(f->GetDisplayText(), u"Nie");
  f->SetAsInteger(1);
  EXPECT_FALSE(f->IsDefaultValue());
  EXPECT_EQ(f->GetText(), u"Tak");
  EXPECT_EQ(f->StoredFontColor(), clDefault);
}

// The display format wraps the item caption, and padding is applied after that, so "<Nie>" (5
// characters) gets two spaces to reach 7. Without a lookup, a numeric format groups the thousands,
// the edit format pads with zeros, and a %s format takes the number as text.
TEST_F(LookUpFieldTest, FormatsApplyToItemTextsAndNumbers) {
  TDataLookUpField* f = MakeKind();
  f->SetDisplayFormat(u"<%s>");
  f->SetAsInteger(0);
  EXPECT_EQ(f->GetDisplayText(), u"<Nie>");
  EXPECT_EQ(f->GetText(), u"Nie");
  f->SetDisplayLength(7);
  f->SetAlignment(taRightJustify);
  EXPECT_EQ(f->GetDisplayText(), u"  <Nie>");
  auto* plain = Make<TDataLookUpField>(u"Number");
  plain->SetDisplayFormat(u"#,##0 'pcs'");
  plain->SetAsInteger(1234567);
  EXPECT_EQ(plain->GetDisplayText(), u"1 234 567 pcs");
  EXPECT_EQ(plain->GetText(), u"1234567");
  plain->SetEditFormat(u"000000000");
  EXPECT_EQ(plain->GetText(), u"001234567");
  plain->SetDisplayFormat(u"No. %s");  // a text format takes the number as text
  EXPECT_EQ(plain->GetDisplayText(), u"No. 1234567");
}

TEST_F(LookUpFieldTest, ExactBytesWithAndWithoutAStoredDefault) {
  TDataLookUpField* f = MakeKind();
  f->SetAsInteger(1);
  EXPECT_EQ(WriteValueBytes(*f), (Bytes{11, 1, 0, 0, 0}));
  f->SetDefaultValue(7);
  f->SetStoreDefaultValue(true);
  EXPECT_EQ(WriteValueBytes(*f), (Bytes{11, 1, 0, 0, 0, 7, 0, 0, 0}));
  // After Clear the field has no value but still shows its stored default.
  f->Clear();  // now the default shows, and is written as no value
  const Bytes defaulted{11, 0x01, 0, 0, 0x80, 7, 0, 0, 0};
  EXPECT_EQ(WriteValueBytes(*f), defaulted);
  // g has no default of its own, so DefaultValue 7 after the read can only come from the bytes.
  // The value stays UNDEFINED_INT, GetAsInteger gives the default, and writing g again gives the
  // same bytes.
  TDataLookUpField* g = MakeKind();
  g->SetStoreDefaultValue(true);
  ReadValueBytes(*g, defaulted);
  EXPECT_EQ(g->Value(), UNDEFINED_INT);
  EXPECT_EQ(g->DefaultValue(), 7);
  EXPECT_EQ(g->GetAsInteger(), 7);
  EXPECT_EQ(WriteValueBytes(*g), defaulted);
  // The display form writes what is shown, the default included.
  TMemoryStream memory;
  {
    TObjectStream stream(&memory, false);
    g->WriteDisplayText(stream);
    stream.Flush();
  }
  EXPECT_EQ(memory.Bytes(), (Bytes{11, 7, 0, 0, 0}));
}

// The field that only shows its default exports -2147483647 and not 1. ImportValue looks up the
// element by the field's name, so g gives false under a name no element has. It then takes f's old
// name Kind1, which f gives up by being renamed Gone, and reads 7.
TEST_F(LookUpFieldTest, XmlKeepsTheValueAndLeavesADefaultOut) {
  TDataLookUpField* f = MakeKind();
  f->SetAsInteger(7);
  TDataLookUpField* d = MakeKind();
  d->SetDefaultValue(1);
  TXmlDocument doc(u"Record");
  doc.Current = doc.Root();
  f->ExportValue(doc);
  d->ExportValue(doc);
  const std::string xml = doc.SaveToString();
  EXPECT_NE(xml.find(">7</" + U8(f->Name()) + ">"), std::string::npos) << xml;
  EXPECT_NE(xml.find(">-2147483647</" + U8(d->Name()) + ">"), std::string::npos) << xml;
  TXmlDocument again;
  again.LoadFromString(xml);
  again.Current = again.Root();
  TDataLookUpField* g = MakeKind();
  g->SetName(f->Name() + u"x");
  EXPECT_FALSE(g->ImportValue(again));  // no element of its name
  f->SetName(u"Gone");
  g->SetName(u"Kind1");
  EXPECT_TRUE(g->ImportValue(again));
  EXPECT_EQ(g->Value(), 7);
}

// The value goes under the path plus the field's name, with key V. A cleared field with a default
// saves UNDEFINED_INT, not its default. Loading that back leaves the value undefined, while
// GetAsInteger still gives the default 1.
TEST_F(LookUpFieldTest, SettingsKeepTheValueAndLeaveADefaultOut) {
  TDataLookUpField* f = MakeKind();
  const String path = u"FieldTests\\LookUps";
  f->SetAsInteger(7);
  f->SaveToSettings(path, ssUser);
  EXPECT_EQ(ReadSettingInteger(path + u"\\" + f->Name(), u"V", ssUser, 0), 7);
  f->SetAsInteger(0);
  f->LoadFromSettings(path, ssUser);
  EXPECT_EQ(f->Value(), 7);
  f->SetDefaultValue(1);
  f->Clear();
  f->SaveToSettings(path, ssUser);
  EXPECT_EQ(ReadSettingInteger(path + u"\\" + f->Name(), u"V", ssUser, 0), UNDEFINED_INT);
  f->LoadFromSettings(path, ssUser);
  EXPECT_EQ(f->Value(), UNDEFINED_INT);
  EXPECT_EQ(f->GetAsInteger(), 1);
}

// For value 7, glyph-only style gives empty text. The caption, IdStr and Id styles give those
// parts of the item, whether or not they also show a glyph. dsPicture gives the caption and
// dsIdPicture the Id. A cleared field gives empty text, and a string field finds its item by
// matching its text, here position 1.
TEST_F(LookUpFieldTest, TextsByDisplayStyleShowThePartsOfTheValuesItem) {
  TDataLookUpField* f = MakeKind();
  f->SetAsInteger(7);
  struct Case {
    TDisplayStyle Style;
    const char16_t* Text;
  } cases[] = {{dsCaption, u"!BTotal!b"}, {dsGlyph, u""},          {dsCaptionGlyph, u"!BTotal!b"},
               {dsIdStr, u"ALL"},         {dsIdStrGlyph, u"ALL"},   {dsId, u"7"},
               {dsIdGlyph, u"7"},         {dsPicture, u"!BTotal!b"}, {dsIdPicture, u"7"}};
  for (const Case& c : cases) {
    f->SetDisplayStyle(c.Style);
    EXPECT_EQ(f->GetDisplayText(), c.Text) << c.Style;
  }
  f->SetDisplayStyle(dsId);
  f->Clear();
  EXPECT_EQ(f->GetTextByDisplayStyle(dsIdStr), u"");
  // A string field finds its item by its text.
  auto* s = Make<TDataStringField>(u"Text");
  s->SetLookUp(Kinds);
  s->SetText(u"Nie");
  EXPECT_EQ(s->GetTextByDisplayStyle(dsIdStr), u"N|NRED");
  EXPECT_EQ(s->GetLookUpItemIndex(), 1);
}

// Before a value is set there is no item, so the glyph is nullptr and its Id is -1. With value 7
// both come from item 2. OnGetGlyph then overrides both, even with a null glyph.
TEST_F(LookUpFieldTest, GlyphsComeFromTheValuesItem) {
  TBitmap glyph(4, 4);
  auto* item = static_cast<TLookUpItem*>(Kinds->GetItem(2));
  item->SetGlyph(&glyph);
  TDataLookUpField* f = MakeKind();
  EXPECT_EQ(f->GetGlyph(), nullptr);
  EXPECT_EQ(f->GetGlyphId(), -1);
  f->SetAsInteger(7);
  EXPECT_EQ(f->GetGlyph(), item->GetLookUpGlyph());
  EXPECT_NE(f->GetGlyph(), nullptr);
  EXPECT_EQ(f->GetGlyphId(), item->GetGlyphId());
  f->OnGetGlyph = [](TCustomKVField*, bool, TBitmap*& g, int64_t& id, bool&) {
    g = nullptr;
    id = 99;
  };
  EXPECT_EQ(f->GetGlyph(), nullptr);
  EXPECT_EQ(f->GetGlyphId(), 99);
}

// A caption change in the lookup reaches the bound control as exactly one "value" request. After
// SetLookUp(nullptr) nothing reaches it. Deleting the lookup clears the field's lookup and sends
// "value", and deleting a field removes it from its lookup's Clients.
TEST_F(LookUpFieldTest, ChangedOfTheLookUpReachesTheBoundControls) {
  TDataLookUpField* f = MakeKind();
  TRecordingControl control;
  control.Bind(f);
  Kinds->GetItem(0)->SetCaption(u"Yes");
  EXPECT_EQ(control.Log, (std::vector<std::string>{"value"}));
  // A field that left the lookup is not told any more.
  f->SetLookUp(nullptr);
  control.Log.clear();
  Kinds->GetItem(0)->SetCaption(u"Tak");
  EXPECT_TRUE(control.Log.empty());
  // A lookup that goes leaves the field without one, and the controls show it.
  f->SetLookUp(Kinds);
  control.Log.clear();
  delete Kinds;
  EXPECT_EQ(f->LookUp(), nullptr);
  EXPECT_EQ(control.Log, (std::vector<std::string>{"value"}));
  // A field that goes leaves the lookup's dependants.
  auto* other = new TLookUp(&Module);
  TDataLookUpField* g = Make<TDataLookUpField>(u"Gone");
  g->SetLookUp(other);
  ASSERT_EQ(other->Clients().size(), 1u);
  delete g;
  EXPECT_TRUE(other->Clients().empty());
}

// With a lookup, Texts[0] is the first item's caption and Texts[1] the second's, and True shows
// Texts[1], here "Nie". Renaming that item changes the text. Declared DisplayValues take
// precedence, and clearing both falls back to the built-in text.
TEST_F(LookUpFieldTest, BooleanTextsComeFromTheLookUpsFirstTwoItems) {
  auto* b = Make<TDataBooleanField>(u"Agreed");
  b->SetLookUp(Kinds);
  b->SetAsBoolean(true);
  EXPECT_EQ(b->Texts()[0], u"Tak");
  EXPECT_EQ(b->Texts()[1], u"Nie");
  EXPECT_EQ(b->GetText(), u"Nie");
  Kinds->GetItem(1)->SetCaption(u"Yes");
  EXPECT_EQ(b->GetText(), u"Yes");
  b->SetDisplayValues(u"on;off");  // the declared texts win
  EXPECT_EQ(b->GetText(), u"on");
  b->SetDisplayValues(u"");
  b->SetLookUp(nullptr);
  EXPECT_EQ(b->GetText(), u"Истина");
}

// The hook records each list request and answers true. The pull-down rectangle is left and top
// plus width and height: 10, 20, 100 and 15 give {10, 20, 110, 35}. The callback passed in is the
// one the request calls with the chosen text.
TEST_F(LookUpFieldTest, PullDownAndHelpOfferTheLookUpsList) {
  std::vector<TLookUpListRequest> shown;
  TLookUpListHookScope hook([&](const TLookUpListRequest& r) {
    shown.push_back(r);
    return true;
  });
  TDataLookUpField* f = MakeKind(vmItemId, rsIdStr);
  String chosen;
  TSetTextEvent callback = [&](TObject*, const String& text, const String&) { chosen = text; };
  EXPECT_TRUE(f->DoPullDown(nullptr, u"", 10, 20, 100, 15, callback));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].LookUp, Kinds);
  EXPECT_FALSE(shown[0].Help);
  EXPECT_EQ(shown[0].ReturnStr, rsIdStr);
  EXPECT_EQ(shown[0].Bounds, (TRect{10, 20, 110, 35}));
  shown[0].OnSetText(nullptr, u"ALL", u"");
  EXPECT_EQ(chosen, u"ALL");
  EXPECT_TRUE(f->DoHelp(nullptr, u"", callback));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(shown[1].Help);
  // Read-only: no pull-down list (help still shows the list); a tree list is not offered here.
  f->SetReadOnly(true);
  f->SetHint(u"");
  f->SetCaption(u"");
  EXPECT_TRUE(f->DoPullDown(nullptr, u"", 0, 0, 1, 1, callback));
  EXPECT_EQ(shown.size(), 3u);
  EXPECT_TRUE(shown[2].Help);
  f->SetReadOnly(false);
  f->SetPullDownDisplayStyle(pdsTreeList);
  f->DoPullDown(nullptr, u"", 0, 0, 1, 1, callback);
  EXPECT_TRUE(shown.back().Help);
}

}  // namespace
}  // namespace kv::test
