// A headless presenter for tests and scripted runs: it records every box it is given and answers
// from a script of answers, falling back to a default answer when the script is used up.
#pragma once

#include "platform/dialogs/MessageBoxPresenter.h"

#include <deque>
#include <vector>

namespace kv {

// One box as the presenter received it.
struct TShownBox {
  String Text;
  String Caption;
  uint32_t Flags = 0;
};

class TScriptedPresenter : public TMessageBoxPresenter {
 public:
  explicit TScriptedPresenter(int defaultAnswer = IDOK) : FDefaultAnswer(defaultAnswer) {}

  int Show(const String& text, const String& caption, uint32_t flags) override;

  // Queues the answer of a coming box; answers are used in the order they were queued.
  void Answer(int answer) { FScript.push_back(answer); }
  // The answer given once the script is used up.
  void SetDefaultAnswer(int answer) { FDefaultAnswer = answer; }
  int DefaultAnswer() const { return FDefaultAnswer; }
  // Answers still queued.
  size_t PendingAnswers() const { return FScript.size(); }

  const std::vector<TShownBox>& Boxes() const { return FBoxes; }
  // The last box shown; throws EListError when none was shown.
  const TShownBox& LastBox() const;
  // Forgets the recorded boxes and the queued answers, and puts the default answer back to IDOK.
  void Clear();

 private:
  std::vector<TShownBox> FBoxes;
  std::deque<int> FScript;
  int FDefaultAnswer;
};

}  // namespace kv
