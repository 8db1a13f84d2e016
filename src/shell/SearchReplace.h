// The settings of the find and replace dialogs that tabular editors share: the texts, their
// histories and twelve options. One process-wide instance lives from start-up to shutdown; the
// dialogs (TF_Search, TF_SearchReplace in shell/SearchForms.h) read and write it. Matching itself
// belongs to the editors.
#pragma once

#include "platform/classes/EnumInfo.h"
#include "platform/classes/Strings.h"
#include "platform/rtl/KVString.h"

#include <array>
#include <memory>

namespace kv {

// The twelve options, in their order. Which dialog control reads and writes each one:
//   soMatchCase         check box "Wielkość liter" (MatchCaseCheck)
//   soBackward          direction: "W górę" when set, "W dół" when not (DirectionUp, DirectionDown)
//   soWholeWords        check box "Tylko całe słowa" (WholeWordsCheck)
//   soSelectedText      scope "Zaznaczony tekst" (ScopeSelected)
//   soCurrentColumn     scope "Bieżąca kolumna" (ScopeColumn); neither scope option: "Globalnie"
//   soFromBeginning     origin "od początku tabeli" when set, "od pozycji karetki" when not
//   soPromptOnReplace   check box "Pytanie przy zamianie" of the replace dialog (PromptCheck)
//   soWrapAround        no control: at the end of the table the search goes on from the other end
//   soAll               written by the dialogs: they were closed with "Wszystkie"
//   soRememberHistory   no control: the dialogs put the texts used at the top of the histories
//   soRegularExpressions no control: the text to find is a pattern
//   soReplaceMode       written by the dialogs: the last one closed was the replace dialog
KV_ENUM(TSearchOption, soMatchCase, soBackward, soWholeWords, soSelectedText, soCurrentColumn, soFromBeginning,
        soPromptOnReplace, soWrapAround, soAll, soRememberHistory, soRegularExpressions, soReplaceMode)

constexpr int SearchOptionCount = 12;

// The shared find and replace settings.
class TSearchReplaceEngin {
 public:
  TSearchReplaceEngin();
  TSearchReplaceEngin(const TSearchReplaceEngin&) = delete;
  TSearchReplaceEngin& operator=(const TSearchReplaceEngin&) = delete;

  // Texts searched for, the latest first.
  TStringList& SearchHistory() { return *FSearchHistory; }
  const TStringList& SearchHistory() const { return *FSearchHistory; }
  String SearchText;
  // Replacement texts, the latest first.
  TStringList& ReplaceHistory() { return *FReplaceHistory; }
  const TStringList& ReplaceHistory() const { return *FReplaceHistory; }
  String ReplaceText;

  bool Option(TSearchOption option) const { return FOptions[size_t(option)]; }
  void SetOption(TSearchOption option, bool value) { FOptions[size_t(option)] = value; }

  // Puts text at the top of a history (once: an older copy goes), keeping at most MaxHistory lines.
  // An empty text is not kept.
  static void Remember(TStringList& history, const String& text);
  static constexpr int MaxHistory = 20;

 private:
  std::unique_ptr<TStringList> FSearchHistory;
  std::unique_ptr<TStringList> FReplaceHistory;
  std::array<bool, SearchOptionCount> FOptions;
};

// The process-wide settings (created at start-up; using it before start-up or after shutdown is an
// error of use and raises).
TSearchReplaceEngin& SearchReplaceEngin();

// Start-up makes the process-wide settings and registers the dialogs; shutdown frees the settings.
void InitializeSearchReplaceUnit();
void FinalizeSearchReplaceUnit();

}  // namespace kv
