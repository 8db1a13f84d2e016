/*
 * Implements the in-place editors. Each one owns its properties object and sets that object's
 * OnPropertiesChanged in its constructor, so copying settings into it with Assign reapplies them
 * to the control. Keys reach OnEditKeyDown before the edit, and a lost focus is reported through
 * OnEditExit. The button edit shrinks its client area by the width of its buttons, paints them in
 * the frame, and turns mouse presses and the click key into DoButtonClick. ButtonsWidth and
 * ButtonRect must size each button alike, or the reserved room and the drawn buttons differ. The
 * spin edit reads and writes its text through Adjust and ValueText.
 */
#include "platform/treelist/Editors.h"

#include "platform/app/Messages.h"
#include "platform/app/VirtualKeys.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/rtl/FloatText.h"
#include "platform/stdctrls/ClassicDraw.h"

#include <algorithm>

namespace kv {

KV_REGISTER(TcxCustomEdit) {}
KV_REGISTER(TcxTextEdit) { P.Object(u"Properties", &TcxTextEdit::Properties); }
KV_REGISTER(TcxCustomButtonEdit) {}
KV_REGISTER(TcxButtonEdit) { P.Object(u"Properties", &TcxButtonEdit::Properties); }
KV_REGISTER(TcxSpinEdit) { P.Object(u"Properties", &TcxSpinEdit::Properties); }

KV_UNIT_CLASSES(KeepEditorClasses, TcxCustomEdit, TcxTextEdit, TcxCustomButtonEdit, TcxButtonEdit, TcxSpinEdit)

namespace {
// A key as a shortcut value: the virtual key with the platform's modifier bits.
int ShortCutOf(uint16_t key, TShiftState shift) {
  // Example: Ctrl+Enter gives 13 | 0x4000 = 16397, the default ClickKey.
  int value = key;
  if (shift.Contains(ssShift)) value |= 0x2000;
  if (shift.Contains(ssCtrl)) value |= 0x4000;
  if (shift.Contains(ssAlt)) value |= 0x8000;
  return value;
}
}  // namespace

// ---- The base ------------------------------------------------------------------------------------

TcxCustomEdit::TcxCustomEdit(TComponent* owner, std::unique_ptr<TcxCustomEditProperties> properties)
    : TCustomEdit(owner), FProperties(std::move(properties)) {
  // The button edit's constructor later replaces this handler, since a properties object holds a
  // single one.
  FProperties->OnPropertiesChanged = [this](TObject*) { ApplyProperties(); };
}

void TcxCustomEdit::ApplyProperties() { SetReadOnly(FProperties->ReadOnly); }

void TcxCustomEdit::SetEditValue(const TcxEditValue& value) { SetText(EditValueToText(value)); }

void TcxCustomEdit::KeyDown(uint16_t& key, TShiftState shift) {
  // A copy: the handler may end editing and release this editor's handler with it.
  if (TcxEditKeyEvent handler = OnEditKeyDown) handler(this, key, shift);
  // A handler that sets key to 0 stops it here; any other value it leaves in key goes on to the
  // edit.
  if (key != 0) TCustomEdit::KeyDown(key, shift);
}

void TcxCustomEdit::DoExit() {
  TCustomEdit::DoExit();
  FireEvent(OnEditExit, this);
}

void TcxCustomEdit::Dispatch(TMessage& m) {
  if (m.Msg == WM_GETDLGCODE) {
    // Enter, Escape and the arrows end or move editing in the tree list: they are the editor's.
    TCustomEdit::Dispatch(m);
    // The bits are OR'd after the base answer, so the codes the base gave are kept.
    m.Result |= DLGC_WANTALLKEYS | DLGC_WANTARROWS;
    return;
  }
  TCustomEdit::Dispatch(m);
}

TcxTextEdit::TcxTextEdit(TComponent* owner) : TcxCustomEdit(owner, std::make_unique<TcxTextEditProperties>()) {}

// ---- Button edit ---------------------------------------------------------------------------------

TcxCustomButtonEdit::TcxCustomButtonEdit(TComponent* owner)
    : TcxCustomButtonEdit(owner, std::make_unique<TcxCustomButtonEditProperties>()) {}

TcxCustomButtonEdit::TcxCustomButtonEdit(TComponent* owner, std::unique_ptr<TcxCustomButtonEditProperties> properties)
    : TcxCustomEdit(owner, std::move(properties)) {
  // Replaces the base hook. It also applies MaxLength, and RecreateWnd makes NCCalcSize run again
  // with the new ButtonsWidth.
  FProperties->OnPropertiesChanged = [this](TObject*) {
    ApplyProperties();
    SetMaxLength(Properties()->MaxLength);
    // The buttons take room from the client area: the frame is measured anew.
    RecreateWnd();
    Invalidate();
  };
}

int TcxCustomButtonEdit::ButtonsWidth() const {
  int width = 0;
  const TcxEditButtons* buttons = Properties()->Buttons();
  // Example: height 21 with a single border gives a side of 17, so a button of Width 0 is 17 wide;
  // at height 10 the side is held at 8.
  const int side = std::max(Height() - (BorderStyle() == bsSingle ? 4 : 0), 8);
  for (int i = 0; i < buttons->Count(); ++i)
    if (const TcxEditButton* b = buttons->Button(i); b->Visible) width += b->Width > 0 ? b->Width : std::min(side, 17);
  return width;
}

TRect TcxCustomButtonEdit::ButtonRect(int index) const {
  const TcxEditButtons* buttons = Properties()->Buttons();
  if (index < 0 || index >= buttons->Count() || !buttons->Button(index)->Visible) return {};
  const int inset = BorderStyle() == bsSingle ? 2 : 0;
  const int side = std::max(Height() - 2 * inset, 8);
  // Buttons stand from the right edge leftwards, the first one leftmost.
  int right = Width() - inset;
  // Example: width 100, single border, two visible buttons of width 17. right starts at 98, so
  // button 1 gets 81 to 98 and button 0 gets 64 to 81.
  for (int i = buttons->Count() - 1; i >= 0; --i) {
    const TcxEditButton* b = buttons->Button(i);
    if (!b->Visible) continue;
    const int w = b->Width > 0 ? b->Width : std::min(side, 17);
    if (i == index) return Rect(right - w, inset, right, Height() - inset);
    right -= w;
  }
  return {};
}

int TcxCustomButtonEdit::ButtonAt(TPoint p) const {
  // Hidden buttons have an empty rectangle, which holds no point; where rectangles overlap, the
  // lowest index wins.
  for (int i = 0; i < Properties()->Buttons()->Count(); ++i)
    if (PtInRect(ButtonRect(i), p)) return i;
  return -1;
}

void TcxCustomButtonEdit::DoButtonClick(int buttonIndex) {
  if (TcxEditButtonClickEvent handler = Properties()->OnButtonClick) handler(this, buttonIndex);
}

void TcxCustomButtonEdit::WndProc(TMessage& m) {
  // The buttons lie in the frame: a press there is a button's, not the text's.
  const bool client = m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK;
  const bool frame = m.Msg == WM_NCLBUTTONDOWN || m.Msg == WM_NCLBUTTONDBLCLK;
  if (client || frame) {
    TPoint p = LParamToPoint(m.LParam);
    // Frame messages carry screen coordinates, so they are made client-relative first; the
    // ClientInWindow offset then turns every point into the window coordinates ButtonAt expects.
    if (frame) {
      const TPoint origin = ClientOrigin();
      p = {p.X - origin.X, p.Y - origin.Y};
    }
    const TRect inset = ClientInWindow();
    const int index = ButtonAt({p.X + inset.Left, p.Y + inset.Top});
    if (index >= 0) {
      // Focus is taken before the handler runs, so the handler finds the editor focused.
      if (CanFocus() && !Focused()) SetFocus();
      DoButtonClick(index);
      return;
    }
    // A frame press off the buttons is swallowed; a client press off them goes on to the edit.
    if (frame) return;
  }
  TcxCustomEdit::WndProc(m);
}

void TcxCustomButtonEdit::KeyDown(uint16_t& key, TShiftState shift) {
  // Only the first visible default button is clicked. Setting key to 0 and returning before
  // TcxCustomEdit::KeyDown means OnEditKeyDown never sees the click key when such a button exists.
  if (key != 0 && ShortCutOf(key, shift) == Properties()->ClickKey) {
    const TcxEditButtons* buttons = Properties()->Buttons();
    for (int i = 0; i < buttons->Count(); ++i)
      if (buttons->Button(i)->Default && buttons->Button(i)->Visible) {
        key = 0;
        DoButtonClick(i);
        return;
      }
  }
  TcxCustomEdit::KeyDown(key, shift);
}

void TcxCustomButtonEdit::NCCalcSize(TRect& r) {
  TcxCustomEdit::NCCalcSize(r);
  // std::max keeps the client width from going negative when the buttons are wider than the edit.
  r.Right = std::max(r.Left, r.Right - ButtonsWidth());
}

void TcxCustomButtonEdit::NCPaint(TCanvas& canvas) {
  TcxCustomEdit::NCPaint(canvas);
  const TcxEditButtons* buttons = Properties()->Buttons();
  for (int i = 0; i < buttons->Count(); ++i) {
    const TRect r = ButtonRect(i);
    // Hidden buttons give an empty rectangle and are skipped.
    if (r.Width() <= 0) continue;
    DrawFrameControl(canvas, r, DFC_BUTTON, DFCS_BUTTONPUSH);
    const TcxEditButton* b = buttons->Button(i);
    const TColor ink = IsEnabledInParents() ? clBtnText : clGrayText;
    switch (b->Kind) {
      case bkDown: DrawArrow(canvas, r, DFCS_SCROLLDOWN, ink); break;
      case bkEllipsis: {
        canvas.Brush().SetStyle(TBrushStyle::bsSolid);
        canvas.Brush().SetColor(ink);
        // Three 2-by-2 dots 4 pixels apart, centered across the button and 2 pixels below its
        // middle.
        const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2 + 2;
        for (int dx : {-4, 0, 4}) canvas.FillRect(Rect(cx + dx - 1, cy - 1, cx + dx + 1, cy + 1));
        break;
      }
      // bkGlyph and bkText both draw the Caption as text.
      default: {
        TRect t = r;
        canvas.Brush().SetStyle(TBrushStyle::bsClear);
        canvas.Font().SetColor(ink);
        canvas.DrawText(b->Caption, t, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        break;
      }
    }
  }
}

intptr_t TcxCustomButtonEdit::NCHitTest(TPoint screenPos) {
  const TRect inset = ClientInWindow();
  const TPoint origin = ClientOrigin();
  const TPoint p{screenPos.X - origin.X + inset.Left, screenPos.Y - origin.Y + inset.Top};
  // Answering HTBORDER makes a press over a button arrive as a frame message, which WndProc
  // handles.
  if (ButtonAt(p) >= 0) return HTBORDER;
  return TcxCustomEdit::NCHitTest(screenPos);
}

// ---- Spin edit -----------------------------------------------------------------------------------

TcxSpinEdit::TcxSpinEdit(TComponent* owner) : TcxCustomEdit(owner, std::make_unique<TcxCustomSpinEditProperties>()) {}

TcxEditValue TcxSpinEdit::EditValue() const {
  double value = 0;
  // Text that does not parse after Trim gives nothing. A number passes through Adjust, so with
  // vtInt and limits 0 to 10 the text 12.6 reads as 10.
  if (!TextToFloat(Trim(Text()), value)) return {};
  return Properties()->Adjust(value);
}

void TcxSpinEdit::SetEditValue(const TcxEditValue& value) {
  double number = 0;
  if (const double* d = std::get_if<double>(&value)) number = *d;
  else if (const String* s = std::get_if<String>(&value); !s || !TextToFloat(Trim(*s), number)) return SetText(u"");
  SetText(Properties()->ValueText(Properties()->Adjust(number)));
}

void TcxSpinEdit::Spin(double delta) {
  if (ReadOnly()) return;
  double value = 0;
  // Text that is not a number starts the step from 0; with Increment 1, Up on empty text shows 1.
  const TcxEditValue current = EditValue();
  if (const double* d = std::get_if<double>(&current)) value = *d;
  SetText(Properties()->ValueText(Properties()->Adjust(value + delta)));
  // SetModified marks the edit changed, and SelectAll makes the next typed key replace the number.
  SetModified(true);
  SelectAll();
}

void TcxSpinEdit::KeyDown(uint16_t& key, TShiftState shift) {
  // The arrows step the number here; they do not move the tree list's row.
  const TcxCustomSpinEditProperties* p = Properties();
  switch (key) {
    case VK_UP: Spin(p->Increment); break;
    case VK_DOWN: Spin(-p->Increment); break;
    case VK_PRIOR: Spin(p->LargeIncrement); break;
    case VK_NEXT: Spin(-p->LargeIncrement); break;
    default: return TcxCustomEdit::KeyDown(key, shift);
  }
  // The consumed key goes neither to the edit nor to OnEditKeyDown, since the base KeyDown is not
  // called. It is consumed even when Spin returns early for a read-only edit.
  key = 0;
}

}  // namespace kv
