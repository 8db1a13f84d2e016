#include "platform/resources/ResourceLexer.h"

#include "platform/classes/PropertyAccess.h"
#include "platform/resources/ResourceError.h"

namespace kv {

namespace {

bool IsDigit(Char c) { return c >= u'0' && c <= u'9'; }
bool IsIdentStart(Char c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }
bool IsSymbol(Char c) { return StringView(u"=:[](),<>+.{}").find(c) != StringView::npos; }

String CharText(Char c) {
  if (c >= 0x21 && c < 0x7F) return String{u'\'', c, u'\''};
  return u"character #" + IntToStr(c);
}

}  // namespace

TResourceLexer::TResourceLexer(StringView text, String fileName) : FText(text), FFileName(std::move(fileName)) {
  if (!FText.empty() && FText[0] == 0xFEFF) FPos = 1;  // byte order mark
}

void TResourceLexer::Fail(TResPos pos, const String& detail) const {
  throw EResourceError(FFileName, pos.Line, pos.Column, detail);
}

void TResourceLexer::Step() {
  const Char c = FText[FPos++];
  if (c == u'\n' || (c == u'\r' && Peek() != u'\n')) {
    ++FLine;
    FColumn = 1;
  } else if (c != u'\r') {
    ++FColumn;
  }
}

void TResourceLexer::SkipBlanks() {
  while (!AtEnd() && Peek() <= u' ') Step();
}

TToken TResourceLexer::Next() {
  SkipBlanks();
  TToken t;
  t.Pos = Here();
  if (AtEnd()) return t;
  const Char c = Peek();
  if (IsIdentStart(c)) {
    t.Kind = TTokenKind::Ident;
    while (!AtEnd() && (IsIdentStart(Peek()) || IsDigit(Peek()))) {
      t.Text.push_back(Peek());
      Step();
    }
    return t;
  }
  if (IsDigit(c) || c == u'$' || (c == u'-' && (IsDigit(Peek(1)) || Peek(1) == u'$'))) return Number();
  if (c == u'\'' || c == u'#') return Str();
  if (IsSymbol(c)) {
    t.Kind = TTokenKind::Symbol;
    t.Text.assign(1, c);
    Step();
    return t;
  }
  Fail(t.Pos, u"unexpected " + CharText(c));
}

TToken TResourceLexer::Number() {
  TToken t;
  t.Pos = Here();
  const bool negative = Peek() == u'-';
  if (negative) Step();
  if (Peek() == u'$') {
    Step();
    uint64_t v = 0;
    int digits = 0;
    for (; HexDigitValue(Peek()) >= 0; Step(), ++digits) {
      if (digits == 16) Fail(t.Pos, u"hexadecimal number too long");
      v = (v << 4) | static_cast<uint64_t>(HexDigitValue(Peek()));
    }
    if (digits == 0) Fail(t.Pos, u"hexadecimal digits expected after '$'");
    t.Kind = TTokenKind::Integer;
    t.Int = static_cast<int64_t>(negative ? 0 - v : v);
    return t;
  }
  String text = negative ? u"-" : u"";
  bool isFloat = false;
  while (IsDigit(Peek())) text.push_back(Peek()), Step();
  if (Peek() == u'.' && IsDigit(Peek(1))) {
    isFloat = true;
    text.push_back(u'.'), Step();
    while (IsDigit(Peek())) text.push_back(Peek()), Step();
  }
  if (Peek() == u'e' || Peek() == u'E') {
    isFloat = true;
    text.push_back(Peek()), Step();
    if (Peek() == u'+' || Peek() == u'-') text.push_back(Peek()), Step();
    if (!IsDigit(Peek())) Fail(Here(), u"digits expected in the exponent");
    while (IsDigit(Peek())) text.push_back(Peek()), Step();
  }
  if (IsIdentStart(Peek())) Fail(Here(), u"unexpected " + CharText(Peek()) + u" after a number");
  if (isFloat) {
    t.Kind = TTokenKind::Float;
    if (!TextToDouble(text, t.Float)) Fail(t.Pos, u"number out of range: " + text);
  } else {
    t.Kind = TTokenKind::Integer;
    if (!TryStrToInt64(text, t.Int)) Fail(t.Pos, u"integer out of range: " + text);
  }
  return t;
}

TToken TResourceLexer::Str() {
  TToken t;
  t.Kind = TTokenKind::String;
  t.Pos = Here();
  for (;;) {
    if (Peek() == u'\'') {
      const TResPos start = Here();
      Step();
      for (;;) {
        if (AtEnd() || Peek() == u'\r' || Peek() == u'\n') Fail(start, u"unterminated string");
        if (Peek() == u'\'') {
          Step();
          if (Peek() != u'\'') break;
        }
        t.Text.push_back(Peek());
        Step();
      }
    } else if (Peek() == u'#') {
      const TResPos start = Here();
      Step();
      uint32_t v = 0;
      int digits = 0;
      if (Peek() == u'$') {
        Step();
        for (; HexDigitValue(Peek()) >= 0 && v <= 0xFFFF; Step(), ++digits) v = v * 16 + HexDigitValue(Peek());
      } else {
        for (; IsDigit(Peek()) && v <= 0xFFFF; Step(), ++digits) v = v * 10 + (Peek() - u'0');
      }
      if (digits == 0) Fail(start, u"character code expected after '#'");
      if (v > 0xFFFF) Fail(start, u"character code out of range");
      t.Text.push_back(static_cast<Char>(v));
    } else {
      return t;
    }
  }
}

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
      if (Peek() <= u' ' || Peek() == u'}') Fail(Here(), u"hexadecimal digits come in pairs");
      Fail(Here(), u"hexadecimal digit expected but " + CharText(Peek()) + u" found");
    }
    bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
    Step();
    Step();
  }
}

String DescribeToken(const TToken& token) {
  switch (token.Kind) {
    case TTokenKind::End:
      return u"end of file";
    case TTokenKind::Ident:
      return u"identifier '" + token.Text + u"'";
    case TTokenKind::Integer:
    case TTokenKind::Float:
      return u"number";
    case TTokenKind::String:
      return u"string";
    case TTokenKind::Symbol:
      return u"'" + token.Text + u"'";
  }
  return String();
}

}  // namespace kv
