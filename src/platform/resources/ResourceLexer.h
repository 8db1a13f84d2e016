// Tokens of a text resource, with their line and column. A run of quoted pieces and #nnn character
// codes makes one string token; binary data is read on the parser's request after "{".
#pragma once

#include "platform/resources/ResourceTree.h"

namespace kv {

enum class TTokenKind { End, Ident, Integer, Float, String, Symbol };

struct TToken {
  TTokenKind Kind = TTokenKind::End;
  TResPos Pos;
  String Text;  // identifier, string value, or the symbol character
  int64_t Int = 0;
  double Float = 0;
};

class TResourceLexer {
 public:
  TResourceLexer(StringView text, String fileName);
  TToken Next();
  // Hex digit pairs, white space allowed between pairs, up to the closing "}" (consumed).
  std::vector<uint8_t> ReadBinary();
  [[noreturn]] void Fail(TResPos pos, const String& detail) const;
  const String& FileName() const { return FFileName; }

 private:
  Char Peek(size_t ahead = 0) const { return FPos + ahead < FText.size() ? FText[FPos + ahead] : Char(0); }
  bool AtEnd() const { return FPos >= FText.size(); }
  void Step();
  TResPos Here() const { return {FLine, FColumn}; }
  void SkipBlanks();
  TToken Number();
  TToken Str();

  StringView FText;
  String FFileName;
  size_t FPos = 0;
  int FLine = 1, FColumn = 1;
};

// How a token reads in an error message: "identifier 'Caption'", "'='", "end of file".
String DescribeToken(const TToken& token);

}  // namespace kv
