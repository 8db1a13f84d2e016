/*
 * Splits resource text into tokens on demand, one per Next call, tracking the line and the line's
 * start so every token and error has a position. Characters are classed through a compile-time
 * ASCII table, so a non-ASCII character outside a string is an error. Next picks identifier,
 * Number or Str reading by the first character, and the parser calls ReadBinary directly once a
 * '{' token has been read. Every malformed input ends in Fail, which throws EResourceError, so
 * lexing stops at the first error.
 */
#include "platform/resources/ResourceLexer.h"

#include "platform/classes/PropertyAccess.h"
#include "platform/resources/ResourceError.h"

#include <array>
#include <string_view>

namespace kv {

namespace {

// Classes of the ASCII characters, one look-up per character.
enum : uint8_t { kDigit = 1, kLetter = 2, kSymbol = 4 };
// Lower-case letters are the upper-case ones plus 32, so one loop marks both; characters not
// listed stay 0 and belong to no class.
constexpr auto kClasses = [] {
  std::array<uint8_t, 128> t{};
  for (int c = '0'; c <= '9'; ++c) t[c] = kDigit;
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = t[c + 32] = kLetter;
  t['_'] = kLetter;
  for (char c : std::string_view("=:[](),<>+.{}")) t[static_cast<uint8_t>(c)] = kSymbol;
  return t;
}();
// The c < 128 test guards the table index: a character such as 'é' has no class and is rejected by
// Next as "unexpected character #233".
bool HasClass(Char c, uint8_t mask) { return c < 128 && (kClasses[c] & mask) != 0; }
bool IsDigit(Char c) { return HasClass(c, kDigit); }
bool IsIdentStart(Char c) { return HasClass(c, kLetter); }
bool IsIdentChar(Char c) { return HasClass(c, kLetter | kDigit); }
bool IsSymbol(Char c) { return HasClass(c, kSymbol); }

String CharText(Char c) {
  // Printable ASCII is quoted; a tab or other code reads as "character #9".
  if (c >= 0x21 && c < 0x7F) return String{u'\'', c, u'\''};
  return u"character #" + IntToStr(c);
}

}  // namespace

TResourceLexer::TResourceLexer(StringView text, String fileName) : FText(text), FFileName(std::move(fileName)) {
  // FLineStart moves past the mark too, so the first real character still reports column 1.
  if (!FText.empty() && FText[0] == 0xFEFF) FPos = FLineStart = 1;  // byte order mark
}

void TResourceLexer::Fail(TResPos pos, const String& detail) const {
  throw EResourceError(FFileName, pos.Line, pos.Column, detail);
}

// Every character up to and including the space is blank, control characters too. In "\r\n" the
// '\r' is not counted because a '\n' follows; the '\n' then counts the line once.
void TResourceLexer::SkipBlanks() {
  const size_t size = FText.size();
  while (FPos < size) {
    const Char c = FText[FPos];
    if (c > u' ') return;
    ++FPos;
    if (c == u'\n' || (c == u'\r' && (FPos >= size || FText[FPos] != u'\n'))) {
      ++FLine;
      FLineStart = FPos;
    }
  }
}

// Every field is reset so nothing from the previous token leaks into this one; clearing Text keeps
// its storage.
void TResourceLexer::Next(TToken& t) {
  SkipBlanks();
  t.Kind = TTokenKind::End;
  t.Chars = StringView();
  t.Text.clear();
  t.Pos = Here();
  if (AtEnd()) return;
  const Char c = Peek();
  if (IsIdentStart(c)) {
    t.Kind = TTokenKind::Ident;
    size_t end = FPos + 1;
    while (end < FText.size() && IsIdentChar(FText[end])) ++end;
    t.Chars = FText.substr(FPos, end - FPos);
    FPos = end;
    return;
  }
  // '-' starts a number only before a digit or '$'; otherwise it has no class and fails as
  // "unexpected '-'".
  if (IsDigit(c) || c == u'$' || (c == u'-' && (IsDigit(Peek(1)) || Peek(1) == u'$'))) return Number(t);
  if (c == u'\'' || c == u'#') return Str(t);
  if (IsSymbol(c)) {
    t.Kind = TTokenKind::Symbol;
    t.Chars = FText.substr(FPos, 1);
    Step();
    return;
  }
  Fail(t.Pos, u"unexpected " + CharText(c));
}

void TResourceLexer::Number(TToken& t) {
  const size_t start = FPos;
  const bool negative = Peek() == u'-';
  if (negative) Step();
  if (Peek() == u'$') {
    Step();
    uint64_t v = 0;
    int digits = 0;
    // Sixteen hex digits fill 64 bits; the seventeenth fails before the shift could lose bits.
    for (; HexDigitValue(Peek()) >= 0; Step(), ++digits) {
      if (digits == 16) Fail(t.Pos, u"hexadecimal number too long");
      v = (v << 4) | static_cast<uint64_t>(HexDigitValue(Peek()));
    }
    if (digits == 0) Fail(t.Pos, u"hexadecimal digits expected after '$'");
    t.Kind = TTokenKind::Integer;
    // The sign is applied by unsigned negation, so -$1 gives -1.
    t.Int = static_cast<int64_t>(negative ? 0 - v : v);
    return;
  }
  bool isFloat = false;
  while (IsDigit(Peek())) Step();
  // A '.' is a decimal point only before a digit: "1." yields the integer 1 and then a '.' symbol.
  if (Peek() == u'.' && IsDigit(Peek(1))) {
    isFloat = true;
    Step();
    while (IsDigit(Peek())) Step();
  }
  if (Peek() == u'e' || Peek() == u'E') {
    isFloat = true;
    Step();
    if (Peek() == u'+' || Peek() == u'-') Step();
    if (!IsDigit(Peek())) Fail(Here(), u"digits expected in the exponent");
    while (IsDigit(Peek())) Step();
  }
  // A letter straight after a number, as in "12px", is an error rather than a separate identifier
  // token.
  if (IsIdentStart(Peek())) Fail(Here(), u"unexpected " + CharText(Peek()) + u" after a number");
  const StringView text = FText.substr(start, FPos - start);
  if (isFloat) {
    t.Kind = TTokenKind::Float;
    if (!TextToDouble(text, t.Float)) Fail(t.Pos, u"number out of range: " + String(text));
  } else {
    t.Kind = TTokenKind::Integer;
    // The text handed over includes any leading '-', so the conversion sees the sign.
    if (!TryStrToInt64(text, t.Int)) Fail(t.Pos, u"integer out of range: " + String(text));
  }
}

// Quoted pieces and #codes must touch: 'a'#13#10'b' is one token, while a blank between them ends
// the string.
void TResourceLexer::Str(TToken& t) {
  t.Kind = TTokenKind::String;
  for (;;) {
    if (Peek() == u'\'') {
      const TResPos start = Here();
      Step();
      for (;;) {
        // A run up to the next quote or line end, taken at once.
        size_t end = FPos;
        while (end < FText.size() && FText[end] != u'\'' && FText[end] != u'\r' && FText[end] != u'\n') ++end;
        t.Text.append(FText.substr(FPos, end - FPos));
        FPos = end;
        // A string cannot run past a line end or the end of the text; the error points at its
        // opening quote.
        if (AtEnd() || Peek() != u'\'') Fail(start, u"unterminated string");
        Step();
        // Two quotes in a row stand for one quote inside the text: 'it''s' reads as it's.
        if (Peek() != u'\'') break;
        t.Text.push_back(u'\'');  // a doubled quote
        Step();
      }
    } else if (Peek() == u'#') {
      const TResPos start = Here();
      Step();
      uint32_t v = 0;
      int digits = 0;
      if (Peek() == u'$') {
        Step();
        // Reading stops once the value exceeds 0xFFFF, so the uint32 cannot overflow: #$10000
        // reaches 65536 and fails as out of range.
        for (; HexDigitValue(Peek()) >= 0 && v <= 0xFFFF; Step(), ++digits) v = v * 16 + HexDigitValue(Peek());
      } else {
        for (; IsDigit(Peek()) && v <= 0xFFFF; Step(), ++digits) v = v * 10 + (Peek() - u'0');
      }
      if (digits == 0) Fail(start, u"character code expected after '#'");
      if (v > 0xFFFF) Fail(start, u"character code out of range");
      // Each code becomes one UTF-16 unit.
      t.Text.push_back(static_cast<Char>(v));
    } else {
      return;
    }
  }
}

// Called with the position just past '{'; blanks are allowed only between pairs, since the pair's
// two digits are read together.
std::vector<uint8_t> TResourceLexer::ReadBinary() {
  std::vector<uint8_t> bytes;
  for (;;) {
    SkipBlanks();
    if (AtEnd()) Fail(Here(), u"'}' expected but end of file found");
    if (Peek() == u'}') {
      Step();
      return bytes;
    }
    const int hi = HexDigitValue(Peek());
    const int lo = HexDigitValue(Peek(1));
    if (hi < 0) Fail(Here(), u"hexadecimal digit expected but " + CharText(Peek()) + u" found");
    if (lo < 0) {
      Step();
      // After a lone digit such as "0A 1}", a blank or '}' is reported as an odd digit count; any
      // other character is reported as a non-digit.
      if (Peek() <= u' ' || Peek() == u'}') Fail(Here(), u"hexadecimal digits come in pairs");
      Fail(Here(), u"hexadecimal digit expected but " + CharText(Peek()) + u" found");
    }
    bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
    Step();
    Step();
  }
}

// Numbers and strings are named by kind only, not by their value.
String DescribeToken(const TToken& token) {
  switch (token.Kind) {
    case TTokenKind::End:
      return u"end of file";
    case TTokenKind::Ident:
      return u"identifier '" + String(token.Chars) + u"'";
    case TTokenKind::Integer:
    case TTokenKind::Float:
      return u"number";
    case TTokenKind::String:
      return u"string";
    case TTokenKind::Symbol:
      return u"'" + String(token.Chars) + u"'";
  }
  // Only reached for a Kind outside the enumeration.
  return String();
}

}  // namespace kv
