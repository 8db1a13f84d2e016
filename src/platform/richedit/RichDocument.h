// The document of a rich edit: the text, in paragraphs separated by "\r\n", and the attributed
// runs that cover it. Runs never have length 0 and two neighbours never carry equal attributes, so
// the run list is the same whatever edits led to a text.
//
// Positions count UTF-16 units from 0; a line is a paragraph (the text between two breaks).
#pragma once

#include "platform/richedit/RichAttributes.h"
#include "platform/rtl/KVString.h"

#include <cstdint>
#include <vector>

namespace kv {

// Characters that share their attributes.
struct TRichRun {
  int Length = 0;
  TRichAttributes Attr;
  friend bool operator==(const TRichRun&, const TRichRun&) = default;
};

class TRichDocument {
 public:
  TRichDocument() = default;
  explicit TRichDocument(TRichAttributes defaults) : FDefault(std::move(defaults)) {}

  const String& Text() const { return FText; }
  int Length() const { return int(FText.size()); }
  const std::vector<TRichRun>& Runs() const { return FRuns; }
  // Grows with every change, so a layout made for one state can tell it is out of date.
  uint64_t Version() const { return FVersion; }

  // The attributes of an empty document and of text typed into it; text in the old defaults takes
  // the new ones.
  const TRichAttributes& DefaultAttributes() const { return FDefault; }
  void SetDefaultAttributes(const TRichAttributes& attr);

  // Replaces everything by plain text in the default attributes.
  void SetText(const String& text);
  void Clear() { SetText(String()); }
  // Appends text in its own attributes.
  void Append(StringView text, const TRichAttributes& attr);

  // The attributes of the character at pos; past the end, those of the last character (or the
  // defaults of an empty document).
  TRichAttributes AttributesAt(int pos) const;
  // What text inserted at pos takes: the attributes of the character before it (at the start of
  // the document, of the first character).
  TRichAttributes InsertAttributes(int pos) const;

  // Replaces count characters at pos by text. The new text takes attr when given; otherwise the
  // attributes of the first replaced character, or InsertAttributes for an insertion. Positions
  // outside the text raise ERangeError.
  void Replace(int pos, int count, StringView text, const TRichAttributes* attr = nullptr);
  void Delete(int pos, int count) { Replace(pos, count, StringView()); }
  // Replaces every occurrence of what (found left to right, never inside a replacement) by with,
  // each in the attributes of the occurrence's first character changed by change, in one pass.
  // Answers the position after the last replacement, or -1 when there was none.
  int ReplaceAll(StringView what, StringView with, const TRichAttrChange& change, bool matchCase = false);
  // Changes some attributes of count characters at pos.
  void ApplyAttributes(int pos, int count, const TRichAttrChange& change);

  // The first position at or after start where what begins, ending no later than end (-1: the end
  // of the text); -1 when it is not there.
  int Find(StringView what, int start, int end = -1, bool matchCase = false) const;

  // Lines (paragraphs): always at least one.
  int LineCount() const;
  // Where line index starts; ERangeError outside 0 .. LineCount()-1.
  int LineStart(int index) const;
  // The line's text without its break.
  String LineText(int index) const;
  // The line holding pos.
  int LineAt(int pos) const;
  // Removes the line with its break (the last line takes the break before it).
  void DeleteLine(int index);

  friend bool operator==(const TRichDocument& a, const TRichDocument& b) {
    return a.FText == b.FText && a.FRuns == b.FRuns;
  }

 private:
  // Makes a run boundary at pos; answers the index of the run starting there.
  size_t SplitAt(int pos);
  void Normalize();
  void CheckRange(int pos, int count) const;

  String FText;
  std::vector<TRichRun> FRuns;
  TRichAttributes FDefault;
  uint64_t FVersion = 0;
};

}  // namespace kv
