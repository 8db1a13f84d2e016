// The field core: defaults, units and captions, visibility, colours, inheritance, hints and the
// "@$" reference, and what the field asks of its bound controls.
#include "FieldTestSupport.h"

#include "objects/TextCrc.h"
#include "platform/rtl/StringTable.h"
#include "text/plain/TranslateText.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using FieldCore = FieldTest;

TEST_F(FieldCore, ANewFieldHasItsDocumentedDefaults) {
  // Required is on by default and ErrorColor starts at 255; both colours start at clDefault.
  auto* f = Make<TKVField>(u"F");
  EXPECT_TRUE(f->GetVisible());
  EXPECT_TRUE(f->GetColumnVisible());
  EXPECT_TRUE(f->Enabled());
  EXPECT_TRUE(f->Required());
  EXPECT_FALSE(f->ReadOnly());
  EXPECT_EQ(f->ErrorColor(), 255);
  EXPECT_EQ(f->GetBackGroundColor(), clDefault);
  EXPECT_EQ(f->GetFontColor(), clDefault);
  EXPECT_EQ(f->RequiredMsgLevel(), msglFatalError);
  EXPECT_EQ(f->TabTextDisplayStyle(), texds_Text);
  EXPECT_EQ(f->SetTextMode(), stmReplace);
  EXPECT_FALSE(f->ForceHidden());
  EXPECT_FALSE(f->ForceShown());
  EXPECT_EQ(f->GetFieldKind(), 0);
}

TEST_F(FieldCore, NameCodesAndPositionInTheRecord) {
  auto* record = MakeRecord(u"R");
  auto* a = Make<TDataStringField>(u"Alpha");
  auto* b = Make<TDataStringField>(u"Beta");
  record->AddField(a);
  record->AddField(b);
  // NameCode is the CRC of the name. OwnerNameCode is the CRC of "TDataModule" joined to the name.
  EXPECT_EQ(a->NameCode(), TextCrc32(u"Alpha"));
  EXPECT_EQ(a->OwnerNameCode(), TextCrc32(u"TDataModuleAlpha"));
  a->SetName(u"Gamma");  // a rename computes both again
  EXPECT_EQ(a->NameCode(), TextCrc32(u"Gamma"));
  EXPECT_EQ(a->OwnerNameCode(), TextCrc32(u"TDataModuleGamma"));
  EXPECT_EQ(a->GetIndex(), 0);
  // Moving a field to index 1 moves the other field to index 0. A field outside any record reports
  // -1.
  a->SetIndex(1);
  EXPECT_EQ(record->GetField(0), b);
  EXPECT_EQ(a->GetIndex(), 1);
  EXPECT_EQ(Make<TDataStringField>(u"Loose")->GetIndex(), -1);
}

TEST_F(FieldCore, UnitsGoThroughTheTableWithoutBrackets) {
  struct Case {
    const char16_t* Given;
    const char16_t* Stored;
  } cases[] = {
      {u"[kg/m3]", u"кг/м!+3!="}, {u"PLN", u""},          {u"[abc]/[d]", u"abc/d"}, {u"m!+3!=/h", u"м!+3!=/ч"},
      {u"MPa", u"MПа"},           {u"°C", u"°C"},         {u"kg", u"кг"},           {u"Kg", u"Kg"},
      {u"m!+2!-K/W", u"м!+2!-K/Вт"}, {u"m!+3!-/h; -; Pa", u"м!+3!-/ч; -; Па"},
  };
  // Units go through a table: "kg" becomes "кг" but "Kg" stays as given, "PLN" is stored empty,
  // and square brackets are dropped.
  for (const Case& c : cases) {
    auto* f = Make<TKVField>(u"");
    f->SetUnits(c.Given);
    EXPECT_EQ(f->GetUnits(), c.Stored) << U8(c.Given);
    // Each field of this loop is freed at once, so that none outlives its case.
    delete f;
  }
}

TEST_F(FieldCore, PercentUInACaptionBecomesTheUnitsAtRunTimeOnly) {
  auto* f = Make<TKVField>(u"F");
  f->SetUnits(u"m!+3!=/h");
  // At run time %u becomes the stored units followed by "!=". In design mode the caption reads as
  // it was written.
  f->SetCaption(u"Flow, %u");
  EXPECT_EQ(f->GetCaption(), u"Flow, м!+3!=/ч!=");
  EXPECT_EQ(f->GetTabCaption(), u"Flow, м!+3!=/ч!=");  // an empty tab caption is the caption
  f->SetDesigning(true);
  EXPECT_EQ(f->GetCaption(), u"Flow, %u");
}

TEST_F(FieldCore, HintStoringRules) {
  auto* f = Make<TKVField>(u"F");
  // A hint equal to the caption, or an "@$" reference, is not stored, so StoredHint stays empty;
  // any other text is stored.
  f->SetCaption(u"Name");
  f->SetHint(u"Name");
  EXPECT_EQ(f->StoredHint(), u"");
  f->SetHint(u"@$12");
  EXPECT_EQ(f->StoredHint(), u"");
  f->SetHint(u"The name");
  EXPECT_EQ(f->StoredHint(), u"The name");
  EXPECT_TRUE(f->IsHintStored());
}

TEST_F(FieldCore, MaxLengthLimitsByKind) {
  auto* s = Make<TDataStringField>(u"S");
  auto* i = Make<TKVIntegerField0>(u"I");
  // The integer field holds 5000 at 1024 while the string field keeps it. A negative length gives
  // 0 for both.
  s->SetMaxLength(5000);
  i->SetMaxLength(5000);
  EXPECT_EQ(s->MaxLength(), 5000);
  EXPECT_EQ(i->MaxLength(), 1024);
  s->SetMaxLength(-3);
  i->SetMaxLength(-3);
  EXPECT_EQ(s->MaxLength(), 0);
  EXPECT_EQ(i->MaxLength(), 0);
}

TEST_F(FieldCore, VisibilityIsEffectiveVisibility) {
  auto* record = MakeRecord(u"R");
  auto* f = Make<TDataStringField>(u"F");
  record->AddField(f);
  TRecordingControl control;
  control.Bind(f);
  // With the record hidden, hiding the field changes neither its own flag nor the bound control.
  record->SetVisible(false);
  control.Log.clear();
  f->SetVisible(false);  // already hidden through the record: nothing changes
  EXPECT_TRUE(f->VisibleFlag());
  EXPECT_TRUE(control.Log.empty());
  record->SetVisible(true);
  // ForceHidden and ForceShown exclude each other, so setting one clears the other. ForceShown
  // wins over a cleared visible flag.
  f->SetForceHidden(true);
  EXPECT_FALSE(f->GetVisible());
  EXPECT_FALSE(f->ForceShown());
  f->SetForceShown(true);
  EXPECT_TRUE(f->ForceShown());
  EXPECT_FALSE(f->ForceHidden());
  f->SetVisibleFlag(false);
  EXPECT_TRUE(f->GetVisible());  // forced shown
}

TEST_F(FieldCore, ComposedTextsByStyle) {
  auto* f = Make<TDataStringField>(u"F");
  f->SetCaption(u"Cap");
  f->SetTabCaption(u"Tab");
  f->SetUnits(u"kg");
  f->SetHint(u"Hnt");
  f->SetText(u"v");
  // The hint is read once here, so the cases compare against the same composed text.
  const String hint = f->GetHint();
  struct Case {
    TTextExtDisplayStyle Style;
    String Expected;
  } cases[] = {
      {texds_Text, u"v"},
      {texds_Caption_Text, u"Cap v"},
      {texds_Caption_Units, u"Cap кг"},
      {texds_Caption_Text_Units, u"Cap v кг"},
      {texds_Caption_Text_Hint, u"Cap v " + hint},
      {texds_TabCaption_Text, u"Tab v"},
      {texds_TabCaption_Units, u"Tab кг"},
      {texds_TabCaption_Text_Units, u"Tab v кг"},
      {texds_TabCaption_Text_Hint, u"Cap v " + hint},  // the caption, not the tab caption
      {texds_Text_Units, u"v кг"},
      {texds_Hint_Text, hint + u" v"},
      {texds_Hint_Text_Units, hint + u" v кг"},
  };
  // The third argument is the separator put between the parts, so "Cap v кг" comes from caption,
  // text and units joined by spaces.
  for (const Case& c : cases) EXPECT_EQ(f->ComposeExtText(true, c.Style, u" "), c.Expected) << int(c.Style);
}

TEST_F(FieldCore, TableCellTextsArePaddedByAlignment) {
  auto* f = Make<TDataStringField>(u"F");
  f->SetText(u"ab");
  // A length of 5 pads "ab" with spaces on the side its alignment leaves free. Centring "ab" in 5
  // gives one space before and two after.
  f->SetTabDisplayLength(5);
  struct Case {
    TAlignmentEx Alignment;
    TTextExtDisplayStyle Style;
    const char16_t* Expected;
  } cases[] = {
      {taLeftJustify, texds_Text, u"ab   "},
      {taRightJustify, texds_Text, u"   ab"},
      {taCenter, texds_Text, u" ab  "},
      {taLeftJustify, texds_Text_Units, u"ab !B  "},   // units "!B": measured without the code
      {taRightJustify, texds_Text_Units, u"  ab !B"},
      {taCenter, texds_Text_Units, u" ab !B "},
      {taNoJustify, texds_Text_Units, u"ab !B"},
  };
  // "!B" takes no width, so "ab " is measured as 3 characters, 2 short of the 5.
  f->SetUnits(u"!B");
  for (const Case& c : cases) {
    f->SetAlignment(c.Alignment);
    f->SetTabTextDisplayStyle(c.Style);
    EXPECT_EQ(f->GetTabText(), c.Expected) << int(c.Alignment) << " " << int(c.Style);
  }
  f->SetText(u"%x");
  f->SetTabTextDisplayStyle(texds_Text);
  f->SetAlignment(taLeftJustify);
  // The padding is measured on the unescaped "%x", 2 characters, so 3 spaces follow.
  EXPECT_EQ(f->GetTabTextEscaped(), u"%%%x   ");
}

TEST_F(FieldCore, ChangeEventsCanBeSwitchedOffWhileControlsStillRefresh) {
  auto* f = Make<TDataStringField>(u"F");
  TRecordingControl control;
  control.Bind(f);
  int changes = 0;
  f->OnChange = [&](TCustomKVField*) { ++changes; };
  // While the global flag is set, OnChange is not fired, but the bound control still receives
  // "value".
  FieldChangeEventsDisabled = true;
  f->SetText(u"a");
  FieldChangeEventsDisabled = false;
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(control.Log, std::vector<std::string>{"value"});
  f->SetText(u"b");
  EXPECT_EQ(changes, 1);
}

TEST_F(FieldCore, DisplayColoursByStateAndRecord) {
  auto* record = MakeRecord(u"R");
  auto* f = Make<TDataStringField>(u"F");
  record->AddField(f);
  struct Case {
    const char* What;
    std::function<void()> Set;
    TColor Background, Font;
  } cases[] = {
      {"required", [] {}, clWindow, clWindowText},
      {"optional", [&] { f->SetRequired(false); }, TColor(0xEAFFEA), clWindowText},
      {"calculated", [&] { f->SetCalculated(true); }, TColor(0xFEFFD2), clWindowText},
      {"own colours", [&] { f->SetBackGroundColor(clYellow); f->SetFontColor(clNavy); }, clYellow, clNavy},
      {"record overrides", [&] { record->SetBackGroundColor(clAqua); record->SetFontColor(clMaroon); }, clAqua, clMaroon},
  };
  // The cases build on each other and are not reset. A calculated field is still optional, so its
  // colour wins over the optional colour. The field's own colours win over both, and the record's
  // colours win over the field's.
  for (const Case& c : cases) {
    c.Set();
    EXPECT_EQ(f->GetDisplayBackgroundColor(), c.Background) << c.What;
    EXPECT_EQ(f->GetDisplayFontColor(), c.Font) << c.What;
  }
  // A substituted default value is shown green.
  auto* g = Make<TDataStringField>(u"G");
  // A value supplied through OnGetDefaultValue is shown in clGreen once GetText has substituted
  // it.
  g->OnGetDefaultValue = [](TCustomKVField*, String& t) { t = u"dflt"; };
  g->GetText();
  EXPECT_EQ(g->GetDisplayFontColor(), clGreen);
}

TEST_F(FieldCore, InheritanceReadsTheSourceLiveAndWritesThrough) {
  auto* source = Make<TDataStringField>(u"Source");
  auto* f = Make<TDataStringField>(u"F");
  source->SetCaption(u"Caption of source");
  source->SetUnits(u"kg");
  source->SetHint(u"Hint of source");
  source->SetMaxLength(12);
  source->SetRequired(false);
  // For each option set, the field reads that property from the source when asked, so later
  // changes to the source show up, and writing the property writes to the source.
  f->SetInherOptions({io_Caption, io_Units, io_Hint, io_MaxLength, io_Required});
  f->SetSourceField(source);
  EXPECT_EQ(f->GetCaption(), u"Caption of source");
  EXPECT_EQ(f->MaxLength(), 12);
  EXPECT_FALSE(f->Required());
  // An inherited caption is not stored with the inheriting field.
  EXPECT_FALSE(f->IsCaptionStored());
  source->SetCaption(u"Renamed");
  source->SetUnits(u"m");
  EXPECT_EQ(f->GetCaption(), u"Renamed");  // live
  EXPECT_EQ(f->GetUnits(), u"м");
  f->SetCaption(u"Written through");
  EXPECT_EQ(source->GetCaption(), u"Written through");
  f->SetHint(u"New hint");
  EXPECT_EQ(source->StoredHint(), u"New hint");
  EXPECT_EQ(f->GetRawHint(), u"New hint");
  // Properties of the typed classes go by name, and only where both publish them.
  auto* number = Make<TKVIntegerField0>(u"N");
  auto* copy = Make<TKVIntegerField0>(u"C");
  number->SetMaxValue(50);
  copy->SetNumInherOptions({nio_MaxValue, nio_Increment});
  copy->SetSourceField(number);
  EXPECT_EQ(copy->MaxValue(), 50);
  f->SetInherOptions({io_Caption});
  f->SetNumInherOptions({nio_MaxValue});  // a string field has no MaxValue: nothing is copied
  number->SetCaption(u"Number");
  f->SetSourceField(number);
  EXPECT_EQ(f->GetCaption(), u"Number");
}

TEST_F(FieldCore, ASourceChainNeverClosesACycle) {
  auto* a = Make<TDataStringField>(u"A");
  auto* b = Make<TDataStringField>(u"B");
  auto* c = Make<TDataStringField>(u"C");
  for (auto* f : {a, b, c}) f->SetInherOptions({io_Caption, io_Hint, io_TabDisplayLength, io_Units});
  a->SetSourceField(b);
  b->SetSourceField(c);
  // The chain ends at C, and C reads its own caption. A reads it through B, and A's write goes
  // through B to C.
  c->SetSourceField(a);  // would close A -> B -> C -> A: left unset
  EXPECT_EQ(c->SourceField(), nullptr);
  c->SetCaption(u"end");
  EXPECT_EQ(a->GetCaption(), u"end");
  a->SetCaption(u"through");
  EXPECT_EQ(c->GetCaption(), u"through");
  // The tab display length also comes from C, which never set one, so A reads 0.
  EXPECT_EQ(a->GetTabDisplayLength(), 0);
  // A field that is its own source copies nothing and reads its own values.
  auto* self = Make<TDataStringField>(u"Self");
  self->SetCaption(u"own");
  self->SetInherOptions({io_Caption});
  self->SetSourceField(self);
  // A field that is its own source reports IsInherited as false for the option set.
  EXPECT_FALSE(self->IsInherited(io_Caption));
  EXPECT_EQ(self->GetCaption(), u"own");
}

TEST_F(FieldCore, HintComposition) {
  auto* f = Make<TDataStringField>(u"F");
  f->SetCaption(u"Customer");
  f->SetText(u"Acme");
  // The hint is the caption, then a blank line, then the value between "!B" and "!b".
  EXPECT_EQ(f->GetHint(), u"Customer\r\n\r\n!BAcme!b");
  f->SetUnits(u"kg");
  f->SetHint(u"Name of %C in %U: %T");
  // %C, %U and %T are replaced by the caption, the units and the text, each followed by "!=", and
  // the value block is still added at the end.
  EXPECT_EQ(f->GetHint(), u"Name of Customer!= in кг!=: Acme!=\r\n\r\n!BAcme!b");
  f->OnGetHint = [](TCustomKVField*, String& text, bool&) { text = u"From &handler"; };
  // The text from OnGetHint has its "&" accelerator removed and takes the place of the hint text.
  EXPECT_EQ(f->GetHintOrCaption(), u"From handler\r\n\r\n!BAcme!b");
  // A numeric field adds its range and the expression with its value.
  auto* n = Make<TKVFloatField0>(u"N");
  n->SetCaption(u"Load");
  n->SetUnits(u"kg");
  n->SetMinValue(0);
  n->SetMaxValue(10);
  n->SetText(u"2.5");
  // A numeric field adds its range with the units and the expression "2.5 = 2.5" before the value
  // block.
  EXPECT_EQ(n->GetHint(), u"Load!=\r\n\r\n" + LoadStr(3121) + u": = !B0 .. 10!b кг!=\r\n\r\n" + LoadStr(3120) +
                              u":!=\r\n!B2.5 = 2.5!b кг!=\r\n\r\n!B2.5!b");
}

TEST_F(FieldCore, HintReferencesNameLiveFieldsOnly) {
  auto* f = Make<TDataStringField>(u"F");
  f->SetCaption(u"&Customer");
  const String reference = FieldHintReference(*f);
  // The reference starts with "@$" and, while the field lives, translates to the hint composed
  // from the field's caption with the "&" removed.
  EXPECT_TRUE(StartsWith(reference, u"@$"));
  EXPECT_EQ(TranslateText(reference), u"Customer\r\n\r\n!B!b");
  delete f;
  // A freed field's id names nothing: the text stays (accelerators removed), no box.
  EXPECT_EQ(TranslateText(reference), reference);
  // Each malformed, empty, zero or out-of-range id is returned as it is.
  for (const char16_t* garbage : {u"@$", u"@$-1", u"@$ 12", u"@$12x", u"@$99999999999", u"@$0", u"@$4294967295"})
    EXPECT_EQ(TranslateText(garbage), garbage);
  EXPECT_EQ(TranslateText(u"&Plain"), u"Plain");
  EXPECT_TRUE(Boxes().Boxes().empty());
}

TEST_F(FieldCore, ControlsAreRefreshedByKindAndHeldBackWhileFieldsUpdate) {
  auto* f = Make<TDataStringField>(u"F");
  // One control of each kind: data (the default), single and container.
  TRecordingControl edit, label(TBoundControlKind::Single), panel(TBoundControlKind::Container);
  for (auto* c : {&edit, &label, &panel}) c->Bind(f);
  f->AddLinkedControl(&edit);  // a second time: not listed twice
  ASSERT_EQ(f->LinkedControls().size(), 3u);
  // A data control logs "properties" on a properties update and "value" on a value update. A
  // single control logs "control" for both.
  f->UpdateLinkedControls(true, false, false);
  f->UpdateLinkedControls(false, false, false);
  EXPECT_EQ(edit.Log, (std::vector<std::string>{"properties", "value"}));
  EXPECT_EQ(label.Log, (std::vector<std::string>{"control", "control"}));
  BeginFieldsUpdate();
  // While fields update, an unforced update is held back and adds nothing to the log. The forced
  // one goes through.
  f->SetText(u"x");
  f->UpdateLinkedControls(false, false, false);
  EXPECT_EQ(edit.Log.size(), 2u);
  f->UpdateLinkedControls(false, false, true);  // forced
  EXPECT_EQ(edit.Log.size(), 3u);
  EndFieldsUpdate();
  EndFieldsUpdate();  // never below 0
  // Ending the update twice after one begin leaves the updating state off.
  EXPECT_FALSE(FieldsUpdating());
  f->CommitLinkedControls();
  EXPECT_EQ(edit.Log.back(), "commit");
  EXPECT_EQ(label.Log.back(), "commit");
  EXPECT_EQ(panel.Log.back(), "control");  // containers are never asked to commit
  // The first edit control is the data-kind control, not the label or the panel.
  EXPECT_EQ(f->FirstEditControl(), &edit);
}

TEST_F(FieldCore, AFreedFieldUnbindsEveryControlEvenOnesThatDoNotLeaveByThemselves) {
  auto* f = Make<TDataStringField>(u"F");
  // The second argument makes the control stay bound when asked to leave. Freeing the field still
  // clears its Field and logs one "unbind".
  TRecordingControl good, stubborn(TBoundControlKind::Data, false);
  good.Bind(f);
  stubborn.Bind(f);
  delete f;
  EXPECT_EQ(good.Field, nullptr);
  EXPECT_EQ(stubborn.Field, nullptr);
  EXPECT_EQ(stubborn.Log, std::vector<std::string>{"unbind"});
}

TEST_F(FieldCore, HelpRestoresTheHelpContextItSuspends) {
  auto* f = Make<TDataStringField>(u"F");
  f->SetCaption(u"Customer");
  TRecordingControl edit;
  edit.Bind(f);
  edit.HelpContext = 77;
  edit.HintText = FieldHintReference(*f);
  int seen = -1;
  // During OnHelp the control's HelpContext reads 0, and it is restored to 77 after the call.
  f->OnHelp = [&](TKVBoundControl*, const TSetTextEvent&, const String&) { seen = edit.HelpContext; };
  EXPECT_TRUE(f->DoHelp(&edit, u"", nullptr));
  EXPECT_EQ(seen, 0);
  EXPECT_EQ(edit.HelpContext, 77);
  f->OnHelp = nullptr;
  // Without a handler, the box shows the caption followed by a blank line.
  EXPECT_TRUE(f->DoHelp(&edit, u"", nullptr));  // the hint as help text
  EXPECT_EQ(Boxes().LastBox().Text, u"Customer\r\n\r\n");
  EXPECT_EQ(edit.HelpContext, 77);
}

TEST_F(FieldCore, PullDownOfABooleanOffersBothTextsTrueFirst) {
  auto* f = Make<TDataBooleanField>(u"B");
  TRecordingControl edit;
  std::vector<String> offered;
  // The scope catches the list the field offers, so the texts can be compared without a real list.
  TShowValueListProcScope list([&](TKVBoundControl*, const std::vector<String>& items, const String&,
                                   const TSetTextEvent&) { offered = items; });
  String before;
  f->OnBeforePullDown = [&](TCustomKVField*, const String& t) { before = t; };
  // OnBeforePullDown sees the typed text first. The list then offers the true text before the
  // false text.
  EXPECT_TRUE(f->DoPullDown(&edit, u"typed", 0, 0, 10, 10, nullptr));
  EXPECT_EQ(before, u"typed");
  EXPECT_EQ(offered, (std::vector<String>{u"Истина", u"Ложь"}));
  // OnPullDown takes the request over.
  bool handled = false;
  // With OnPullDown set, the handler gets the request instead, and DoPullDown still reports true.
  f->OnPullDown = [&](TKVBoundControl*, const TSetTextEvent&, const String&, int, int, int, int) { handled = true; };
  EXPECT_TRUE(f->DoPullDown(&edit, u"", 0, 0, 0, 0, nullptr));
  EXPECT_TRUE(handled);
}

}  // namespace
}  // namespace kv::test
