// What the control classes share with the control layer (mouse routing, hints, modal forms) and
// nobody else needs: tracked controls that must be forgotten when a control goes.
#pragma once

#include <cstdint>
#include <vector>

namespace kv {

class TControl;
class TForm;
class TWinControl;
struct TMessage;

namespace controls_internal {
// A control is going: it stops being the capture, the control under the mouse and the hint control.
void ControlGoing(TControl* control);
// The mouse capture of the control layer (graphic controls included).
TControl* CaptureControl();
void SetCaptureControl(TControl* control);
// Modal forms, innermost last.
void PushModal(TForm* form);
void PopModal(TForm* form);
TForm* TopModal();
// The modal forms, innermost first.
std::vector<TForm*> ModalForms();
bool IsModal(const TForm* form);
// Whether a message may reach control now: input to windows under a modal form is dropped.
bool InputAllowed(TControl* control, uint32_t msg);
// Delivers a mouse message that reached a top-level window to the control it is for (the capture,
// else the control under the point) in that control's client coordinates.
void RouteMouse(TWinControl* topLevel, TMessage& message);
// The pop-up window (drop-down list, menu) that holds the backend's grab, or nullptr.
TWinControl* GrabbingPopup();
void PopupShown(TWinControl* popup);
void PopupHidden(TWinControl* popup);
// A button press that reached a top-level window outside the grabbing pop-up closes the pop-up
// (WM_CANCELMODE, then hidden if it is still up) and is used up: true when it did so.
bool DismissPopup(TWinControl* topLevel, const TMessage& message);
// Makes sure the control layer is plugged into the application (idempotent).
void InstallControlLayer();
}  // namespace controls_internal

}  // namespace kv
