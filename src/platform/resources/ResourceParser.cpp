#include "platform/resources/ResourceParser.h"

#include "platform/resources/ResourceLexer.h"

namespace kv {

namespace {

class TParser {
 public:
  TParser(StringView text, const String& fileName) : FLexer(text, fileName) { Advance(); }

  TResObject Resource() {
    if (!IsKeyword(u"object") && !IsKeyword(u"inherited") && !IsKeyword(u"inline")) Expected(u"'object'");
    TResObject root = Object(1);
    if (FTok.Kind != TTokenKind::End) Expected(u"end of file");
    return root;
  }

 private:
  void Advance() { FTok = FLexer.Next(); }
  bool IsSymbol(Char c) const { return FTok.Kind == TTokenKind::Symbol && FTok.Text[0] == c; }
  bool IsKeyword(StringView word) const { return FTok.Kind == TTokenKind::Ident && SameText(FTok.Text, word); }
  bool IsObjectStart() const { return IsKeyword(u"object") || IsKeyword(u"inherited") || IsKeyword(u"inline"); }
  [[noreturn]] void Expected(const String& what) const {
    FLexer.Fail(FTok.Pos, what + u" expected but " + DescribeToken(FTok) + u" found");
  }
  void ExpectSymbol(Char c) {
    if (!IsSymbol(c)) Expected(String{u'\'', c, u'\''});
    Advance();
  }
  String ExpectIdent(const String& what) {
    if (FTok.Kind != TTokenKind::Ident) Expected(what);
    String s = FTok.Text;
    Advance();
    return s;
  }
  // An identifier followed by ".identifier" parts.
  String DottedIdent(const String& what) {
    String s = ExpectIdent(what);
    while (IsSymbol(u'.')) {
      Advance();
      s.push_back(u'.');
      s += ExpectIdent(u"identifier");
    }
    return s;
  }
  void CheckDepth(int depth) const {
    if (depth > MaxResourceDepth)
      FLexer.Fail(FTok.Pos, u"nesting deeper than " + IntToStr(MaxResourceDepth) + u" levels");
  }

  TResObject Object(int depth) {
    CheckDepth(depth);
    TResObject obj;
    obj.Pos = FTok.Pos;
    if (!IsKeyword(u"object"))
      FLexer.Fail(FTok.Pos, u"'" + FTok.Text + u"' objects are not supported; 'object' expected");
    Advance();
    obj.ClassPos = FTok.Pos;
    String first = ExpectIdent(u"component name or class name");
    if (IsSymbol(u':')) {
      Advance();
      obj.Name = std::move(first);
      obj.ClassPos = FTok.Pos;
      obj.ClassName = ExpectIdent(u"class name");
    } else {
      obj.ClassName = std::move(first);
    }
    while (FTok.Kind == TTokenKind::Ident && !IsKeyword(u"end") && !IsObjectStart())
      obj.Properties.push_back(Property(depth));
    while (IsObjectStart()) obj.Children.push_back(Object(depth + 1));
    if (!IsKeyword(u"end")) Expected(obj.Children.empty() ? u"property, 'object' or 'end'" : u"'object' or 'end'");
    Advance();
    return obj;
  }

  TResProperty Property(int depth) {
    TResProperty p;
    p.Pos = FTok.Pos;
    p.Name = DottedIdent(u"property name");
    ExpectSymbol(u'=');
    p.Value = Value(depth);
    return p;
  }

  TResValue Value(int depth) {
    CheckDepth(depth);
    TResValue v;
    v.Pos = FTok.Pos;
    switch (FTok.Kind) {
      case TTokenKind::Integer:
        v.Kind = TResValueKind::Integer;
        v.Int = FTok.Int;
        Advance();
        return v;
      case TTokenKind::Float:
        v.Kind = TResValueKind::Float;
        v.Float = FTok.Float;
        Advance();
        return v;
      case TTokenKind::String:
        v.Kind = TResValueKind::String;
        v.Text = FTok.Text;
        Advance();
        while (IsSymbol(u'+')) {
          Advance();
          if (FTok.Kind != TTokenKind::String) Expected(u"string");
          v.Text += FTok.Text;
          Advance();
        }
        return v;
      case TTokenKind::Ident:
        v.Kind = TResValueKind::Ident;
        v.Text = DottedIdent(u"identifier");
        return v;
      case TTokenKind::Symbol:
        break;
      case TTokenKind::End:
        Expected(u"value");
    }
    if (IsSymbol(u'[')) return SetValue(v);
    if (IsSymbol(u'(')) return ListValue(v, depth);
    if (IsSymbol(u'<')) return CollectionValue(v, depth);
    if (IsSymbol(u'{')) {
      v.Kind = TResValueKind::Binary;
      v.Bytes = FLexer.ReadBinary();
      Advance();
      return v;
    }
    Expected(u"value");
  }

  TResValue SetValue(TResValue v) {
    v.Kind = TResValueKind::Set;
    Advance();
    if (IsSymbol(u']')) {
      Advance();
      return v;
    }
    for (;;) {
      TResValue item;
      item.Kind = TResValueKind::Ident;
      item.Pos = FTok.Pos;
      item.Text = ExpectIdent(u"set element");
      v.Items.push_back(std::move(item));
      if (IsSymbol(u']')) break;
      if (!IsSymbol(u',')) Expected(u"',' or ']'");
      Advance();
    }
    Advance();
    return v;
  }

  TResValue ListValue(TResValue v, int depth) {
    v.Kind = TResValueKind::List;
    Advance();
    while (!IsSymbol(u')')) {
      v.Items.push_back(Value(depth + 1));
      if (IsSymbol(u',')) Advance();
    }
    Advance();
    return v;
  }

  TResValue CollectionValue(TResValue v, int depth) {
    v.Kind = TResValueKind::Collection;
    Advance();
    while (!IsSymbol(u'>')) {
      if (!IsKeyword(u"item")) Expected(u"'item' or '>'");
      TResCollectionItem item;
      item.Pos = FTok.Pos;
      Advance();
      while (FTok.Kind == TTokenKind::Ident && !IsKeyword(u"end")) item.Properties.push_back(Property(depth + 1));
      if (!IsKeyword(u"end")) Expected(u"property or 'end'");
      Advance();
      v.CollectionItems.push_back(std::move(item));
    }
    Advance();
    return v;
  }

  TResourceLexer FLexer;
  TToken FTok;
};

}  // namespace

TResObject ParseResource(StringView text, const String& fileName) { return TParser(text, fileName).Resource(); }

}  // namespace kv
