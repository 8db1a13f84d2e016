// TCheckResult: reset rules, the message table of the check codes and the message box by level.
#include "text/verdicts/CheckResult.h"

#include "platform/rtl/Format.h"
#include "platform/rtl/NoValue.h"
#include "platform/rtl/StringTable.h"
#include "text/boxes/MessageBoxes.h"
#include "platform/classes/PropertyRegistry.h"
#include "text/verdicts/ValueParse.h"

namespace kv {

KV_REGISTER(TCheckResult) {}

namespace {

std::unique_ptr<TCheckResult> gCheckResult;

// Loads the template of a string-table number and fills it with args.
String FormatString(int id, const TFormatArgs& args) { return Format(LoadStr(id), args); }

}  // namespace

TCheckResult::TCheckResult() { Reset(); }

void TCheckResult::Reset() {
  // Fields are cleared only while a code is set: Text filled while the code is 0 survives
  // SetCode(5), but changing from code 5 to 4 clears everything first.
  if (MessageId != 0) {
    Clear();
    FieldKind = 0;
    MessageId = 0;
    Value = MinValue = MaxValue = UNDEFINED_FLOAT;
    Message.clear();
    Text.clear();
    Symbol.clear();
    Caption.clear();
    LookUpName.clear();
    Units.clear();
    MessageLevel = 0;
  }
  RetryWithCurrentText = false;
}

bool TCheckResult::SetCode(int32_t code) {
  // Repeating the current code keeps every field; only a change of code resets.
  if (code != MessageId) {
    Reset();
    MessageId = code;
  }
  ErrorSeen = ErrorSeen || code != 0;
  return ErrorSeen;
}

void TCheckResult::SetMessageId(int32_t value) { SetCode(value); }

void TCheckResult::GetMessage(String& text) const {
  // From 128 up the base class composes the message from the parameter lists, and the check fields
  // are ignored.
  if (MessageId >= 128) {
    TParamsObject::GetMessage(text);
    return;
  }
  // The "in field ..." variant takes the caption, closed by the markup reset, as its first
  // parameter.
  auto variant = [this](int withoutCaption, int withCaption, TFormatArgs args) {
    if (Caption.empty()) return FormatString(withoutCaption, args);
    // Example: with Caption "Width" and code 4, the arguments become "Width!_" followed by the
    // quoted text, formatted by string 2728.
    args.insert(args.begin(), Caption + u"!_");
    return FormatString(withCaption, args);
  };
  // The user's text and symbol are quoted as excerpts: a message stays short however long they are.
  const String quotedText = QuotedExcerpt(Text);
  const String quotedSymbol = QuotedExcerpt(Symbol);
  // String 2742 names the text first and the field second.
  auto notInList = [&] {
    return Caption.empty() ? FormatString(2741, {quotedText})
                           : FormatString(2742, {quotedText, Caption + u"!_"});
  };
  // Codes without a case here, such as 2 or 3, give an empty message.
  switch (MessageId) {
    case 1:
      switch (FieldKind) {
        case 6: text = variant(2735, 2736, {}); break;
        case 8: case 9: text = variant(2719, 2720, {}); break;
        case 0: case 1: case 11: text = variant(2737, 2738, {}); break;
        default: text = variant(2733, 2734, {}); break;
      }
      break;
    case 4: text = variant(2727, 2728, {quotedText}); break;
    case 5:
      switch (FieldKind) {
        case 0: case 1: text = variant(2739, 2740, {quotedText}); break;
        case 6: text = variant(2723, 2724, {quotedText}); break;
        case 8: case 9: text = variant(2727, 2728, {quotedText}); break;
        case 11: text = notInList(); break;
        default: text = variant(2721, 2722, {quotedText}); break;
      }
      // The handler's extra text is appended only to the variant without a caption.
      if (Caption.empty() && !CustomText.empty()) text += u" " + CustomText;
      break;
    case 6: text = variant(2731, 2732, {Value, MinValue, MaxValue, Units}); break;
    case 7: text = variant(2780, 2781, {quotedSymbol}); break;
    case 8: text = variant(3053, 3054, {Message}); break;
    case 9: text = variant(2782, 2783, {quotedSymbol}); break;
    case 10: text = notInList(); break;
    case 11: text = CustomText; break;
    case 13: text = variant(2725, 2726, {quotedText}); break;
    default: text.clear(); break;
  }
}

void TCheckResult::CopyFieldsTo(TCheckResult& target) const {
  target.ErrorSeen = ErrorSeen;
  target.FieldKind = FieldKind;
  target.MessageId = MessageId;
  target.Message = Message;
  target.Value = Value;
  target.MinValue = MinValue;
  target.MaxValue = MaxValue;
  target.Text = Text;
  target.Symbol = Symbol;
  target.LookUpName = LookUpName;
  target.Caption = Caption;
  target.Units = Units;
  target.MessageLevel = MessageLevel;
  target.RetryWithCurrentText = RetryWithCurrentText;
}

void TCheckResult::AssignTo(std::unique_ptr<TParamsObject>& target) const {
  if (!target) target = std::make_unique<TCheckResult>();
  if (auto* result = dynamic_cast<TCheckResult*>(target.get())) CopyFieldsTo(*result);
  else target->MessageId = MessageId;
}

void TCheckResult::CopyStateTo(TCheckResult& target) const {
  // Copying onto itself is skipped because CopyParamsTo clears the target first and would wipe the
  // lists being copied.
  if (&target == this) return;
  CopyParamsTo(target);
  CopyFieldsTo(target);
  target.CustomText = CustomText;
}

void CreateCheckResult() {
  // Created on first use, so CheckResult also answers after FreeCheckResult, with a fresh object.
  if (!gCheckResult) gCheckResult = std::make_unique<TCheckResult>();
}

void FreeCheckResult() { gCheckResult.reset(); }

TCheckResult& CheckResult() {
  CreateCheckResult();  // also serves code that runs before start-up
  return *gCheckResult;
}

void ShowCheckResult() {
  if (!MessagesEnabled) return;
  const TCheckResult& result = CheckResult();
  const String text = result.GetMessage();
  // Levels 1 and 5 show info, 2 help text, 3 and 6 a warning and 7 a serious warning; 0, 4 and
  // every other level show an error.
  switch (result.MessageLevel) {
    case 1: case 5: ShowInfo(text); break;
    case 2: ShowHelpText(text); break;
    case 3: case 6: ShowWarning(text); break;
    case 7: ShowSeriousWarning(text); break;
    default: ShowError(text); break;
  }
}

TCheckResultGuard::TCheckResultGuard() : FSaved(std::make_unique<TCheckResult>()) {
  // The guard holds its own full copy from construction; the destructor writes it back over
  // whatever checks ran in the scope, so nested guards restore in reverse order.
  CheckResult().CopyStateTo(*FSaved);
}

TCheckResultGuard::~TCheckResultGuard() { FSaved->CopyStateTo(CheckResult()); }

void TValidatingData::Clear() {
  // Only the answers are zeroed; InUse keeps its value.
  for (auto& a : Answers) a = 0;
}

}  // namespace kv
