/*
 * Implements the shared find and replace settings and the single process-wide instance. The
 * instance exists only between InitializeSearchReplaceUnit and FinalizeSearchReplaceUnit, and the
 * accessor raises outside that span. Remember keeps each history in most-recent-first order
 * without duplicates, and at most MaxHistory lines long.
 */
#include "shell/SearchReplace.h"

#include "platform/rtl/Exception.h"
#include "shell/SearchForms.h"

namespace kv {

namespace {
// The options' initial values, in the order of TSearchOption.
constexpr std::array<bool, SearchOptionCount> InitialOptions = {false, false, true,  false, false, false,
                                                                 true,  true,  false, true,  false, false};

// Null before start-up and after shutdown; SearchReplaceEngin checks this before dereferencing.
std::unique_ptr<TSearchReplaceEngin>& Instance() {
  static std::unique_ptr<TSearchReplaceEngin> instance;
  return instance;
}
}  // namespace

TSearchReplaceEngin::TSearchReplaceEngin()
    : FSearchHistory(std::make_unique<TStringList>()),
      FReplaceHistory(std::make_unique<TStringList>()),
      FOptions(InitialOptions) {}

// For example, with history [a, b, c] and text c, the old index is 2; c is deleted and reinserted
// at the front, giving [c, a, b]. Text already at index 0 changes nothing.
void TSearchReplaceEngin::Remember(TStringList& history, const String& text) {
  if (text.empty()) return;
  const int old = history.IndexOf(text);
  if (old == 0) return;
  if (old > 0) history.Delete(old);
  history.Insert(0, text);
  while (history.Count() > MaxHistory) history.Delete(history.Count() - 1);
}

TSearchReplaceEngin& SearchReplaceEngin() {
  if (!Instance()) throw Exception(u"The find and replace settings exist only between start-up and shutdown");
  return *Instance();
}

void InitializeSearchReplaceUnit() {
  RegisterSearchForms();
  // The dialog classes and resources are registered before the settings instance is made.
  Instance() = std::make_unique<TSearchReplaceEngin>();
}
void FinalizeSearchReplaceUnit() { Instance().reset(); }

}  // namespace kv
