// The find and replace dialogs: forms declared in resources (resources/forms/F_Search.kvr and
// F_SearchReplace.kvr, compiled into the library) that show and take back the shared find and
// replace settings. Which control stands for which option is listed at TSearchOption.
#pragma once

#include "platform/controls/Form.h"
#include "shell/SearchReplace.h"

#include <memory>

namespace kv {

// The find dialog ("Znajdź", help context 62060): the text to find with its history, match case,
// whole words, scope, direction and origin; "Znajdź", "Wszystkie", "Anuluj", "Pomoc".
class TF_Search : public TForm {
  KV_CLASS(TF_Search, TForm)
 public:
  using TForm::TForm;

  // Sets the controls from the settings: the texts with their histories as the combo boxes' items,
  // the check boxes and the radio buttons.
  virtual void ReadEngin(const TSearchReplaceEngin& engin);
  // Takes the controls back into the settings after the dialog closed with result (mrOk or mrAll;
  // other results change nothing). The texts used go to the top of their histories while
  // soRememberHistory is set; soAll tells which button closed it, soReplaceMode which dialog.
  virtual void WriteEngin(TSearchReplaceEngin& engin, TModalResult result) const;

 protected:
  // "Pomoc" (HelpButton) without a handler of its own shows the dialog's help topic.
  void Loaded() override;
  template <class T>
  T& Part(StringView name) const;
};

// The replace dialog ("Zastąp", help context 62070): the find dialog with the replacement text and
// "Pytanie przy zamianie"; "Zastąp" in place of "Znajdź".
class TF_SearchReplace : public TF_Search {
  KV_CLASS(TF_SearchReplace, TF_Search)
 public:
  using TF_Search::TF_Search;

  void ReadEngin(const TSearchReplaceEngin& engin) override;
  void WriteEngin(TSearchReplaceEngin& engin, TModalResult result) const override;
};

// A new find (replace false) or replace dialog read from its resource, not shown yet.
std::unique_ptr<TF_Search> CreateSearchForm(bool replace);

// Registers the dialogs' classes and resources (F_Search, F_SearchReplace); part of the search
// unit's start-up.
void RegisterSearchForms();

}  // namespace kv
