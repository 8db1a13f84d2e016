/*
 * TStrings builds the shared list operations on a few virtual primitives: Get, GetCount, Insert,
 * Delete, Clear and the object hooks. A subclass with its own storage therefore gets searching,
 * moving, name=value access and the text conversions without writing them. Multi-step operations
 * hold a TUpdateGuard, so a subclass's update notification sees them as one batch. The text forms
 * are CR LF lines, or delimited fields with doubled-quote quoting. Resources read and write the
 * lines as the "Strings" list.
 */
#include "platform/classes/Strings.h"

#include "platform/classes/Filer.h"
#include "platform/classes/UpdateGuard.h"
#include "platform/classes/PropertyRegistry.h"

namespace kv {

KV_REGISTER(TStrings) {
  // The list property is written only when the list holds at least one line.
  P.List(u"Strings", &TStrings::ReadStrings, &TStrings::WriteStrings, [](const TStrings& s) { return s.GetCount() > 0; });
}

void TStrings::IndexError(int index) const {
  throw EStringListError(u"List index out of bounds (" + IntToStr(index) + u")");
}

TObject* TStrings::GetObject(int) const { return nullptr; }

void TStrings::Put(int index, const String& s) {
  // The object is read before Delete removes the line and is passed back together with the new
  // text.
  TObject* object = GetObject(index);
  Delete(index);
  InsertObject(index, s, object);
}

void TStrings::PutObject(int, TObject*) {}

void TStrings::InsertObject(int index, const String& s, TObject* object) {
  Insert(index, s);
  PutObject(index, object);
}

// The base appends by inserting at the current count.
int TStrings::Add(const String& s) {
  const int index = GetCount();
  Insert(index, s);
  return index;
}

int TStrings::AddObject(const String& s, TObject* object) {
  const int index = Add(s);
  PutObject(index, object);
  return index;
}

int TStrings::IndexOf(StringView s) const {
  // The linear scan compares with the virtual CompareStrings, so matching ignores case unless a
  // subclass overrides it.
  for (int i = 0, n = GetCount(); i < n; ++i)
    if (CompareStrings(Get(i), s) == 0) return i;
  return -1;
}

int TStrings::IndexOfObject(const TObject* object) const {
  for (int i = 0, n = GetCount(); i < n; ++i)
    if (GetObject(i) == object) return i;
  return -1;
}

void TStrings::Exchange(int index1, int index2) {
  // The guard turns the four writes into one update batch.
  TUpdateGuard guard(*this);
  const String s = Get(index1);
  TObject* o = GetObject(index1);
  Put(index1, Get(index2));
  PutObject(index1, GetObject(index2));
  Put(index2, s);
  PutObject(index2, o);
}

void TStrings::Move(int curIndex, int newIndex) {
  if (curIndex == newIndex) return;
  TUpdateGuard guard(*this);
  const String s = Get(curIndex);
  TObject* o = GetObject(curIndex);
  // newIndex counts positions after the removal: in a, b, c, Move(0, 2) deletes a and then inserts
  // it at 2, giving b, c, a.
  Delete(curIndex);
  InsertObject(newIndex, s, o);
}

void TStrings::AddStrings(const TStrings& strings) {
  TUpdateGuard guard(*this);
  for (int i = 0, n = strings.GetCount(); i < n; ++i) AddObject(strings.Get(i), strings.GetObject(i));
}

int TStrings::IndexOfName(StringView name) const {
  for (int i = 0, n = GetCount(); i < n; ++i) {
    const String s = Get(i);
    // Only the first separator splits, so "a=b=c" has name "a" and value "b=c"; a line without a
    // separator never matches.
    const size_t p = s.find(NameValueSeparator);
    if (p != String::npos && CompareStrings(StringView(s).substr(0, p), name) == 0) return i;
  }
  return -1;
}

String TStrings::Names(int index) const {
  const String s = Get(index);
  const size_t p = s.find(NameValueSeparator);
  // A line with no separator has an empty name, and ValueFromIndex likewise returns an empty value
  // for it.
  return p == String::npos ? String() : s.substr(0, p);
}

String TStrings::ValueFromIndex(int index) const {
  const String s = Get(index);
  const size_t p = s.find(NameValueSeparator);
  return p == String::npos ? String() : s.substr(p + 1);
}

String TStrings::Values(StringView name) const {
  const int i = IndexOfName(name);
  return i < 0 ? String() : ValueFromIndex(i);
}

void TStrings::SetValue(StringView name, StringView value) {
  const int i = IndexOfName(name);
  // An empty value removes the named line, if there is one, instead of storing "name=".
  if (value.empty()) {
    if (i >= 0) Delete(i);
    return;
  }
  const String line = String(name) + NameValueSeparator + String(value);
  if (i < 0)
    Add(line);
  else
    Put(i, line);
}

String TStrings::Text() const {
  String out;
  // Every line, the last one included, gets CR LF: an empty list yields an empty string and the
  // single line x yields "x\r\n".
  for (int i = 0, n = GetCount(); i < n; ++i) out += Get(i) + u"\r\n";
  return out;
}

void TStrings::SetText(StringView text) {
  TUpdateGuard guard(*this);
  Clear();
  size_t i = 0;
  while (i < text.size()) {
    const size_t start = i;
    while (i < text.size() && text[i] != u'\r' && text[i] != u'\n') ++i;
    Add(String(text.substr(start, i - start)));
    // A CR, an LF or CR LF ends a line, so "a\n\nb" gives a, an empty line and b; a trailing break
    // adds no empty line because the loop stops at the end.
    if (i < text.size() && text[i] == u'\r') ++i;
    if (i < text.size() && text[i] == u'\n') ++i;
  }
}

String TStrings::JoinDelimited(Char delimiter, Char quoteChar, bool strict) const {
  const int n = GetCount();
  // A lone empty line is written as two quote characters, so it reads back as one empty line
  // rather than as no lines.
  if (n == 1 && Get(0).empty()) return String(2, quoteChar);
  String out;
  for (int i = 0; i < n; ++i) {
    const String s = Get(i);
    bool quote = false;
    // NUL, the quote and the delimiter always force quoting; without strict, any character up to
    // space does too. Example: the lines a b and c join as "a b",c.
    for (Char c : s)
      if (c == 0 || c == quoteChar || c == delimiter || (!strict && c <= u' ')) quote = true;
    if (i > 0) out += delimiter;
    if (!quote) {
      out += s;
      continue;
    }
    out += quoteChar;
    for (Char c : s) {
      // Inner quote characters are doubled, so a"b is written as "a""b".
      if (c == quoteChar) out += quoteChar;
      out += c;
    }
    out += quoteChar;
  }
  return out;
}

void TStrings::SplitDelimited(StringView text, Char delimiter, Char quoteChar, bool strict) {
  // Without strict, characters 1 through space are blanks: they are skipped around fields and end
  // an unquoted field. NUL is never a blank.
  auto blank = [strict](Char c) { return !strict && c >= 1 && c <= u' '; };
  TUpdateGuard guard(*this);
  Clear();
  size_t i = 0;
  while (i < text.size() && blank(text[i])) ++i;
  while (i < text.size()) {
    String s;
    if (text[i] == quoteChar) {
      for (++i; i < text.size(); ++i) {
        if (text[i] == quoteChar) {
          // A doubled quote inside quotes stands for one quote character and a single quote ends
          // the field; an unterminated field runs to the end of the text.
          if (i + 1 < text.size() && text[i + 1] == quoteChar) {
            ++i;
          } else {
            ++i;
            break;
          }
        }
        s += text[i];
      }
    } else {
      const size_t start = i;
      while (i < text.size() && text[i] != delimiter && !blank(text[i])) ++i;
      s = String(text.substr(start, i - start));
    }
    Add(s);
    while (i < text.size() && blank(text[i])) ++i;
    if (i < text.size() && text[i] == delimiter) {
      // A delimiter at the very end adds an empty last line, so "a," gives a and an empty line; a
      // leading delimiter likewise gives an empty first line.
      if (i + 1 == text.size()) Add(String());
      ++i;
      while (i < text.size() && blank(text[i])) ++i;
    }
  }
}

String TStrings::DelimitedText() const { return JoinDelimited(Delimiter, QuoteChar, StrictDelimiter); }
void TStrings::SetDelimitedText(StringView text) { SplitDelimited(text, Delimiter, QuoteChar, StrictDelimiter); }
String TStrings::CommaText() const { return JoinDelimited(u',', u'"', false); }
void TStrings::SetCommaText(StringView text) { SplitDelimited(text, u',', u'"', false); }

void TStrings::BeginUpdate() {
  // SetUpdateState(true) runs before the count rises, and SetUpdateState(false) runs after it
  // falls back to 0; an EndUpdate with no open BeginUpdate is ignored.
  if (FUpdateCount == 0) SetUpdateState(true);
  ++FUpdateCount;
}

void TStrings::EndUpdate() {
  if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

bool TStrings::Equals(const TStrings& other) const {
  const int n = GetCount();
  if (n != other.GetCount()) return false;
  // Lines are compared exactly and with case; objects are not compared and CompareStrings is not
  // used.
  for (int i = 0; i < n; ++i)
    if (Get(i) != other.Get(i)) return false;
  return true;
}

void TStrings::Assign(const TPersistent* source) {
  auto* other = dynamic_cast<const TStrings*>(source);
  if (!other) {
    TPersistent::Assign(source);
    return;
  }
  // Assigning a list to itself would otherwise clear the source before copying it.
  if (other == this) return;
  TUpdateGuard guard(*this);
  Clear();
  Delimiter = other->Delimiter;
  QuoteChar = other->QuoteChar;
  NameValueSeparator = other->NameValueSeparator;
  StrictDelimiter = other->StrictDelimiter;
  // AddStrings goes through AddObject, so a sorted target places the lines in its own order and
  // applies its Duplicates rule.
  AddStrings(*other);
}

void TStrings::ReadStrings(TReader& reader) {
  reader.ReadListBegin();
  TUpdateGuard guard(*this);
  Clear();
  while (!reader.EndOfList()) Add(reader.ReadString());
  reader.ReadListEnd();
}

void TStrings::WriteStrings(TWriter& writer) const {
  writer.WriteListBegin();
  for (int i = 0, n = GetCount(); i < n; ++i) writer.WriteString(Get(i));
  writer.WriteListEnd();
}

// The base comparison ignores case through CompareText; TStringList overrides it to follow its
// case setting.
int TStrings::CompareStrings(StringView a, StringView b) const { return CompareText(a, b); }

}  // namespace kv
