#include "text/plain/MarkupPlain.h"

#include "text/plain/SymbolFont.h"

namespace kv {

namespace {

constexpr int kMaxHiddenSections = 3;

bool IsParameterCode(Char c) { return c == u'C' || c == u'G' || c == u'P' || c == u'F' || c == u'L'; }

bool IsPlainCode(Char c) {
  switch (c) {
    case u'B': case u'b': case u'I': case u'i': case u'U': case u'u': case u'S': case u's':
    case u'c': case u'g': case u'p': case u'f': case u'H': case u'h': case u'+': case u'-':
    case u'=': case u'_': case u'l': case u'^': case u'~':
      return true;
    default:
      return false;
  }
}

// Finds the next "¤" at or after a position that only moves forward, so that a text full of
// unterminated parameter codes is still scanned in linear time.
class TParamEndFinder {
 public:
  explicit TParamEndFinder(StringView text) : FText(text), FNext(text.find(MARKUP_PARAM_END)) {}
  size_t From(size_t pos) {
    while (FNext != StringView::npos && FNext < pos) FNext = FText.find(MARKUP_PARAM_END, FNext + 1);
    return FNext;
  }

 private:
  StringView FText;
  size_t FNext;
};

// Removes up to three hidden sections from a text whose codes are already dealt with.
String RemoveHiddenSections(String text) {
  for (int round = 0; round < kMaxHiddenSections; ++round) {
    const size_t start = text.find(MARKUP_PARAM_END);
    if (start == String::npos || start + 1 >= text.size() || text[start + 1] == MARKUP_PARAM_END) break;
    const size_t end = text.find(MARKUP_PARAM_END, start + 1);
    text.erase(start, end == String::npos ? 1 : end - start + 1);
  }
  return text;
}

}  // namespace

String MarkupToPlainText(StringView text, bool convertSymbols) {
  String out;
  out.reserve(text.size());
  TParamEndFinder paramEnd(text);
  bool symbolMode = false;
  const auto emit = [&](Char c) {
    out += (convertSymbols && symbolMode) ? SymbolCharToUnicode(static_cast<uint8_t>(c & 0xFF), false) : c;
  };
  size_t i = 0;
  while (i < text.size()) {
    const Char c = text[i];
    if (c != u'!' || i + 1 >= text.size()) {
      emit(c);
      ++i;
      continue;
    }
    const Char code = text[i + 1];
    if (code == u'!') {
      // The escaped "!" is written out here and the scan goes on behind it, so it is never
      // taken for the start of another code.
      emit(u'!');
      i += 2;
    } else if (IsPlainCode(code)) {
      if (code == u'^') symbolMode = true;
      if (code == u'~' || code == u'_') symbolMode = false;
      i += 2;
    } else if (IsParameterCode(code)) {
      const size_t end = paramEnd.From(i + 2);
      if (end == StringView::npos) {
        emit(u'!');
        emit(code);
        i += 2;
      } else {
        i = end + 1;
      }
    } else {
      emit(c);
      ++i;
    }
  }
  // Links went with the codes above; only the hidden sections are left to remove.
  return RemoveHiddenSections(std::move(out));
}

String RemoveMarkupLinks(StringView text) {
  String out;
  out.reserve(text.size());
  TParamEndFinder paramEnd(text);
  size_t openLinks = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != u'!' || i + 1 >= text.size()) {
      out += text[i++];
      continue;
    }
    const Char code = text[i + 1];
    if (code == u'L') {
      const size_t end = paramEnd.From(i + 2);
      if (end != StringView::npos) {
        ++openLinks;
        i = end + 1;
        continue;
      }
    } else if (code == u'l' && openLinks > 0) {
      --openLinks;
      i += 2;
      continue;
    }
    // Any other pair, "!!" included, stays as it is and is not looked into again.
    out += text.substr(i, 2);
    i += 2;
  }
  return RemoveHiddenSections(std::move(out));
}

}  // namespace kv
