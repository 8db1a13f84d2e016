#include "platform/backend/x11/X11Session.h"

#include "platform/app/Application.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/controls/Form.h"

namespace kv {

TWindowSession::TWindowSession(std::unique_ptr<TX11Backend> backend) : FBackend(std::move(backend)) {
  FPreviousBackend = SetBackend(FBackend.get());
  FPreviousBoxes = SetMessageBoxPresenter(&FBoxes);
}

TWindowSession::~TWindowSession() {
  SetMessageBoxPresenter(FPreviousBoxes);
  // Windows still shown move back to the previous backend before this one closes its display.
  SetBackend(FPreviousBackend);
}

std::unique_ptr<TWindowSession> TWindowSession::Open(bool wantWindows, const char* displayName) {
  if (!wantWindows) return nullptr;
  std::unique_ptr<TX11Backend> backend = TX11Backend::Open(displayName);
  if (!backend) return nullptr;
  return std::unique_ptr<TWindowSession>(new TWindowSession(std::move(backend)));
}

std::unique_ptr<TBackend> ChooseBackend(bool wantWindows, const char* displayName) {
  if (wantWindows)
    if (std::unique_ptr<TX11Backend> x11 = TX11Backend::Open(displayName)) return x11;
  return std::make_unique<THeadlessBackend>();
}

bool RunFormInWindow(TForm& form) {
  const std::unique_ptr<TWindowSession> session = TWindowSession::Open(true);
  if (!session) return false;
  // The form may free itself when it closes (caFree): watch it through a reference.
  TComponentRef<TForm> watched;
  watched = &form;
  Application.ResetTerminated();
  form.Show();
  while (watched && watched->Visible() && !Application.Terminated()) Application.HandleMessage();
  return true;
}

}  // namespace kv
