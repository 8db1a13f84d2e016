/*
 * Keeps the text and a run list in step: each edit changes FText and FRuns together, then
 * Normalize drops empty runs and merges equal neighbours, and FVersion goes up. Replace and
 * ApplyAttributes call CheckRange before changing anything, then SplitAt cuts runs so the range
 * starts and ends on run boundaries. ReplaceAll builds the new text and runs in one pass, walking
 * the old runs with a cursor over the matches Find gives. Lines are found by counting '\n', so a
 * '\r' before one stays in the text until LineText strips it.
 */
#include "platform/richedit/RichDocument.h"

#include "platform/rtl/Exception.h"

#include <algorithm>

namespace kv {

void TRichDocument::SetDefaultAttributes(const TRichAttributes& attr) {
  // Text in the old defaults has no attributes of its own: it follows.
  for (TRichRun& run : FRuns)
    if (run.Attr == FDefault) run.Attr = attr;
  FDefault = attr;
  // A run that took the new defaults may now equal its neighbour: runs [3 default][2 X] with X as
  // the new default become [3 X][2 X], merged to [5 X].
  Normalize();
  ++FVersion;
}

void TRichDocument::SetText(const String& text) {
  FText = text;
  FRuns.clear();
  // An empty text has no runs, so a zero-length run never appears and AttributesAt answers
  // FDefault.
  if (!FText.empty()) FRuns.push_back({int(FText.size()), FDefault});
  ++FVersion;
}

void TRichDocument::Append(StringView text, const TRichAttributes& attr) {
  if (text.empty()) return;
  FText.append(text);
  // Extending the last run keeps the runs merged without calling Normalize.
  if (!FRuns.empty() && FRuns.back().Attr == attr) FRuns.back().Length += int(text.size());
  else FRuns.push_back({int(text.size()), attr});
  ++FVersion;
}

TRichAttributes TRichDocument::AttributesAt(int pos) const {
  if (FRuns.empty()) return FDefault;
  int at = 0;
  for (const TRichRun& run : FRuns) {
    // Run i covers [at, at + Length): with runs of 3 and 2, pos 3 fails 3 < 3 and passes 3 < 5, so
    // it gets the second run.
    if (pos < at + run.Length) return run.Attr;
    at += run.Length;
  }
  // Reached only when pos >= Length(); a negative pos stops at the first run.
  return FRuns.back().Attr;
}

// Position 0 has no character before it, so it uses the first character.
TRichAttributes TRichDocument::InsertAttributes(int pos) const { return AttributesAt(std::max(pos - 1, 0)); }

void TRichDocument::CheckRange(int pos, int count) const {
  // count > Length() - pos tests pos + count > Length() without overflowing.
  if (pos < 0 || count < 0 || pos > Length() || count > Length() - pos)
    throw ERangeError(u"Rich text range " + IntToStr(pos) + u"+" + IntToStr(count) + u" is outside the text of " +
                      IntToStr(Length()) + u" characters");
}

// A pos already on a boundary adds no run, and pos == Length() answers FRuns.size(). With one run
// of 5 and pos 2, the run becomes 2 long, a tail of 3 is inserted at index 1, and 1 is returned.
size_t TRichDocument::SplitAt(int pos) {
  int at = 0;
  for (size_t i = 0; i < FRuns.size(); ++i) {
    if (at == pos) return i;
    if (pos < at + FRuns[i].Length) {
      TRichRun tail{at + FRuns[i].Length - pos, FRuns[i].Attr};
      FRuns[i].Length = pos - at;
      FRuns.insert(FRuns.begin() + std::ptrdiff_t(i + 1), tail);
      return i + 1;
    }
    at += FRuns[i].Length;
  }
  return FRuns.size();
}

void TRichDocument::Normalize() {
  std::vector<TRichRun> out;
  out.reserve(FRuns.size());
  for (TRichRun& run : FRuns) {
    // Empty runs are dropped before merging, so the runs on either side of one can still merge.
    if (run.Length <= 0) continue;
    if (!out.empty() && out.back().Attr == run.Attr) out.back().Length += run.Length;
    else out.push_back(std::move(run));
  }
  FRuns = std::move(out);
}

void TRichDocument::Replace(int pos, int count, StringView text, const TRichAttributes* attr) {
  CheckRange(pos, count);
  // Chosen before any split: AttributesAt(pos) is the first replaced character, and for an
  // insertion InsertAttributes looks at the character before pos.
  const TRichAttributes inserted = attr ? *attr : count > 0 ? AttributesAt(pos) : InsertAttributes(pos);
  const size_t first = SplitAt(pos);
  // The second split only inserts after index first, so first stays valid. With count 0, last
  // equals first and nothing is erased.
  const size_t last = SplitAt(pos + count);
  FRuns.erase(FRuns.begin() + std::ptrdiff_t(first), FRuns.begin() + std::ptrdiff_t(last));
  if (!text.empty()) FRuns.insert(FRuns.begin() + std::ptrdiff_t(first), TRichRun{int(text.size()), inserted});
  FText.replace(size_t(pos), size_t(count), text);
  Normalize();
  ++FVersion;
}

void TRichDocument::ApplyAttributes(int pos, int count, const TRichAttrChange& change) {
  CheckRange(pos, count);
  // An empty range returns before splitting, so Version does not change.
  if (count == 0) return;
  const size_t first = SplitAt(pos);
  const size_t last = SplitAt(pos + count);
  // Only the runs inside the range change; split halves outside keep their attributes, and
  // Normalize merges them back.
  for (size_t i = first; i < last; ++i) change.ApplyTo(FRuns[i].Attr);
  Normalize();
  ++FVersion;
}

int TRichDocument::ReplaceAll(StringView what, StringView with, const TRichAttrChange& change, bool matchCase) {
  std::vector<int> found;
  // Each search starts after the previous match, so matches never overlap: "aa" in "aaa" is found
  // only at 0. An empty what finds nothing, so the call answers -1.
  for (int p = Find(what, 0, -1, matchCase); p >= 0; p = Find(what, p + int(what.size()), -1, matchCase))
    found.push_back(p);
  if (found.empty()) return -1;
  String text;
  text.reserve(FText.size() + found.size() * with.size());
  std::vector<TRichRun> runs;
  size_t run = 0;
  int runLeft = FRuns.empty() ? 0 : FRuns[0].Length;
  // Copies count characters' runs from the cursor on, or skips them.
  auto take = [&](int count, bool copy) {
    while (count > 0) {
      const int n = std::min(count, runLeft);
      if (copy) runs.push_back({n, FRuns[run].Attr});
      count -= n;
      runLeft -= n;
      // The counts passed add up to Length(), which the runs cover exactly, so the cursor passes
      // the last run only as the last count ends.
      if (runLeft == 0 && ++run < FRuns.size()) runLeft = FRuns[run].Length;
    }
  };
  int at = 0, last = -1;
  for (int p : found) {
    text.append(FText, size_t(at), size_t(p - at));
    take(p - at, true);
    // Read from the old FRuns, which are replaced only after the loop.
    TRichAttributes attr = AttributesAt(p);
    change.ApplyTo(attr);
    text.append(with);
    if (!with.empty()) runs.push_back({int(with.size()), attr});
    take(int(what.size()), false);
    at = p + int(what.size());
    // A position in the new text: replacing "a" in "ab" by "xyz" gives "xyzb" and 3.
    last = int(text.size());
  }
  text.append(FText, size_t(at), String::npos);
  take(Length() - at, true);
  FText = std::move(text);
  FRuns = std::move(runs);
  Normalize();
  ++FVersion;
  return last;
}

int TRichDocument::Find(StringView what, int start, int end, bool matchCase) const {
  const int len = Length();
  // An end of -1, or one past the text, means the end of the text.
  if (end < 0 || end > len) end = len;
  start = std::max(start, 0);
  const int n = int(what.size());
  // start > end - n also covers a what longer than the span.
  if (n == 0 || start > end - n) return -1;
  const StringView text(FText);
  for (int p = start; p <= end - n; ++p) {
    const StringView here = text.substr(size_t(p), size_t(n));
    // Without matchCase, the first units are compared before the full SameText.
    if (matchCase ? here == what : (UpCase(here[0]) == UpCase(what[0]) && SameText(here, what))) return p;
  }
  return -1;
}

// N breaks give N + 1 lines, so an empty text has one line and a text ending in a break has an
// empty last line.
int TRichDocument::LineCount() const { return int(std::count(FText.begin(), FText.end(), u'\n')) + 1; }

int TRichDocument::LineStart(int index) const {
  if (index < 0) throw ERangeError(u"Line index " + IntToStr(index) + u" is out of range");
  size_t p = 0;
  for (int i = 0; i < index; ++i) {
    const size_t br = FText.find(u'\n', p);
    if (br == String::npos) throw ERangeError(u"Line index " + IntToStr(index) + u" is out of range");
    p = br + 1;
  }
  return int(p);
}

String TRichDocument::LineText(int index) const {
  const size_t start = size_t(LineStart(index));
  size_t end = FText.find(u'\n', start);
  if (end == String::npos) end = FText.size();
  // A '\r' before the '\n', or at the end of the text, is not part of the line's text.
  if (end > start && FText[end - 1] == u'\r') --end;
  return FText.substr(start, end - start);
}

int TRichDocument::LineAt(int pos) const {
  pos = std::clamp(pos, 0, Length());
  // Counts the breaks before pos, so the position just after a '\n' is on the next line.
  return int(std::count(FText.begin(), FText.begin() + pos, u'\n'));
}

void TRichDocument::DeleteLine(int index) {
  const int start = LineStart(index);
  const size_t br = FText.find(u'\n', size_t(start));
  if (br != String::npos) {
    Delete(start, int(br) + 1 - start);
    return;
  }
  // The last line: its text goes with the break before it.
  int from = start;
  if (from > 0) {
    --from;
    if (from > 0 && FText[size_t(from - 1)] == u'\r') --from;
  }
  Delete(from, Length() - from);
}

}  // namespace kv
