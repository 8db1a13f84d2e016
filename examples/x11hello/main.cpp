// x11hello: one form in a real window. Type into the box (a Russian layout types Cyrillic), press
// "Привет" to see the text in a message box, close the window to end.
//
//   x11hello                       # on the display in $DISPLAY
//   x11hello --screenshot FILE     # paints, writes what the server shows to FILE (PNG) and ends
//   x11hello --box-screenshot FILE # the same for the message box "Привет" opens
//   xvfb-run -a x11hello --screenshot hello.png
#include "Units.h"
#include "platform/app/Application.h"
#include "platform/app/MessageQueue.h"
#include "platform/app/Screen.h"
#include "platform/backend/x11/X11Session.h"
#include "platform/controls/Form.h"
#include "platform/dialogs/window/BoxButton.h"
#include "platform/graphics/Canvas.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

using namespace kv;

// Fontconfig, under Pango's text, keeps a little memory it never frees; not ours to report.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace {

// A line of text.
class TCaption : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;

 protected:
  void Paint() override {
    Canvas().Brush().SetColor(Color());
    Canvas().FillRect(ClientRect());
    TRect r = ClientRect();
    Canvas().Brush().SetStyle(TBrushStyle::bsClear);
    Canvas().DrawText(Text(), r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
};

// A one-line entry: what is typed, with Backspace.
class TEntry : public TCustomControl {
 public:
  explicit TEntry(TComponent* owner) : TCustomControl(owner) {
    SetTabStop(true);
    SetColor(clWindow);
  }

 protected:
  void KeyDown(uint16_t& key, TShiftState shift) override {
    if (key == VK_BACK && !Text().empty()) SetText(Text().substr(0, Text().size() - 1));
    TCustomControl::KeyDown(key, shift);
  }
  void KeyPress(char16_t& key) override {
    SetText(Text() + key);
    TCustomControl::KeyPress(key);
  }
  void TextChanged() override {
    TCustomControl::TextChanged();
    Invalidate();
  }
  void DoEnter() override {
    Invalidate();
    TCustomControl::DoEnter();
  }
  void DoExit() override {
    Invalidate();
    TCustomControl::DoExit();
  }
  void Paint() override {
    TCanvas& c = Canvas();
    const TRect r = ClientRect();
    c.Brush().SetColor(clWindow);
    c.FillRect(r);
    c.Brush().SetColor(Focused() ? clHighlight : clBtnShadow);
    c.FrameRect(r);
    c.Brush().SetStyle(TBrushStyle::bsClear);
    TRect text = InflateRect(r, -4, 0);
    c.DrawText(Text() + (Focused() ? u"|" : u""), text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::string screenshot;
  bool box = false;
  for (int i = 1; i < argc; ++i) {
    if ((std::strcmp(argv[i], "--screenshot") == 0 || std::strcmp(argv[i], "--box-screenshot") == 0) && i + 1 < argc) {
      box = std::strcmp(argv[i], "--box-screenshot") == 0;
      screenshot = argv[++i];
    } else {
      std::fprintf(stderr, "usage: x11hello [--screenshot FILE | --box-screenshot FILE]\n");
      return 1;
    }
  }
  InitializeUnits();
  int status = 0;
  {
    auto form = std::make_unique<TForm>();
    form->SetText(u"KV: привет, X11");
    form->SetBounds(200, 150, 360, 170);
    form->SetPosition(poScreenCenter);
    auto* caption = new TCaption(form.get());
    caption->SetParent(form.get());
    caption->SetBounds(16, 12, 320, 24);
    caption->SetText(u"Как вас зовут?");
    auto* entry = new TEntry(form.get());
    entry->SetParent(form.get());
    entry->SetBounds(16, 44, 320, 26);
    entry->SetText(u"Мир");
    auto* hello = new TBoxButton(form.get());
    hello->SetParent(form.get());
    hello->SetBounds(16, 90, 100, 26);
    hello->SetText(u"Привет");
    hello->Default = true;
    hello->OnAnswer = [entry](int) {
      Application.MessageBox(u"Привет, " + entry->Text() + u"!\nЭто окно X11.", u"x11hello", MB_OK | MB_ICONINFORMATION);
    };
    auto* close = new TBoxButton(form.get());
    close->SetParent(form.get());
    close->SetBounds(126, 90, 100, 26);
    close->SetText(u"Закрыть");
    close->OnAnswer = [f = form.get()](int) { f->Close(); };
    form->SetActiveControl(entry);

    if (screenshot.empty()) {
      if (!RunFormInWindow(*form)) {
        std::fprintf(stderr, "x11hello: no X display could be opened (is DISPLAY set?)\n");
        status = 2;
      }
    } else if (auto session = TWindowSession::Open(true)) {
      // Show, wait until the window is on the screen and painted, then read it back.
      form->Show();
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (std::chrono::steady_clock::now() < end &&
             !(session->Backend().Mapped(form->Handle()) && form->UpdateRegion().empty())) {
        Application.ProcessMessages();
        session->Backend().Wait(20);
      }
      Application.ProcessMessages();
      TWinControl* shown = form.get();
      bool saved = false;
      if (box) {
        // Open the box and take its picture from its own loop, then close it.
        Application.OnIdle = [&](TObject*, bool& done) {
          done = false;
          session->Backend().Wait(20);
          TForm* top = Screen.ActiveForm();
          if (saved || !top || top == form.get() || !session->Backend().Mapped(top->Handle()) ||
              !top->UpdateRegion().empty())
            return;
          saved = session->Backend().SaveWindowPng(top->Handle(), Utf8ToString(screenshot));
          PostMessage(top->Handle(), WM_CLOSE);
        };
        hello->Click();
        Application.OnIdle = nullptr;
        shown = nullptr;
      }
      if (shown) saved = session->Backend().SaveWindowPng(form->Handle(), Utf8ToString(screenshot));
      if (saved) {
        std::printf("%s\n", screenshot.c_str());
        std::fflush(stdout);
      } else {
        std::fprintf(stderr, "x11hello: the window did not appear\n");
        status = 2;
      }
    } else {
      std::fprintf(stderr, "x11hello: no X display could be opened (is DISPLAY set?)\n");
      status = 2;
    }
  }
  FinalizeUnits();
  return status;
}
