/*
 * Implements the test controls. TLoggingBox appends one text line per enter, exit, key and
 * character to the vector it was given, then calls the base method so normal handling goes on, and
 * it answers WM_GETDLGCODE with its DialogCode field. TPushButton turns Enter and Escape dialog
 * keys into clicks when it is Default or Cancel, and a click passes its ModalResult to its form.
 * NewShownForm gives a shown form at a fixed place and size.
 */
#include "ControlsTestSupport.h"

namespace kv::test {

TLoggingBox::TLoggingBox(TComponent* owner, std::vector<std::string>* log, const char* name)
    : TCustomControl(owner), Log(log), Tag(name) {
  // A tab stop lets Tab walks reach each box; all boxes start at (0, 0) with size 50x20.
  SetTabStop(true);
  SetBounds(0, 0, 50, 20);
}

void TLoggingBox::DoEnter() {
  Log->push_back("enter " + Tag);
  TCustomControl::DoEnter();
}

void TLoggingBox::DoExit() {
  Log->push_back("exit " + Tag);
  TCustomControl::DoExit();
}

void TLoggingBox::KeyDown(uint16_t& key, TShiftState shift) {
  // Entries read "key <tag> <code>", the form the tests compare against.
  Log->push_back("key " + Tag + " " + std::to_string(key));
  TCustomControl::KeyDown(key, shift);
}

void TLoggingBox::KeyPress(char16_t& key) {
  Log->push_back("char " + Tag + " " + std::to_string(int(key)));
  TCustomControl::KeyPress(key);
}

void TLoggingBox::Paint() {
  // Paints counts each paint, so tests can check how often the box was painted.
  ++Paints;
  Canvas().Brush().SetColor(clWhite);
  Canvas().FillRect(ClientRect());
}

void TLoggingBox::Dispatch(TMessage& m) {
  // DialogCode decides which keys the box keeps; DLGC_WANTTAB keeps Tab from moving focus.
  if (m.Msg == WM_GETDLGCODE) {
    m.Result = DialogCode;
    return;
  }
  TCustomControl::Dispatch(m);
}

TPushButton::TPushButton(TComponent* owner) : TCustomControl(owner) {
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
}

void TPushButton::Click() {
  // The form's ModalResult is set only inside a form and only for a button with a result; then the
  // base Click raises OnClick.
  if (TForm* form = GetParentForm(this); form && ModalResult != mrNone) form->SetModalResult(ModalResult);
  TCustomControl::Click();
}

void TPushButton::Dispatch(TMessage& m) {
  if (m.Msg == CM_DIALOGKEY) {
    // Enter counts only for a Default button and Escape only for a Cancel one. CanFocus keeps
    // hidden or disabled buttons out, and a Result of 1 marks the key as used. Any CM_DIALOGKEY
    // returns here without reaching the base.
    const bool enter = m.WParam == VK_RETURN && Default;
    const bool escape = m.WParam == VK_ESCAPE && Cancel;
    if ((enter || escape) && CanFocus()) {
      Click();
      m.Result = 1;
    }
    return;
  }
  TCustomControl::Dispatch(m);
}

TForm* NewShownForm(TComponent* owner) {
  auto* form = new TForm(owner);
  // With no owner, the caller owns the form and must free it.
  form->SetBounds(100, 100, 400, 300);
  form->Show();
  return form;
}

}  // namespace kv::test
