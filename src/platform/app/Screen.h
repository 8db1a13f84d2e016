// The screen: its monitors and work areas, the forms on it, the active form and control, the cursor
// shown over everything, and the standard fonts. Forms and controls sit above this folder and keep
// the lists here up to date as they appear, activate and go.
#pragma once

#include "platform/app/Input.h"
#include "platform/app/Monitors.h"
#include "platform/classes/Events.h"
#include "platform/graphics/Font.h"

#include <vector>

namespace kv {

class TForm;
class TWinControl;

class TScreen {
 public:
  TScreen();
  TScreen(const TScreen&) = delete;
  TScreen& operator=(const TScreen&) = delete;

  // Monitors (GetMonitors): the primary one first.
  int MonitorCount() const { return int(GetMonitors().size()); }
  const TMonitorInfo& Monitors(int index) const;
  const TMonitorInfo& MonitorFromPoint(TPoint p) const { return kv::MonitorFromPoint(p); }
  // The primary monitor's size and work area; the desktop covers every monitor.
  int Width() const { return GetMonitors().front().Bounds.Width(); }
  int Height() const { return GetMonitors().front().Bounds.Height(); }
  TRect WorkAreaRect() const { return GetMonitors().front().WorkArea; }
  TRect DesktopRect() const { return kv::DesktopRect(); }
  int PixelsPerInch() const { return 96; }

  // Forms that exist, in creation order; kept by the forms themselves.
  int FormCount() const { return int(FForms.size()); }
  TForm* Forms(int index) const { return FForms.at(size_t(index)); }
  const std::vector<TForm*>& FormList() const { return FForms; }
  void AddForm(TForm* form);
  void RemoveForm(TForm* form);

  // The form that has the input and the control in it that has the focus; set by forms as focus
  // moves, cleared when they go.
  TForm* ActiveForm() const { return FActiveForm; }
  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveForm(TForm* form);
  void SetActiveControl(TWinControl* control);
  TNotifyEvent OnActiveFormChange;
  TNotifyEvent OnActiveControlChange;

  // A cursor shown over every control (crDefault: each control's own).
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor cursor);
  // Shows crHourGlass until the matching EndBusyCursor; pairs nest.
  void BeginBusyCursor();
  void EndBusyCursor();

  // Names of the fonts a form may ask for.
  const std::vector<String>& Fonts() const { return FFonts; }
  TFont& HintFont() { return FHintFont; }
  TFont& MenuFont() { return FMenuFont; }
  TFont& IconFont() { return FIconFont; }

 private:
  std::vector<TForm*> FForms;
  TForm* FActiveForm = nullptr;
  TWinControl* FActiveControl = nullptr;
  TCursor FCursor = crDefault;
  std::vector<TCursor> FBusySaved;
  std::vector<String> FFonts;
  TFont FHintFont;
  TFont FMenuFont;
  TFont FIconFont;
};

extern TScreen Screen;

}  // namespace kv
