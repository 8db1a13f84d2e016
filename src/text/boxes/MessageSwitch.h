// The switch that silences the boxes of user-input failures. The message box calls that show a
// string or a text (ShowResMessage, ShowTextMessage and the calls by kind) answer without a box
// while it is off, and the value readers and checks consult it before they report. It lives with
// the boxes so that the readers depend on the boxes and never the other way round.
#pragma once

namespace kv {

// True after start-up. Callers switch it off around silent checks and restore it.
extern bool MessagesEnabled;

// Sets MessagesEnabled for the lifetime of the scope and restores it afterwards.
class TMessagesEnabledScope {
 public:
  explicit TMessagesEnabledScope(bool enabled) : FSaved(MessagesEnabled) { MessagesEnabled = enabled; }
  ~TMessagesEnabledScope() { MessagesEnabled = FSaved; }
  TMessagesEnabledScope(const TMessagesEnabledScope&) = delete;
  TMessagesEnabledScope& operator=(const TMessagesEnabledScope&) = delete;

 private:
  bool FSaved;
};

}  // namespace kv
