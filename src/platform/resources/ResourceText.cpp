/*
 * Prints a resource tree recursively through TFormatter, which appends everything to one buffer.
 * Object writes the header line, the properties and the children. Properties writes one line per
 * property, and Value writes a value from the current position, recursing for lists and
 * collections with deeper indentation. FormatResource hands the buffer out once by moving it.
 */
#include "platform/resources/ResourceText.h"

#include "platform/classes/PropertyAccess.h"

namespace kv {

namespace {

constexpr size_t StringPiece = 64;  // characters per piece of a long string
constexpr size_t BinaryRow = 32;    // bytes per line of binary data

// Printable means not a C0 or C1 control, not DEL and not a UTF-16 surrogate unit; every other
// character goes out as #nnn.
bool IsPlain(Char c) { return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && !(c >= 0xD800 && c <= 0xDFFF); }

// Opens and closes quotes only around runs of printable characters and doubles the quotes inside
// them, so a, CR, LF, it's becomes 'a'#13#10'it''s'.
String Quote(StringView s) {
  if (s.empty()) return u"''";
  String out;
  bool open = false;
  for (Char c : s) {
    if (IsPlain(c)) {
      if (!open) out += u'\'', open = true;
      if (c == u'\'') out += u'\'';
      out += c;
    } else {
      if (open) out += u'\'', open = false;
      out += u'#' + IntToStr(c);
    }
  }
  if (open) out += u'\'';
  return out;
}

class TFormatter {
 public:
  String Text() { return std::move(FOut); }

  void Object(const TResObject& obj, int indent) {
    // An unnamed object is written as object TClass.
    Line(indent, u"object " + (obj.Name.empty() ? obj.ClassName : obj.Name + u": " + obj.ClassName));
    Properties(obj.Properties, indent + 1);
    for (const TResObject& child : obj.Children) Object(child, indent + 1);
    Line(indent, u"end");
  }

 private:
  void Line(int indent, StringView text) {
    FOut.append(static_cast<size_t>(indent) * 2, u' ');
    FOut += text;
    FOut += u'\n';
  }
  void Indent(int indent) { FOut.append(static_cast<size_t>(indent) * 2, u' '); }

  void Properties(const std::vector<TResProperty>& props, int indent) {
    for (const TResProperty& p : props) {
      Indent(indent);
      FOut += p.Name + u" = ";
      Value(p.Value, indent);
      FOut += u'\n';
    }
  }

  // Writes the value from the current position; continuation lines are indented one level deeper.
  void Value(const TResValue& v, int indent) {
    switch (v.Kind) {
      case TResValueKind::Integer:
        FOut += IntToStr(v.Int);
        return;
      case TResValueKind::Float:
        FOut += FloatToText(v.Float);
        return;
      case TResValueKind::String:
        // The i == 0 test writes '' for an empty string; a 130-character string gives pieces at 0,
        // 64 and 128, joined by + on new lines.
        for (size_t i = 0; i < v.Text.size() || i == 0; i += StringPiece) {
          if (i > 0) {
            FOut += u" +\n";
            Indent(indent + 1);
          }
          FOut += Quote(StringView(v.Text).substr(i, StringPiece));
        }
        return;
      case TResValueKind::Ident:
        FOut += v.Text;
        return;
      case TResValueKind::Set:
        FOut += u'[';
        for (size_t i = 0; i < v.Items.size(); ++i) FOut += (i ? u", " : u"") + v.Items[i].Text;
        FOut += u']';
        return;
      case TResValueKind::List:
        // Each item goes on its own line and the closing parenthesis follows the last item, so an
        // empty list prints as ().
        FOut += u'(';
        for (const TResValue& item : v.Items) {
          FOut += u'\n';
          Indent(indent + 1);
          Value(item, indent + 1);
        }
        FOut += u')';
        return;
      case TResValueKind::Collection:
        FOut += u'<';
        for (const TResCollectionItem& item : v.CollectionItems) {
          FOut += u'\n';
          Line(indent + 1, u"item");
          Properties(item.Properties, indent + 2);
          Indent(indent + 1);
          FOut += u"end";
        }
        FOut += u'>';
        return;
      case TResValueKind::Binary:
        FOut += u'{';
        for (size_t i = 0; i < v.Bytes.size(); ++i) {
          // A new row starts every 32 bytes, each byte as two hex digits, so 40 bytes give one row
          // of 32 and one of 8.
          if (i % BinaryRow == 0) {
            FOut += u'\n';
            Indent(indent + 1);
          }
          FOut += IntToHex(v.Bytes[i], 2);
        }
        FOut += u'}';
        return;
    }
  }

  String FOut;
};

}  // namespace

String FormatResource(const TResObject& resource) {
  TFormatter f;
  f.Object(resource, 0);
  return f.Text();
}

}  // namespace kv
