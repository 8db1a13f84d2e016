// The edit and its lists: texts handed back by pop-up lists, the pull-down and F1 help.
#include "controls/KVEdit.h"
#include "lookups/CustomLookUp.h"
#include "platform/app/Application.h"
#include "text/boxes/ControlHelp.h"

#include <algorithm>

namespace kv {

namespace {

// The text a list hands back when nothing is to change.
bool IsLeaveUnchanged(const String& text) { return text == u"\n\n"; }

String ControlCharsAsSpaces(String text) {
  std::replace_if(text.begin(), text.end(), [](char16_t c) { return c < 32; }, u' ');
  return text;
}

// Zeroes the help context of the topmost parent while help is shown, so that the platform's own
// help does not answer the same request, and puts it back afterwards.
class TTopHelpContextScope {
 public:
  explicit TTopHelpContextScope(TControl* control) {
    FTop = control;
    while (FTop->Parent()) FTop = FTop->Parent();
    FSaved = FTop->HelpContext();
    FTop->SetHelpContext(0);
  }
  ~TTopHelpContextScope() { FTop->SetHelpContext(FSaved); }
  TTopHelpContextScope(const TTopHelpContextScope&) = delete;
  TTopHelpContextScope& operator=(const TTopHelpContextScope&) = delete;

 private:
  TControl* FTop;
  int32_t FSaved = 0;
};

}  // namespace

void TCustomKVEdit::ReplaceTextFromList(TObject*, const String& newText, const String& textPrefix) {
  if (ReadOnly() || IsLeaveUnchanged(newText)) return;
  String text = newText;
  if (!IsBlank(textPrefix) && !IsBlank(newText) && newText.find(textPrefix) != String::npos)
    text = textPrefix + newText;
  text = ControlCharsAsSpaces(std::move(text));
  const String old = Text();
  SetText(text);
  SetModified(text != old);
  SelectAll();
}

void TCustomKVEdit::InsertTextFromList(TObject* sender, const String& newText, const String& textPrefix) {
  if (ReadOnly() || IsLeaveUnchanged(newText)) return;
  if (CanFocus() && !Focused()) {
    // Taking the focus may select the whole text: the insertion goes where the caret was.
    const int selStart = SelStart(), selLength = SelLength();
    SetFocus();
    SetSelStart(selStart);
    SetSelLength(selLength);
  }
  if (IsBlank(newText)) return;
  const String inserted = ControlCharsAsSpaces(newText);
  const String& old = Text();
  const size_t start = size_t(SelStart());
  String before = old.substr(0, start);
  String after = old.substr(start + size_t(SelLength()));
  if (after.size() > 255) after.resize(255);
  const String text = before + inserted + after;
  SetText(text);
  SetModified(text != old);
  SetSelStart(int(before.size() + inserted.size()));
  if (!IsBlank(textPrefix) && !IsBlank(Text()) && Text().find(textPrefix) == String::npos)
    ReplaceTextFromList(sender, Text(), textPrefix);
}

TSetTextEvent TCustomKVEdit::SetTextCallback() {
  if (GetSetTextMode() == stmInsert)
    return [this](TObject* sender, const String& text, const String& prefix) { InsertTextFromList(sender, text, prefix); };
  return [this](TObject* sender, const String& text, const String& prefix) { ReplaceTextFromList(sender, text, prefix); };
}

void TCustomKVEdit::ButtonClick(int x, int y, int w, int h) {
  if (ReadOnly()) return;
  if (CanFocus() && !Focused()) SetFocus();
  Application.ProcessMessages();
  if (OnPullDown) {
    const TKVEditPullDownEvent handler = OnPullDown;
    handler(this, SetTextCallback(), Text(), x, y, w, h);
  } else if (TCustomLookUp* lookUp = GetLookUp()) {
    lookUp->ShowHelpList(this, GetLookUpReturnStr(), SetTextCallback());
  } else {
    Help();
  }
}

void TCustomKVEdit::Help() {
  TTopHelpContextScope zero(this);
  if (ReadOnly()) {
    if (!IsBlank(Hint())) ShowControlHelp(this);
    return;
  }
  if (OnHelp) {
    const TKVEditHelpEvent handler = OnHelp;
    handler(this, SetTextCallback(), Text());
  } else if (TCustomLookUp* lookUp = GetLookUp(); lookUp && IsBlank(Hint())) {
    lookUp->ShowHelpList(this, GetLookUpReturnStr(), SetTextCallback());
  } else {
    ShowControlHelp(this);
  }
}

}  // namespace kv
