#include "lookups/LookUpCaptionIndex.h"

#include "text/plain/MarkupPlain.h"

namespace kv {

void TLookUpCaptionIndex::Clear(int32_t count) {
  FCaptions.clear();
  FPlainCaptions.clear();
  FLetters.clear();
  FCaptions.reserve(static_cast<size_t>(count > 0 ? count : 0));
}

void TLookUpCaptionIndex::Add(int32_t index, const String& caption) {
  // emplace keeps the entry already there: the first item of equal captions answers, as in the walk.
  FCaptions.emplace(UpperCase(caption), index);
  if (caption.find(u'!') != String::npos) FPlainCaptions.emplace(UpperCase(MarkupToPlainText(caption, false)), index);
  if (caption.empty()) return;
  // The short text is the part before the first "|"; only markup in it needs the plain text.
  const StringView shortText = StringView(caption).substr(0, caption.find(u'|'));
  if (shortText.find(u'!') == StringView::npos) {
    if (!shortText.empty()) FLetters.emplace(UpCase(shortText[0]), index);
    return;
  }
  const String plain = MarkupToPlainText(shortText, false);
  if (!plain.empty()) FLetters.emplace(UpCase(plain[0]), index);
}

}  // namespace kv
