/*
 * Builds and runs one modal message box. Setup measures the text, places icon, text and a centred
 * row of buttons, and wires each button's OnAnswer to Choose; it runs before Execute, which shows
 * the box modally and returns FAnswer. An answer arrives only through Choose (a button, Enter or
 * Escape) or through CloseQuery taking the Escape answer; if FAnswer is still 0 when the loop
 * ends, Execute falls back to CancelAnswer. TWindowBoxPresenter builds, runs and destroys a new
 * box for each call.
 */
#include "platform/dialogs/window/MessageBoxWindow.h"

#include "platform/app/Screen.h"
#include "platform/backend/Backend.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/dialogs/window/BoxButton.h"
#include "platform/graphics/Canvas.h"

#include <algorithm>
#include <memory>

namespace kv {

KV_REGISTER(TMessageBoxForm) {}

namespace {

constexpr int Margin = 12;
constexpr int IconSize = 32;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 23;
constexpr int ButtonGap = 6;
constexpr int MaxTextWidth = 420;

struct TButtonSpec {
  int Answer;
  const char16_t* Caption;
};

// The flags' type bits pick the buttons in order, and the first becomes the default. MB_OK and any
// unknown type give a lone OK, so the list is never empty.
std::vector<TButtonSpec> ButtonsFor(uint32_t flags) {
  switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, u"OK"}, {IDCANCEL, u"Отмена"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, u"Прервать"}, {IDRETRY, u"Повтор"}, {IDIGNORE, u"Пропустить"}};
    case MB_YESNOCANCEL: return {{IDYES, u"Да"}, {IDNO, u"Нет"}, {IDCANCEL, u"Отмена"}};
    case MB_YESNO: return {{IDYES, u"Да"}, {IDNO, u"Нет"}};
    case MB_RETRYCANCEL: return {{IDRETRY, u"Повтор"}, {IDCANCEL, u"Отмена"}};
    default: return {{IDOK, u"OK"}};
  }
}

}  // namespace

int TMessageBoxForm::EscapeAnswer(uint32_t flags) {
  switch (flags & MB_TYPEMASK) {
    case MB_OK: return IDOK;
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL: return IDCANCEL;
    default: return 0;  // Yes/No and Abort/Retry/Ignore must be answered with a button
  }
}

int TMessageBoxForm::CancelAnswer(uint32_t flags) {
  // Yes/No gives No; Abort/Retry/Ignore and any other type without an Escape answer give Abort.
  if (const int escape = EscapeAnswer(flags)) return escape;
  return (flags & MB_TYPEMASK) == MB_YESNO ? IDNO : IDABORT;
}

TMessageBoxForm::TMessageBoxForm(TComponent* owner) : TForm(owner) {
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
}

void TMessageBoxForm::Setup(const String& text, const String& caption, uint32_t flags) {
  FMessage = text;
  FFlags = flags;
  FAnswer = 0;
  SetText(caption);
  // Setup may run again on the same box, so buttons from an earlier layout are deleted first.
  for (TBoxButton* b : FButtons) delete b;
  FButtons.clear();

  // The text's extent, wrapped at MaxTextWidth, on the device the backend measures with.
  TCanvas measure(&CurrentBackend().MeasureDevice());
  measure.SetFont(Font());
  TRect textExtent{0, 0, MaxTextWidth, 0};
  // An empty text is measured as one space, so the text area keeps the height of one line.
  measure.DrawText(text.empty() ? String(u" ") : text, textExtent, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  // A word longer than the line is cut at the box's edge rather than widening the box off screen.
  textExtent.Right = std::min(textExtent.Right, MaxTextWidth);
  const bool icon = (flags & MB_ICONMASK) != 0;
  const int textLeft = Margin + (icon ? IconSize + Margin : 0);
  const int textHeight = textExtent.Height();
  const int bodyHeight = std::max(textHeight, icon ? IconSize : 0);
  FIconRect = icon ? Bounds(Margin, Margin, IconSize, IconSize) : TRect{};
  // The text is centred vertically against the icon: a 16-pixel-high text beside the 32-pixel icon
  // starts at 12 + (32 - 16) / 2 = 20.
  FTextRect = Bounds(textLeft, Margin + (bodyHeight - textHeight) / 2, textExtent.Width(), textHeight);

  const std::vector<TButtonSpec> specs = ButtonsFor(flags);
  const int buttonsWidth = int(specs.size()) * ButtonWidth + int(specs.size() - 1) * ButtonGap;
  // For Yes/No without an icon and a 100-pixel text, the buttons take 2 * 75 + 6 = 156, the
  // candidates are 124, 180 and 180, and the box is 180 wide with the buttons starting at (180 -
  // 156) / 2 = 12.
  const int clientWidth = std::max({textLeft + textExtent.Width() + Margin, buttonsWidth + 2 * Margin, 180});
  const int buttonsTop = Margin + bodyHeight + Margin + 4;
  SetClientSize(clientWidth, buttonsTop + ButtonHeight + Margin);

  int x = (clientWidth - buttonsWidth) / 2;
  for (const TButtonSpec& spec : specs) {
    auto* b = new TBoxButton(this);
    b->SetParent(this);
    b->SetText(spec.Caption);
    b->Answer = spec.Answer;
    b->SetBounds(x, buttonsTop, ButtonWidth, ButtonHeight);
    // Each button is owned by the box and captures it, so every press ends in Choose.
    b->OnAnswer = [this](int answer) { Choose(answer); };
    FButtons.push_back(b);
    x += ButtonWidth + ButtonGap;
  }
  // The first button is the default one and has the focus when the box opens.
  FButtons.front()->Default = true;
  SetActiveControl(FButtons.front());
}

int TMessageBoxForm::Execute() {
  ShowModal();
  return FAnswer ? FAnswer : CancelAnswer(FFlags);
}

void TMessageBoxForm::Choose(int answer) {
  FAnswer = answer;
  // Execute reads FAnswer; the modal result only closes the box.
  SetModalResult(mrOk);
}

bool TMessageBoxForm::CloseQuery() {
  // The close box (or Close) on a box that must be answered with a button keeps it open.
  if (!FAnswer) {
    const int escape = EscapeAnswer(FFlags);
    // Refusing keeps the box open; otherwise the Escape answer is recorded before the base check
    // runs.
    if (!escape) return false;
    FAnswer = escape;
  }
  return TForm::CloseQuery();
}

void TMessageBoxForm::DialogKey(TMessage& m) {
  if (m.Msg == CM_DIALOGKEY && m.WParam == VK_RETURN) {
    auto* focused = dynamic_cast<TBoxButton*>(ActiveControl());
    // Enter presses the focused box button, or the first one when the focus is on no box button.
    TBoxButton* target = focused ? focused : FButtons.empty() ? nullptr : FButtons.front();
    if (target) target->Click();
    // Result 1 marks the key as handled, so TForm::DialogKey does not see it.
    m.Result = 1;
    return;
  }
  if (m.Msg == CM_DIALOGKEY && m.WParam == VK_ESCAPE) {
    if (const int escape = EscapeAnswer(FFlags)) Choose(escape);
    // Escape is consumed even on a box where it gives no answer.
    m.Result = 1;
    return;
  }
  TForm::DialogKey(m);
}

void TMessageBoxForm::Paint() {
  TCanvas& c = Canvas();
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Brush().SetColor(clBtnFace);
  c.FillRect(ClientRect());
  if (!IsRectEmpty(FIconRect)) PaintIcon(c);
  TRect r = FTextRect;
  c.Brush().SetStyle(TBrushStyle::bsClear);
  c.Font().SetColor(clWindowText);
  // Uses the same flags as Setup's measurement, so the text wraps inside FTextRect as it was
  // measured.
  c.DrawText(FMessage, r, DT_WORDBREAK | DT_NOPREFIX);
  TForm::Paint();
}

void TMessageBoxForm::PaintIcon(TCanvas& c) {
  const TRect r = FIconRect;
  const uint32_t icon = FFlags & MB_ICONMASK;
  TColor fill = TColor(0x00C06000);  // blue (BGR): information and question
  // Information, question and any other icon flag share the blue circle; only question changes the
  // glyph.
  String glyph = icon == MB_ICONQUESTION ? u"?" : u"i";
  c.Pen().SetColor(clBlack);
  if (icon == MB_ICONWARNING) {
    fill = TColor(0x0000D0FF);  // amber
    const TPoint triangle[] = {{r.Left + IconSize / 2, r.Top}, {r.Right - 1, r.Bottom - 2}, {r.Left, r.Bottom - 2}};
    c.Brush().SetStyle(TBrushStyle::bsSolid);
    c.Brush().SetColor(fill);
    c.Polygon(triangle);
    glyph = u"!";
  } else {
    if (icon == MB_ICONERROR) {
      fill = TColor(0x000000D0);  // red
      glyph = u"×";
    }
    c.Brush().SetStyle(TBrushStyle::bsSolid);
    c.Brush().SetColor(fill);
    c.Ellipse(r);
  }
  TFont& f = c.Font();
  // The canvas font also draws the message text, so its style and size are saved here and restored
  // after the glyph.
  const TFontStyles savedStyle = f.Style();
  const int savedSize = f.Size();
  f.SetStyle(TFontStyles{TFontStyle::fsBold});
  f.SetSize(14);
  f.SetColor(icon == MB_ICONWARNING ? clBlack : clWhite);
  c.Brush().SetStyle(TBrushStyle::bsClear);
  TRect g = r;
  // Moves the glyph down into the wider lower part of the triangle.
  if (icon == MB_ICONWARNING) g.Top += 6;
  c.DrawText(glyph, g, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  f.SetStyle(savedStyle);
  f.SetSize(savedSize);
}

int TWindowBoxPresenter::Show(const String& text, const String& caption, uint32_t flags) {
  auto box = std::make_unique<TMessageBoxForm>();
  box->Setup(text, caption, flags);
  return box->Execute();
}

}  // namespace kv
