/*
 * Implements the find and replace dialogs, which copy the shared settings into their controls and
 * back. Controls are looked up by name with a checked cast through Part. TF_SearchReplace extends
 * each direction by calling the base first and then handling its own controls. CreateSearchForm
 * builds either dialog from a resource that RegisterSearchForms must have registered first.
 */
#include "shell/SearchForms.h"

#include "platform/app/Application.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/resources/ResourceRegistry.h"
#include "platform/rtl/Exception.h"
#include "platform/stdctrls/Buttons.h"
#include "platform/stdctrls/ComboBox.h"

#include <cstddef>

// The dialogs' resources, compiled into the library.
extern const unsigned char kv_form_F_Search[];
extern const std::size_t kv_form_F_Search_size;
extern const unsigned char kv_form_F_SearchReplace[];
extern const std::size_t kv_form_F_SearchReplace_size;

namespace kv {

KV_REGISTER(TF_Search) {}
KV_REGISTER(TF_SearchReplace) {}

// Defines KeepSearchFormClasses for the two dialog classes; RegisterSearchForms calls it before
// registering the resources.
KV_UNIT_CLASSES(KeepSearchFormClasses, TF_Search, TF_SearchReplace)

template <class T>
T& TF_Search::Part(StringView name) const {
  // A missing component and one of the wrong class both raise an exception that names the dialog
  // and the part.
  auto* part = dynamic_cast<T*>(FindComponent(name));
  if (!part) throw Exception(u"The dialog " + Name() + u" has no " + String(name) + u" of the expected class");
  return *part;
}

void TF_Search::Loaded() {
  // The base runs first, so the resource's components exist before HelpButton is looked up.
  TForm::Loaded();
  auto* help = dynamic_cast<TButton*>(FindComponent(u"HelpButton"));
  // A handler already set by the resource is kept. HelpContext() is read at click time, not when
  // the handler is bound.
  if (help && !help->OnClick) help->OnClick = [this](TObject*) { Application.HelpContext(HelpContext()); };
}

namespace {
void ShowText(TComboBox& combo, const TStringList& history, const String& text) {
  // The items are replaced by the history first, then the edit text is set to the current text.
  combo.Items()->Assign(&history);
  combo.SetText(text);
}
}  // namespace

void TF_Search::ReadEngin(const TSearchReplaceEngin& engin) {
  ShowText(Part<TComboBox>(u"SearchTextCombo"), engin.SearchHistory(), engin.SearchText);
  Part<TCheckBox>(u"MatchCaseCheck").SetChecked(engin.Option(soMatchCase));
  Part<TCheckBox>(u"WholeWordsCheck").SetChecked(engin.Option(soWholeWords));
  const bool selected = engin.Option(soSelectedText);
  // Selected text outranks the column scope: with both options set, ScopeSelected is checked. With
  // neither set, ScopeGlobal is checked.
  const bool column = !selected && engin.Option(soCurrentColumn);
  Part<TRadioButton>(selected ? u"ScopeSelected" : column ? u"ScopeColumn" : u"ScopeGlobal").SetChecked(true);
  Part<TRadioButton>(engin.Option(soBackward) ? u"DirectionUp" : u"DirectionDown").SetChecked(true);
  Part<TRadioButton>(engin.Option(soFromBeginning) ? u"OriginBeginning" : u"OriginCaret").SetChecked(true);
}

void TF_Search::WriteEngin(TSearchReplaceEngin& engin, TModalResult result) const {
  // Any other result, such as mrCancel, leaves every setting unchanged, history included.
  if (result != mrOk && result != mrAll) return;
  engin.SearchText = Part<TComboBox>(u"SearchTextCombo").Text();
  // The history receives the text just read from the combo box.
  if (engin.Option(soRememberHistory)) TSearchReplaceEngin::Remember(engin.SearchHistory(), engin.SearchText);
  engin.SetOption(soMatchCase, Part<TCheckBox>(u"MatchCaseCheck").Checked());
  engin.SetOption(soWholeWords, Part<TCheckBox>(u"WholeWordsCheck").Checked());
  // ScopeGlobal has no option of its own; it is stored as both scope options read back from their
  // radio buttons.
  engin.SetOption(soSelectedText, Part<TRadioButton>(u"ScopeSelected").Checked());
  engin.SetOption(soCurrentColumn, Part<TRadioButton>(u"ScopeColumn").Checked());
  engin.SetOption(soBackward, Part<TRadioButton>(u"DirectionUp").Checked());
  engin.SetOption(soFromBeginning, Part<TRadioButton>(u"OriginBeginning").Checked());
  // soAll records whether the dialog was closed with mrAll rather than mrOk.
  engin.SetOption(soAll, result == mrAll);
  // The find dialog always clears replace mode; the replace override sets it again after calling
  // this.
  engin.SetOption(soReplaceMode, false);
}

void TF_SearchReplace::ReadEngin(const TSearchReplaceEngin& engin) {
  TF_Search::ReadEngin(engin);
  ShowText(Part<TComboBox>(u"ReplaceTextCombo"), engin.ReplaceHistory(), engin.ReplaceText);
  Part<TCheckBox>(u"PromptCheck").SetChecked(engin.Option(soPromptOnReplace));
}

void TF_SearchReplace::WriteEngin(TSearchReplaceEngin& engin, TModalResult result) const {
  // This check is repeated because the base's early return ends only the base call, not this
  // override.
  if (result != mrOk && result != mrAll) return;
  TF_Search::WriteEngin(engin, result);
  engin.ReplaceText = Part<TComboBox>(u"ReplaceTextCombo").Text();
  if (engin.Option(soRememberHistory)) TSearchReplaceEngin::Remember(engin.ReplaceHistory(), engin.ReplaceText);
  engin.SetOption(soPromptOnReplace, Part<TCheckBox>(u"PromptCheck").Checked());
  // This must follow the base call, which writes false to the same option.
  engin.SetOption(soReplaceMode, true);
}

std::unique_ptr<TF_Search> CreateSearchForm(bool replace) {
  // Both dialogs come back as TF_Search, so callers reach the replace parts through the virtual
  // ReadEngin and WriteEngin.
  if (replace) return TForm::CreateFromResource<TF_SearchReplace>(u"F_SearchReplace");
  return TForm::CreateFromResource<TF_Search>(u"F_Search");
}

void RegisterSearchForms() {
  KeepSearchFormClasses();
  // The resources must be registered before CreateSearchForm can build either dialog.
  RegisterResource(u"F_Search", kv_form_F_Search, kv_form_F_Search_size);
  RegisterResource(u"F_SearchReplace", kv_form_F_SearchReplace, kv_form_F_SearchReplace_size);
}

}  // namespace kv
