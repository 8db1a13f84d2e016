// The markup hint window: hints measured and drawn as markup after the hint-text hook, links
// removed, wide hints wrapped at half the maximum width; installed as the application's hint window
// class, and obeying the hint switch of the framework's controls.
#include "controls/ControlOptions.h"
#include "controls/KVHint.h"
#include "data/KVDB.h"
#include "data/StringField.h"
#include "platform/app/Application.h"
#include "platform/app/Messages.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/controls/DataModule.h"
#include "platform/controls/Form.h"
#include "platform/device/RecordingDevice.h"
#include "text/plain/TranslateText.h"

#include <gtest/gtest.h>

#include <memory>

namespace kv {
namespace {

// The hint font (8 pt) on the recording device: 5 pixels a character, 6 in bold, lines of 13.
constexpr int Adv = 5, Bold = 6, Line = 13;

// A control whose hint request obeys the hint switch, as every framework control's does.
class TSwitchedControl : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;

 protected:
  void HintShow(TMessage& m) override { RefuseHintWhileSwitchedOff(m); }
};

// The hint window that is up, if any.
THintWindow* ShownHint(THeadlessDriver& ui) {
  for (TWindowHandle h : ui.Backend().Windows()) {
    const auto* w = ui.Backend().Window(h);
    if (w->Visible && w->Params.Kind == TWindowKind::Tooltip) {
      auto* handler = FindWindowHandler(h);
      return handler ? dynamic_cast<THintWindow*>(handler->HandlerComponent()) : nullptr;
    }
  }
  return nullptr;
}

TEST(KVHintWindow, HalfOfTheMaximumWidthRoundsHalvesToEven) {
  struct {
    int Max, Half;
  } const cases[] = {{600, 300}, {601, 300}, {603, 302}, {5, 2}, {7, 4}, {1, 0}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(HalfHintWidth(c.Max), c.Half) << c.Max;
}

// Links go and hidden sections go as RemoveMarkupLinks has it, but the "¤" that ends a colour, size
// or font parameter stays with its code: a coloured hint keeps its colour instead of showing the
// colour's number.
TEST(KVHintWindow, RemovesLinksAndHiddenSectionsButKeepsParameterCodes) {
  struct {
    const char16_t* Text;
    const char16_t* Shown;
  } const cases[] = {
      {u"Search from the !LTerm_Karetka¤caret!l position.", u"Search from the caret position."},
      {u"a¤hidden¤b", u"ab"},
      {u"a¤¤b", u"a¤¤b"},
      {u"end¤", u"end¤"},
      {u"price !C255¤without discount!c", u"price !C255¤without discount!c"},
      {u"!P12¤big!p, !G65535¤marked!g, !FArial¤font!f", u"!P12¤big!p, !G65535¤marked!g, !FArial¤font!f"},
      {u"!C255¤red!c, !LTerm¤link!l, a¤hidden¤b", u"!C255¤red!c, link, ab"},
      {u"!!C255¤x¤y", u"!!C255y"},  // "!!" is an escaped "!": no code, so a hidden section
      {u"!Cno end", u"!Cno end"},
  };
  for (const auto& c : cases) EXPECT_EQ(RemoveHintLinks(c.Text), c.Shown) << StringToUtf8(c.Text);
}

TEST(KVHintWindow, MeasuresMarkupOnOneLineWhileItFitsInHalfTheWidth) {
  THeadlessDriver ui;
  TKVHintWindow hint(nullptr);
  // "Sum" in bold, " in roubles" plain: one line, grown by 6 and 2.
  EXPECT_EQ(hint.CalcHintRect(600, u"!BSum!b in roubles", nullptr), (TRect{0, 0, 3 * Bold + 11 * Adv + 6, Line + 2}));
  // The link's term is not measured: only its text is.
  EXPECT_EQ(hint.CalcHintRect(600, u"!BSum!b in !LTerm_Rub¤roubles!l", nullptr),
            hint.CalcHintRect(600, u"!BSum!b in roubles", nullptr));
  // A hint without "!" is the platform's measure.
  THintWindow plain(nullptr);
  EXPECT_EQ(hint.CalcHintRect(600, u"Sum in roubles", nullptr), plain.CalcHintRect(600, u"Sum in roubles", nullptr));
}

TEST(KVHintWindow, WrapsAMarkupHintWiderThanHalfTheMaximumWidthAtThatHalf) {
  THeadlessDriver ui;
  TKVHintWindow hint(nullptr);
  // 8 words of 4 characters, the first bold: 199 pixels on one line. Against 400 the half (200)
  // holds it; against 200 the half is 100: "aaaa bbbb cccc dddd " and "eeee ffff gggg hhhh" (a
  // line keeps the space before the word that did not fit).
  const String text = u"!Baaaa!b bbbb cccc dddd eeee ffff gggg hhhh";
  const int first = 4 * Bold + 16 * Adv;
  EXPECT_EQ(hint.CalcHintRect(200, text, nullptr), (TRect{0, 0, first + 6, 2 * Line + 2}));
  // Wider than it needs: no wrap, however long.
  EXPECT_EQ(hint.CalcHintRect(400, text, nullptr), (TRect{0, 0, 4 * Bold + 35 * Adv + 6, Line + 2}));
}

struct THintedForm {
  THeadlessDriver ui;
  std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
  TSwitchedControl* box = new TSwitchedControl(form.get());
  THintedForm(const String& hintText) {
    form->SetBounds(0, 0, 400, 300);
    form->Show();
    box->SetParent(form.get());
    box->SetBounds(10, 10, 100, 30);
    box->SetShowHint(true);
    box->SetHint(hintText);
  }
  THintWindow* HintAfterPause() {
    ui.MoveTo(*box);
    ui.Advance(Application.HintPause);
    return ShownHint(ui);
  }
};

TEST(KVHintWindow, IsTheApplicationsHintWindowAndDrawsTheHintAsMarkupWithoutLinks) {
  ASSERT_EQ(Application.HintWindowClass, &TKVHintWindow::StaticClass());
  THintedForm f(u"Search from the !LTerm_Karetka¤caret!l !Bposition!b.");
  THintWindow* shown = f.HintAfterPause();
  ASSERT_NE(shown, nullptr);
  ASSERT_TRUE(shown->Is<TKVHintWindow>());
  // Two pixels in from the client's left and top (inside the frame's pixel), in the hint text
  // colour; bold where the markup says.
  TRecordingDevice device(shown->Width(), shown->Height());
  TCanvas canvas(&device);
  shown->PaintWindowTree(canvas, {0, 0, shown->Width(), shown->Height()});
  EXPECT_EQ(device.AllText(), u"Search from the caret position.");
  const auto texts = device.Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front().X, 1 + 2);
  EXPECT_EQ(texts.front().Y, 1 + 2);
  for (const TDrawItem& t : texts) {
    EXPECT_EQ(t.Color, clInfoText);
    EXPECT_EQ(t.Font.Style.Contains(TFontStyle::fsBold), t.Text == u"position") << StringToUtf8(t.Text);
  }
}

TEST(KVHintWindow, AControlHintReferenceShowsTheFieldsCurrentHint) {
  TDataModule module;
  auto* field = new TDataStringField(&module);
  field->SetName(u"City");
  field->SetHint(u"Pick the !LTerm_City¤city!l of !Bdelivery!b");
  const String reference = FieldHintReference(*field);
  // The field's hint: its text, then its (empty) value in bold two lines below.
  const String fieldHint = TranslateText(reference);
  ASSERT_TRUE(StartsWith(fieldHint, u"Pick the !LTerm_City¤city!l of !Bdelivery!b\r\n"));
  THintedForm f(reference);
  THintWindow* shown = f.HintAfterPause();
  ASSERT_NE(shown, nullptr);
  // Measured as the field's hint: "Pick the city of " plain, "delivery" bold, three lines.
  EXPECT_EQ(shown->BoundsRect().Width(), 17 * Adv + 8 * Bold + 6);
  EXPECT_EQ(shown->BoundsRect().Height(), 3 * Line + 2);
  TRecordingDevice device(shown->Width(), shown->Height());
  TCanvas canvas(&device);
  shown->PaintWindowTree(canvas, {0, 0, shown->Width(), shown->Height()});
  EXPECT_TRUE(StartsWith(device.AllText(), u"Pick the city of delivery")) << StringToUtf8(device.AllText());
  // Painting keeps the translation as the window's text, never the raw reference.
  EXPECT_EQ(shown->Text(), fieldHint);
}

TEST(KVHintWindow, TheHintSwitchRefusesFrameworkControlHints) {
  THintedForm f(u"!BSum!b");
  {
    TShowControlHintsScope off(false);
    EXPECT_EQ(f.HintAfterPause(), nullptr);
  }
  f.ui.MoveTo(*f.form, {300, 200});
  EXPECT_NE(f.HintAfterPause(), nullptr);
}

}  // namespace
}  // namespace kv
