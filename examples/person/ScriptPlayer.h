// Plays a script of user actions against the person form through the headless driver. One step a
// line; blank lines and lines starting with # are skipped:
//
//   type TEXT              types TEXT into the focused control (the rest of the line, as is)
//   key KEY [shift|ctrl|alt]...   presses a key: Enter, Escape, Tab, Space, Back, Delete, Home,
//                          End, Left, Right, Up, Down, F1 ... F12, or a single letter or digit
//   tab / shift-tab        moves the focus on or back
//   clear                  empties the focused edit (End, Shift+Home, Delete)
//   click CONTROL [X Y]    a left click at a control of the form (its centre by default)
//   drop CONTROL           opens the control's pop-up list (F4 in an edit, the box's arrow)
//   pick TEXT              clicks with the mouse on the item TEXT of the open pop-up list
//   advance MS             advances the clock by MS milliseconds
//   expect FIELD TEXT      the field's display text must be TEXT (else the script fails)
//   focused CONTROL        the focus must be in CONTROL (else the script fails)
//   snapshot NAME          draws the form into NN-NAME.png in the output folder
//
// A message box a step raises is answered with OK and written to the log.
#pragma once

#include "PersonDemo.h"

#include "platform/backend/headless/HeadlessDriver.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kv {

// One step of a script, as read.
struct TScriptStep {
  int Line = 0;
  String Verb;
  std::vector<String> Args;  // the words after the verb
  String Rest;               // everything after the verb and one space
};

// A script that cannot be read or a step that cannot be played: says the line.
class EScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a script; an unknown verb or a missing argument is an EScriptError with its line.
std::vector<TScriptStep> ParseScript(const String& text);

// What a played script left.
struct TScriptOutcome {
  std::vector<String> Pictures;  // the PNG files written, in order
  std::vector<String> Log;       // one line per step, the boxes shown, the failed expectations
  int FailedExpectations = 0;
};

// Called with each snapshot's name and page before it is written.
using TSnapshotEvent = std::function<void(const String& name, TCairoDevice& page)>;

// Plays the steps against the stage's form, writing the pictures into dir (made when missing).
TScriptOutcome PlayScript(THeadlessDriver& ui, TScriptStage& demo, const std::vector<TScriptStep>& steps,
                          const String& dir, const TSnapshotEvent& onSnapshot = nullptr);

}  // namespace kv
