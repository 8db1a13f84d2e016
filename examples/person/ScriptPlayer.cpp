/*
 * Reads a line-based script of user actions and plays it against a stage's form through the
 * headless driver. ParseScript turns the text into TScriptStep records and checks each verb
 * against a table of minimum word counts. PlayScript creates the output folder and hands each step
 * to a TPlayer. TPlayer dispatches on the verb, pumps messages, and logs any message boxes the
 * step raised. Read and play errors go through Fail as an EScriptError naming the line; failed
 * expect and focused checks are only counted and logged, so play goes on.
 */
#include "ScriptPlayer.h"

#include "controls/KVEdit.h"
#include "lookups/controls/CustomLookUpList.h"
#include "platform/app/VirtualKeys.h"
#include "platform/io/AtomicSave.h"
#include "platform/io/FileSystem.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace kv {

namespace {

// The verbs and how many words each needs at least.
const std::map<String, size_t>& Verbs() {
  // The number is the minimum count of Args that ParseScript demands; type has 0 because its text
  // is checked separately on Rest, and key's modifiers are optional beyond the key name.
  static const std::map<String, size_t> verbs = {
      {u"type", 0},  {u"key", 1},    {u"tab", 0},     {u"shift-tab", 0}, {u"clear", 0},   {u"click", 1},
      {u"drop", 1},  {u"pick", 1},   {u"advance", 1}, {u"expect", 1},    {u"snapshot", 1}, {u"focused", 1}};
  return verbs;
}

[[noreturn]] void Fail(int line, const std::string& what) {
  throw EScriptError("line " + std::to_string(line) + ": " + what);
}

uint16_t KeyCode(const String& name, int line) {
  static const std::map<String, uint16_t> keys = {
      {u"ENTER", VK_RETURN}, {u"ESCAPE", VK_ESCAPE}, {u"TAB", VK_TAB},   {u"SPACE", VK_SPACE},
      {u"BACK", VK_BACK},    {u"DELETE", VK_DELETE}, {u"HOME", VK_HOME}, {u"END", VK_END},
      {u"LEFT", VK_LEFT},    {u"RIGHT", VK_RIGHT},   {u"UP", VK_UP},     {u"DOWN", VK_DOWN}};
  const String upper = UpperCase(name);
  if (auto it = keys.find(upper); it != keys.end()) return it->second;
  // A single letter or digit returns the upper-cased character itself as the key code.
  if (upper.size() == 1 && ((upper[0] >= u'A' && upper[0] <= u'Z') || (upper[0] >= u'0' && upper[0] <= u'9')))
    return upper[0];
  if (upper.size() >= 2 && upper[0] == u'F') {
    int n = 0;
    // The loop stops once n passes 12, so a long digit run cannot overflow. "F5" gives VK_F1+4,
    // while "F13" and "F123" end with n above 12 and reach the Fail below.
    for (size_t i = 1; i < upper.size() && n <= 12; ++i) {
      if (upper[i] < u'0' || upper[i] > u'9') Fail(line, "unknown key " + StringToUtf8(name));
      n = n * 10 + (upper[i] - u'0');
    }
    if (n >= 1 && n <= 12) return uint16_t(VK_F1 + n - 1);
  }
  Fail(line, "unknown key " + StringToUtf8(name));
}

int Number(const String& text, int line) {
  int n = 0;
  // At most 7 digits keeps n below 10,000,000, well inside int; no sign is accepted, so negative
  // numbers are refused.
  if (text.empty() || text.size() > 7) Fail(line, "not a number: " + StringToUtf8(text));
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') Fail(line, "not a number: " + StringToUtf8(text));
    n = n * 10 + (c - u'0');
  }
  return n;
}

// This is the integer midpoint: Left 10, Right 30, Top 20, Bottom 40 give (20, 30).
TPoint Center(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

// The combo box under control (at any depth: a wizard's page lies in a panel) whose list is open.
TCustomComboBox* DroppedCombo(const TWinControl& control) {
  // The search is depth-first in child order, so the first dropped combo found wins.
  for (int i = 0; i < control.ControlCount(); ++i) {
    auto* child = dynamic_cast<TWinControl*>(control.Controls(i));
    if (!child) continue;
    if (auto* combo = dynamic_cast<TCustomComboBox*>(child); combo && combo->DroppedDown()) return combo;
    if (TCustomComboBox* inner = DroppedCombo(*child)) return inner;
  }
  return nullptr;
}

// Plays one script against one demo.
class TPlayer {
 public:
  TPlayer(THeadlessDriver& ui, TScriptStage& demo, const String& dir, const TSnapshotEvent& onSnapshot)
      : FUi(ui), FDemo(demo), FDir(dir), FOnSnapshot(onSnapshot) {}

  // The box count is taken before the step, so only boxes raised by this step, once messages are
  // processed, are logged.
  void Step(const TScriptStep& s) {
    const size_t boxes = FUi.Boxes().Boxes().size();
    Play(s);
    FUi.ProcessMessages();
    const auto& shown = FUi.Boxes().Boxes();
    for (size_t i = boxes; i < shown.size(); ++i) FOutcome.Log.push_back(u"  box: " + shown[i].Text);
  }

  TScriptOutcome FOutcome;

 private:
  void Play(const TScriptStep& s) {
    FOutcome.Log.push_back(s.Verb + (s.Rest.empty() ? u"" : u" " + s.Rest));
    if (s.Verb == u"type") {
      FUi.TypeText(s.Rest);
    } else if (s.Verb == u"key") {
      TShiftState shift;
      for (size_t i = 1; i < s.Args.size(); ++i) {
        const String m = UpperCase(s.Args[i]);
        if (m == u"SHIFT") shift.Include(ssShift);
        else if (m == u"CTRL") shift.Include(ssCtrl);
        else if (m == u"ALT") shift.Include(ssAlt);
        else Fail(s.Line, "unknown modifier " + StringToUtf8(s.Args[i]));
      }
      FUi.PressKey(KeyCode(s.Args[0], s.Line), shift);
    } else if (s.Verb == u"tab") {
      FUi.Tab();
    } else if (s.Verb == u"shift-tab") {
      FUi.ShiftTab();
    } else if (s.Verb == u"clear") {
      // End then Shift+Home selects from the end back to the start, and Delete removes that
      // selection.
      FUi.PressKey(VK_END);
      FUi.PressKey(VK_HOME, {ssShift});
      FUi.PressKey(VK_DELETE);
    } else if (s.Verb == u"click") {
      TWinControl& c = Control(s);
      // Coordinates are used only when both X and Y are given; with a single extra word the plain
      // click is used.
      if (s.Args.size() >= 3)
        FUi.Click(c, {Number(s.Args[1], s.Line), Number(s.Args[2], s.Line)});
      else
        FUi.Click(c);
    } else if (s.Verb == u"drop") {
      Drop(Control(s));
    } else if (s.Verb == u"pick") {
      Pick(s);
    } else if (s.Verb == u"advance") {
      FUi.Advance(uint64_t(Number(s.Args[0], s.Line)));
    } else if (s.Verb == u"expect") {
      Expect(s);
    } else if (s.Verb == u"snapshot") {
      Snapshot(s.Args[0]);
    } else if (s.Verb == u"focused") {
      TWinControl& c = Control(s);
      if (!c.Focused()) {
        ++FOutcome.FailedExpectations;
        FOutcome.Log.push_back(u"  FAILED: the focus is not in " + s.Args[0]);
      }
    }
  }

  // A lookup failure in the stage is rethrown as an EScriptError carrying the step's line.
  TWinControl& Control(const TScriptStep& s) {
    try {
      return FDemo.Control(s.Args[0]);
    } catch (const std::exception& e) {
      Fail(s.Line, e.what());
    }
  }

  void Drop(TWinControl& c) {
    // The control is focused first so that the F4 fallback below reaches it.
    if (!c.Focused() && c.CanFocus()) c.SetFocus();
    FUi.ProcessMessages();
    if (auto* combo = dynamic_cast<TCustomComboBox*>(&c)) {
      // The arrow at the right end of the box: its own list, or the lookup's pop-up list.
      FUi.Click(*combo, {combo->ClientWidth() - 6, combo->ClientHeight() / 2});
      return;
    }
    if (auto* edit = dynamic_cast<TCustomKVEdit*>(&c); edit && edit->HasButton()) {
      // The edit's button, outside its client area.
      const TRect b = edit->ButtonRect();
      const TRect inset = edit->ClientInWindow();
      // The button's centre is in window coordinates and is shifted by the client inset. With
      // button Left 100, Right 120 and inset Left 2, the x is 108.
      FUi.Click(*edit, {(b.Left + b.Right) / 2 - inset.Left, (b.Top + b.Bottom) / 2 - inset.Top});
      return;
    }
    FUi.PressKey(VK_F4);
  }

  void Pick(const TScriptStep& s) {
    // A lookup pop-up is checked before any dropped combo; its captions must equal Rest exactly.
    if (TCustomLookUpList* list = TCustomLookUpList::CurrentPopup()) {
      for (int32_t i = 0; i < list->CellCount(); ++i)
        if (list->GetCaption(i, false) == s.Rest) {
          FUi.Click(*list, Center(list->CellRect(i)));
          return;
        }
      Fail(s.Line, "the open list has no item " + StringToUtf8(s.Rest));
    }
    if (TCustomComboBox* combo = DroppedCombo(FDemo.Form())) {
      const int index = combo->Items()->IndexOf(s.Rest);
      if (index < 0) Fail(s.Line, "the open list has no item " + StringToUtf8(s.Rest));
      TComboListWindow* list = combo->ListWindow();
      // This only scrolls up, when the item lies above the top row: index 2 with top 5 sets top 2,
      // while index 8 with top 5 leaves the top row as it is.
      list->SetTopIndex(std::min(index, list->TopIndex()));
      FUi.Click(*list, Center(list->ItemRect(index)));
      return;
    }
    Fail(s.Line, "no pop-up list is open");
  }

  void Expect(const TScriptStep& s) {
    TCustomKVField* field = FDemo.FindField(s.Args[0]);
    if (!field) Fail(s.Line, "no field " + StringToUtf8(s.Args[0]));
    // The wanted text is Rest after the field name and one space. "expect Age 42" wants "42", and
    // a bare "expect Age" wants the empty text. Only the displayed text is trimmed before
    // comparing.
    const String wanted = s.Rest.size() > s.Args[0].size() ? s.Rest.substr(s.Args[0].size() + 1) : String();
    const String got = field->GetDisplayText();
    if (TrimRight(got) == wanted) return;
    ++FOutcome.FailedExpectations;
    FOutcome.Log.push_back(u"  FAILED: " + s.Args[0] + u" is '" + got + u"', expected '" + wanted + u"'");
  }

  void Snapshot(const String& name) {
    char number[8];
    // The counter is raised before formatting, so the third snapshot "form" becomes
    // DIR/03-form.png.
    std::snprintf(number, sizeof number, "%02d-", ++FPictures);
    const String path = FDir + u"/" + Utf8ToString(number) + name + u".png";
    TForm& form = FDemo.Form();
    // A form of zero size still gets a 1×1 page.
    TCairoDevice page(std::max(form.Width(), 1), std::max(form.Height(), 1), clWhite);
    FDemo.Paint(FUi, page);
    // The callback can draw on the page before it is encoded and saved.
    if (FOnSnapshot) FOnSnapshot(name, page);
    SaveFileAtomically(path, page.EncodePng());
    FOutcome.Pictures.push_back(path);
  }

  THeadlessDriver& FUi;
  TScriptStage& FDemo;
  String FDir;
  TSnapshotEvent FOnSnapshot;
  int FPictures = 0;
};

}  // namespace

std::vector<TScriptStep> ParseScript(const String& text) {
  std::vector<TScriptStep> steps;
  int line = 0;
  // The line is counted before skipping blanks and comments, so error numbers match the file's
  // lines.
  for (String raw : SplitString(text, u'\n')) {
    ++line;
    // A trailing CR is stripped so that CRLF files parse the same way.
    if (!raw.empty() && raw.back() == u'\r') raw.pop_back();
    const String trimmed = Trim(raw);
    if (trimmed.empty() || trimmed[0] == u'#') continue;
    TScriptStep step;
    step.Line = line;
    const size_t space = trimmed.find(u' ');
    step.Verb = trimmed.substr(0, space);
    // "type" keeps its text as written, spaces included; the others are trimmed.
    const size_t start = raw.find_first_not_of(u" \t");
    // The trimmed text starts at raw's first non-blank, so the verb ends at start+space in raw.
    // For "  type  hi " (start 2, space 4), Rest is raw.substr(7) = " hi ", which type keeps as
    // written.
    if (space != String::npos) step.Rest = raw.substr(start + space + 1);
    if (step.Verb != u"type") step.Rest = Trim(step.Rest);
    for (const String& word : SplitString(step.Rest, u' '))
      if (!word.empty()) step.Args.push_back(word);
    auto verb = Verbs().find(step.Verb);
    if (verb == Verbs().end()) Fail(line, "unknown step " + StringToUtf8(step.Verb));
    // Args are counted after splitting on spaces with empty words dropped, so repeated spaces do
    // not add words.
    if (step.Args.size() < verb->second) Fail(line, StringToUtf8(step.Verb) + " needs an argument");
    if (step.Verb == u"type" && step.Rest.empty()) Fail(line, "type needs a text");
    steps.push_back(std::move(step));
  }
  return steps;
}

TScriptOutcome PlayScript(THeadlessDriver& ui, TScriptStage& demo, const std::vector<TScriptStep>& steps,
                          const String& dir, const TSnapshotEvent& onSnapshot) {
  ForceDirectories(dir);
  TPlayer player(ui, demo, dir, onSnapshot);
  for (const TScriptStep& step : steps) player.Step(step);
  // The outcome is moved out of the player, which is destroyed at return.
  return std::move(player.FOutcome);
}

}  // namespace kv
