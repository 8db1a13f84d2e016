// Tokens of a text resource, with their line and column. A run of quoted pieces and #nnn character
// codes makes one string token; binary data is read on the parser's request after "{".
#pragma once

#include "platform/resources/ResourceTree.h"

namespace kv {

enum class TTokenKind { End, Ident, Integer, Float, String, Symbol };

struct TToken {
  TTokenKind Kind = TTokenKind::End;
  TResPos Pos;
  StringView Chars;  // an identifier or symbol as it stands in the text (a view of it)
  String Text;       // a string's value
  int64_t Int = 0;
  double Float = 0;
};

class TResourceLexer {
 public:
  TResourceLexer(StringView text, String fileName);
  // Reads the next token into t (reusing the storage of its text); an End token at the end.
  void Next(TToken& t);
  // Hex digit pairs, white space allowed between pairs, up to the closing "}" (consumed).
  std::vector<uint8_t> ReadBinary();
  [[noreturn]] void Fail(TResPos pos, const String& detail) const;
  const String& FileName() const { return FFileName; }

 private:
  Char Peek(size_t ahead = 0) const { return FPos + ahead < FText.size() ? FText[FPos + ahead] : Char(0); }
  bool AtEnd() const { return FPos >= FText.size(); }
  // Moves past one character that is not a line end (line ends appear only among blanks).
  void Step() { ++FPos; }
  // Columns count UTF-16 units from the start of the line: a line end ("\r\n", "\n" or "\r")
  // is only ever met by SkipBlanks, which notes where the next line starts.
  TResPos Here() const { return {FLine, static_cast<int>(FPos - FLineStart) + 1}; }
  void SkipBlanks();
  void Number(TToken& t);
  void Str(TToken& t);

  StringView FText;
  String FFileName;
  size_t FPos = 0;
  size_t FLineStart = 0;
  int FLine = 1;
};

// How a token reads in an error message: "identifier 'Caption'", "'='", "end of file".
String DescribeToken(const TToken& token);

}  // namespace kv
