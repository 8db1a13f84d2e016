/*
 * Fills the process-wide TLocale from the environment. The first non-empty of LC_ALL, LC_NUMERIC
 * and LANG names the locale, and its language code picks the decimal and thousands separators.
 * KV_DECIMAL_SEPARATOR may then override the decimal separator only. The date settings are set to
 * fixed values whatever the environment holds.
 */
#include "platform/rtl/Locale.h"

#include <cstdlib>
#include <cstring>

namespace kv {

// A function-local static: it is built on the first call, and every later caller gets the same
// instance.
TLocale& Locale() {
  static TLocale locale;
  return locale;
}

namespace {

// Languages whose decimal separator is the comma (and whose thousands are grouped by spaces).
bool UsesDecimalComma(const String& lang) {
  static const char16_t* const comma[] = {u"ru", u"uk", u"be", u"pl", u"cs", u"sk", u"de", u"fr", u"es",
                                          u"it", u"pt", u"nl", u"sv", u"fi", u"da", u"nb", u"nn", u"no",
                                          u"bg", u"sr", u"hr", u"sl", u"lt", u"lv", u"et", u"hu", u"ro",
                                          u"tr", u"el", u"kk", u"az", u"id", u"vi"};
  for (const char16_t* c : comma)
    if (lang == c) return true;
  return false;
}

}  // namespace

void TLocale::LoadFromEnvironment() {
  const char* name = nullptr;
  for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) {
      name = v;
      break;
    }
  }
  Name = name ? Utf8ToString(name) : String();
  // The language is the part before the first '_', '.' or '@', so "ru_RU.UTF-8" gives "ru". With
  // none of these, npos makes substr take the whole name. An empty Name gives an empty language,
  // which takes the dot branch.
  String lang = Name.substr(0, Name.find_first_of(u"_.@"));
  lang = LowerCase(lang);
  if (UsesDecimalComma(lang)) {
    DecimalSeparator = u',';
    // 0xA0 is the no-break space.
    ThousandSeparator = 0xA0;
  } else {
    DecimalSeparator = u'.';
    ThousandSeparator = u',';
  }
  // Only a one-character value of ',' or '.' is taken; any other value leaves the language's
  // choice.
  if (const char* sep = std::getenv("KV_DECIMAL_SEPARATOR"); sep && std::strlen(sep) == 1 &&
                                                              (*sep == ',' || *sep == '.'))
    DecimalSeparator = static_cast<Char>(*sep);
  // The framework's own convention for dates, whatever the environment says.
  DateSeparator = u'.';
  ShortDateFormat = u"yyyy.mm.dd";
}

}  // namespace kv
