/*
 * Builds the resource tree from the lexer's tokens by recursive descent, keeping one token of
 * lookahead in FTok with its keyword classified once per token. Object reads a header, its
 * properties and then its child objects; Property and Value recurse for lists and collections, and
 * every level checks the nesting depth so deep input fails rather than exhausting the stack. The
 * first syntax error throws EResourceError through the lexer's Fail, so a parse yields either a
 * whole tree or nothing. Resource accepts exactly one root object, Resources one or more in a row.
 */
#include "platform/resources/ResourceParser.h"

#include "platform/resources/ResourceLexer.h"

#include <string_view>
#include <utility>
#include <vector>

namespace kv {

namespace {

// The few words the syntax reserves; any other identifier is kNone.
enum class TKeyword { None, Object, Inherited, Inline, End, Item };

// Identifiers are ASCII letters, digits and "_", so setting bit 5 folds a letter to lower case and
// never turns another identifier character into a letter.
bool IsWord(StringView chars, std::string_view lower) {
  // The lower argument must already be lower case; a differing length rejects at once.
  if (chars.size() != lower.size()) return false;
  for (size_t i = 0; i < chars.size(); ++i)
    if ((chars[i] | 0x20) != lower[i]) return false;
  return true;
}

// Switching on length means at most two comparisons per identifier; keywords match in any case, so
// "END" and "End" both end an object.
TKeyword KeywordOf(const TToken& t) {
  if (t.Kind != TTokenKind::Ident) return TKeyword::None;
  switch (t.Chars.size()) {
    case 3:
      return IsWord(t.Chars, "end") ? TKeyword::End : TKeyword::None;
    case 4:
      return IsWord(t.Chars, "item") ? TKeyword::Item : TKeyword::None;
    case 6:
      if (IsWord(t.Chars, "object")) return TKeyword::Object;
      return IsWord(t.Chars, "inline") ? TKeyword::Inline : TKeyword::None;
    case 9:
      return IsWord(t.Chars, "inherited") ? TKeyword::Inherited : TKeyword::None;
  }
  return TKeyword::None;
}

// Builds the tree in place: every object, property and value is filled where it will stay.
class TParser {
 public:
  // The first token is read here so every parsing method starts with the current token already in
  // FTok.
  TParser(StringView text, const String& fileName) : FLexer(text, fileName) { Advance(); }

  TResObject Resource() {
    if (!IsObjectStart()) Expected(u"'object'");
    TResObject root;
    Object(root, 1);
    // Anything after the single root, such as a second object, is an error here.
    if (FTok.Kind != TTokenKind::End) Expected(u"end of file");
    return root;
  }

  std::vector<TResObject> Resources() {
    if (!IsObjectStart()) Expected(u"'object'");
    std::vector<TResObject> roots;
    // Roots are read until a token that cannot start an object.
    while (IsObjectStart()) {
      roots.emplace_back();
      Object(roots.back(), 1);
    }
    if (FTok.Kind != TTokenKind::End) Expected(u"'object' or end of file");
    return roots;
  }

 private:
  void Advance() {
    FLexer.Next(FTok);
    FKeyword = KeywordOf(FTok);
  }
  // Symbol tokens are always one character, so testing Chars[0] is enough.
  bool IsSymbol(Char c) const { return FTok.Kind == TTokenKind::Symbol && FTok.Chars[0] == c; }
  bool Is(TKeyword k) const { return FKeyword == k; }
  bool IsObjectStart() const { return Is(TKeyword::Object) || Is(TKeyword::Inherited) || Is(TKeyword::Inline); }
  [[noreturn]] void Expected(const String& what) const {
    // Produces messages such as "'=' expected but identifier 'Caption' found".
    FLexer.Fail(FTok.Pos, what + u" expected but " + DescribeToken(FTok) + u" found");
  }
  void ExpectSymbol(Char c) {
    if (!IsSymbol(c)) Expected(String{u'\'', c, u'\''});
    Advance();
  }
  void ExpectIdent(String& into, const char16_t* what) {
    if (FTok.Kind != TTokenKind::Ident) Expected(what);
    // Copied, because Chars views the text and FTok is overwritten by Advance.
    into = String(FTok.Chars);
    Advance();
  }
  // An identifier followed by ".identifier" parts.
  void DottedIdent(String& into, const char16_t* what) {
    ExpectIdent(into, what);
    while (IsSymbol(u'.')) {
      Advance();
      into.push_back(u'.');
      if (FTok.Kind != TTokenKind::Ident) Expected(u"identifier");
      into += FTok.Chars;
      Advance();
    }
  }
  void CheckDepth(int depth) const {
    // Objects and values count toward the same depth, so a list nested inside a deep object
    // reaches the limit sooner.
    if (depth > MaxResourceDepth)
      FLexer.Fail(FTok.Pos, u"nesting deeper than " + IntToStr(MaxResourceDepth) + u" levels");
  }

  void Object(TResObject& obj, int depth) {
    CheckDepth(depth);
    obj.Pos = FTok.Pos;
    // 'inherited' and 'inline' count as object starts only so they reach this clear message.
    if (!Is(TKeyword::Object))
      FLexer.Fail(FTok.Pos, u"'" + String(FTok.Chars) + u"' objects are not supported; 'object' expected");
    Advance();
    obj.ClassPos = FTok.Pos;
    String first;
    ExpectIdent(first, u"component name or class name");
    if (IsSymbol(u':')) {
      Advance();
      obj.Name = std::move(first);
      // With "object Name: Class", the class position moves to the identifier after the colon.
      obj.ClassPos = FTok.Pos;
      ExpectIdent(obj.ClassName, u"class name");
    } else {
      obj.ClassName = std::move(first);
    }
    // Objects of one resource tend to declare as many properties as the one before: room for that
    // many is made at once.
    if (FTok.Kind == TTokenKind::Ident && !Is(TKeyword::End) && !IsObjectStart()) {
      // The reserve uses the previous object's count, which starts at 1.
      obj.Properties.reserve(FLastPropertyCount);
      do
        Property(obj.Properties.emplace_back(), depth);
      while (FTok.Kind == TTokenKind::Ident && !Is(TKeyword::End) && !IsObjectStart());
      FLastPropertyCount = obj.Properties.size();
    }
    while (IsObjectStart()) Object(obj.Children.emplace_back(), depth + 1);
    // Once a child has been read, only another object or 'end' may follow, and the message says
    // so.
    if (!Is(TKeyword::End)) Expected(obj.Children.empty() ? u"property, 'object' or 'end'" : u"'object' or 'end'");
    Advance();
  }

  void Property(TResProperty& p, int depth) {
    p.Pos = FTok.Pos;
    // Dotted names such as Font.Name are kept as one string.
    DottedIdent(p.Name, u"property name");
    ExpectSymbol(u'=');
    Value(p.Value, depth);
  }

  void Value(TResValue& v, int depth) {
    CheckDepth(depth);
    v.Pos = FTok.Pos;
    switch (FTok.Kind) {
      case TTokenKind::Integer:
        v.Kind = TResValueKind::Integer;
        v.Int = FTok.Int;
        Advance();
        return;
      case TTokenKind::Float:
        v.Kind = TResValueKind::Float;
        v.Float = FTok.Float;
        Advance();
        return;
      case TTokenKind::String:
        v.Kind = TResValueKind::String;
        // Swapping takes the token's string storage without copying; the next Advance clears what
        // FTok received.
        v.Text.swap(FTok.Text);
        Advance();
        // Adjacent strings joined by '+' form one value; a '+' must be followed by another string.
        while (IsSymbol(u'+')) {
          Advance();
          if (FTok.Kind != TTokenKind::String) Expected(u"string");
          v.Text += FTok.Text;
          Advance();
        }
        return;
      case TTokenKind::Ident:
        v.Kind = TResValueKind::Ident;
        DottedIdent(v.Text, u"identifier");
        return;
      case TTokenKind::Symbol:
        break;
      case TTokenKind::End:
        // Expected never returns, so this case does not fall through.
        Expected(u"value");
    }
    if (IsSymbol(u'[')) return SetValue(v);
    if (IsSymbol(u'(')) return ListValue(v, depth);
    if (IsSymbol(u'<')) return CollectionValue(v, depth);
    if (IsSymbol(u'{')) {
      v.Kind = TResValueKind::Binary;
      // FTok still holds the '{' here and the lexer stands just past it; the Advance after
      // ReadBinary reads the token following '}'.
      v.Bytes = FLexer.ReadBinary();
      Advance();
      return;
    }
    Expected(u"value");
  }

  void SetValue(TResValue& v) {
    v.Kind = TResValueKind::Set;
    Advance();
    // "[]" gives an empty set; otherwise every element must be an identifier, so "[a,]" fails as
    // "set element expected".
    if (IsSymbol(u']')) {
      Advance();
      return;
    }
    for (;;) {
      TResValue& item = v.Items.emplace_back();
      item.Kind = TResValueKind::Ident;
      item.Pos = FTok.Pos;
      ExpectIdent(item.Text, u"set element");
      if (IsSymbol(u']')) break;
      if (!IsSymbol(u',')) Expected(u"',' or ']'");
      Advance();
    }
    Advance();
  }

  void ListValue(TResValue& v, int depth) {
    v.Kind = TResValueKind::List;
    Advance();
    while (!IsSymbol(u')')) {
      Value(v.Items.emplace_back(), depth + 1);
      // A comma after an item is skipped when present, so "(1 2)" reads the same as "(1, 2)"; the
      // end of text inside a list fails in Value.
      if (IsSymbol(u',')) Advance();
    }
    Advance();
  }

  void CollectionValue(TResValue& v, int depth) {
    v.Kind = TResValueKind::Collection;
    Advance();
    while (!IsSymbol(u'>')) {
      if (!Is(TKeyword::Item)) Expected(u"'item' or '>'");
      TResCollectionItem& item = v.CollectionItems.emplace_back();
      item.Pos = FTok.Pos;
      Advance();
      while (FTok.Kind == TTokenKind::Ident && !Is(TKeyword::End)) Property(item.Properties.emplace_back(), depth + 1);
      if (!Is(TKeyword::End)) Expected(u"property or 'end'");
      Advance();
    }
    Advance();
  }

  TResourceLexer FLexer;
  TToken FTok;
  TKeyword FKeyword = TKeyword::None;
  // Starts at 1, so the first object reserves room for one property.
  size_t FLastPropertyCount = 1;
};

}  // namespace

// A temporary parser per call: the tree returned owns all its strings, so nothing refers to the
// parser afterwards.
TResObject ParseResource(StringView text, const String& fileName) { return TParser(text, fileName).Resource(); }

std::vector<TResObject> ParseResources(StringView text, const String& fileName) {
  return TParser(text, fileName).Resources();
}

String DescribeValue(const TResValue& v) {
  switch (v.Kind) {
    case TResValueKind::Integer:
      return u"integer";
    case TResValueKind::Float:
      return u"float";
    case TResValueKind::String:
      return u"string";
    case TResValueKind::Ident:
      // Only identifiers show their text; other kinds are named by kind.
      return u"identifier '" + v.Text + u"'";
    case TResValueKind::Set:
      return u"set";
    case TResValueKind::List:
      return u"list";
    case TResValueKind::Collection:
      return u"collection";
    case TResValueKind::Binary:
      return u"binary data";
  }
  return String();
}

}  // namespace kv
