/*
 * Holds the single Screen: the list of forms, the active form and control with their change
 * events, the screen cursor with a stack of cursors saved over busy periods, and the font set.
 * Monitor queries go to GetMonitors.
 */
#include "platform/app/Screen.h"

#include <algorithm>

namespace kv {

TScreen Screen;

TScreen::TScreen() : FFonts{u"Arial", u"Courier New", u"DejaVu Sans", u"MS Sans Serif", u"Tahoma", u"Times New Roman"} {
  FHintFont.SetColor(clInfoText);
  FMenuFont.SetColor(clMenuText);
}

const TMonitorInfo& TScreen::Monitors(int index) const { return GetMonitors().at(size_t(index)); }

void TScreen::AddForm(TForm* form) {
  if (std::find(FForms.begin(), FForms.end(), form) == FForms.end()) FForms.push_back(form);
}

// Clears the active form too, so ActiveForm never points at a removed form; OnActiveFormChange
// fires then.
void TScreen::RemoveForm(TForm* form) {
  std::erase(FForms, form);
  if (FActiveForm == form) SetActiveForm(nullptr);
}

void TScreen::SetActiveForm(TForm* form) {
  if (FActiveForm == form) return;
  FActiveForm = form;
  FireEvent(OnActiveFormChange, nullptr);
}

void TScreen::SetActiveControl(TWinControl* control) {
  if (FActiveControl == control) return;
  FActiveControl = control;
  FireEvent(OnActiveControlChange, nullptr);
}

void TScreen::SetCursor(TCursor cursor) {
  FCursor = cursor;
  SetCurrentCursorShape(cursor);
}

void TScreen::BeginBusyCursor() {
  FBusySaved.push_back(FCursor);
  SetCursor(crHourGlass);
}

// An unmatched call does nothing. Begin, Begin, End leaves crHourGlass, and the second End
// restores the cursor saved first.
void TScreen::EndBusyCursor() {
  if (FBusySaved.empty()) return;
  const TCursor previous = FBusySaved.back();
  FBusySaved.pop_back();
  SetCursor(previous);
}

}  // namespace kv
