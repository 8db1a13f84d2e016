/*
 * Reads and writes the REGEDIT4 text form of a hive. ParseHiveText runs THiveParser line by line
 * into a fresh tree, trying UTF-8 first; when a decoded piece would not encode back to the same
 * bytes, the parser throws TNotUtf8 and the whole text is parsed again in the ANSI code page.
 * WriteHiveText emits the header, then each key depth-first with its values as quoted strings,
 * dwords or hex lists. It keeps the ANSI form only when every name and text fits it and the result
 * would not be read back as UTF-8.
 */
#include "platform/registry/RegistryFile.h"

#include "platform/rtl/CodePage.h"

#include <algorithm>
#include <cctype>

namespace kv {
namespace {

constexpr std::string_view Header = "REGEDIT4";

// Only spaces and tabs count; other whitespace stays part of the text.
std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Case-insensitive on the text side only: prefix must be given in lower case, e.g. "dword:" also
// matches "DWORD:".
bool ConsumePrefix(std::string_view& s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (static_cast<char>(std::tolower(static_cast<unsigned char>(s[i]))) != prefix[i]) return false;
  s.remove_prefix(prefix.size());
  return true;
}

// Thrown inside the parser when a text does not read as UTF-8 without loss: the file is parsed
// again in the ANSI code page.
struct TNotUtf8 {};

class THiveParser {
 public:
  THiveParser(std::string_view bytes, TRegKeyNode& root, const String& fileName, THiveEncoding encoding)
      : FRest(bytes), FRoot(root), FFileName(fileName), FEncoding(encoding) {}

  void Run() {
    if (FRest.size() > MaxHiveFileSize) Fail(u"the file is larger than " + IntToStr(MaxHiveFileSize) + u" bytes");
    // A UTF-8 byte order mark is dropped, and it turns bytes that are not UTF-8 into an error
    // instead of a switch to ANSI.
    if (FRest.substr(0, 3) == "\xEF\xBB\xBF") {
      FRest.remove_prefix(3);
      FMarkedUtf8 = true;
    }
    bool header = false;
    std::string_view line;
    while (NextLine(line)) {
      const std::string_view t = TrimSpaces(line);
      // Blank lines and lines starting with ';' are skipped anywhere, even before the header.
      if (t.empty() || t.front() == ';') continue;
      if (!header) {
        // The header is compared exactly after trimming, so "regedit4" is refused.
        if (t != Header) Fail(u"\"REGEDIT4\" expected");
        header = true;
      } else if (t.front() == '[') {
        ParseSection(t);
      } else {
        ParseValue(t);
      }
    }
    // A text with no header, such as one holding only comments, is refused.
    if (!header) Fail(u"\"REGEDIT4\" expected");
  }

 private:
  bool NextLine(std::string_view& line) {
    // A last line without a newline is still returned; a text ending in a newline yields one final
    // empty line, which Run skips.
    if (FDone) return false;
    const size_t end = FRest.find('\n');
    if (end == std::string_view::npos) {
      line = FRest;
      FDone = true;
    } else {
      line = FRest.substr(0, end);
      FRest.remove_prefix(end + 1);
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // FLine is 1-based and counts continuation lines too, so errors name the physical line.
    ++FLine;
    return true;
  }

  [[noreturn]] void Fail(const String& reason) { throw ERegistryFileError(FFileName, FLine, reason); }

  // Bytes of the file as text. Decoding must give back the same bytes when encoded again;
  // otherwise the next save would write something else in place of a value nobody changed.
  String Decode(std::string_view bytes) {
    if (FEncoding == THiveEncoding::Ansi) return AnsiToString(bytes);
    String text = Utf8ToString(bytes);
    if (StringToUtf8(text) != bytes) {
      // With a byte order mark there is no ANSI fallback; otherwise TNotUtf8 unwinds to
      // ParseHiveText, which starts over in ANSI.
      if (FMarkedUtf8) Fail(u"the file is marked as UTF-8 but holds bytes that are not UTF-8");
      throw TNotUtf8();
    }
    return text;
  }

  // A string stored as bytes, with one terminating 00.
  String BytesToText(const std::vector<uint8_t>& bytes) {
    size_t n = bytes.size();
    // Only one trailing 00 is dropped: 41 00 gives "A", while 41 00 00 keeps one NUL in the text.
    if (n > 0 && bytes[n - 1] == 0) --n;
    return Decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), n));
  }

  void ParseSection(std::string_view t) {
    if (t.back() != ']') Fail(u"\"]\" expected at the end of the key");
    const String path = Decode(t.substr(1, t.size() - 2));
    const String& rootName = FRoot.Name();
    // The path must be the root name alone or the root name followed by a backslash, compared
    // case-insensitively. E.g. for HKEY_CURRENT_USER, "HKEY_CURRENT_USERX" is refused, and
    // "hkey_current_user\Software" passes "\Software" on to SplitKeyPath.
    if (!(path.size() == rootName.size() || (path.size() > rootName.size() && path[rootName.size()] == u'\\')) ||
        !SameText(StringView(path).substr(0, rootName.size()), rootName))
      Fail(u"the key does not belong to " + rootName);
    std::vector<String> parts;
    if (!SplitKeyPath(StringView(path).substr(rootName.size()), parts)) Fail(u"invalid key name");
    // Each section starts again from the root, so the values that follow go to the key just named.
    FCurrent = &FRoot;
    for (const String& part : parts) FCurrent = &FCurrent->AddChild(part);
  }

  // Reads a quoted text whose opening quote has been consumed; only \\ and \" are escapes.
  std::string ParseQuoted(std::string_view& t) {
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
      const char c = t[i];
      if (c == '"') {
        // On success t is left just past the closing quote, for the caller to check what follows.
        t.remove_prefix(i + 1);
        return out;
      }
      if (c == '\\') {
        // Any other backslash is an error; AppendQuoted writes only these two escapes.
        if (i + 1 >= t.size() || (t[i + 1] != '\\' && t[i + 1] != '"')) Fail(u"invalid escape in a quoted text");
        out.push_back(t[++i]);
      } else {
        out.push_back(c);
      }
    }
    Fail(u"unterminated quoted text");
  }

  void ParseValue(std::string_view t) {
    if (!FCurrent) Fail(u"a value outside any key");
    TRegValue value;
    // @ stands for the default value, whose name stays empty.
    if (t.front() == '@') {
      t.remove_prefix(1);
    } else if (t.front() == '"') {
      t.remove_prefix(1);
      value.Name = Decode(ParseQuoted(t));
      if (!IsValidValueName(value.Name)) Fail(u"invalid value name");
    } else {
      Fail(u"a key in brackets or a value name expected");
    }
    t = TrimSpaces(t);
    if (t.empty() || t.front() != '=') Fail(u"\"=\" expected");
    t = TrimSpaces(t.substr(1));
    if (!t.empty() && t.front() == '"') {
      t.remove_prefix(1);
      // No type is set here, so a quoted value keeps TRegValue's default type.
      value.Text = Decode(ParseQuoted(t));
      if (!TrimSpaces(t).empty()) Fail(u"unexpected text after the string");
    } else if (ConsumePrefix(t, "dword:")) {
      value.Type = TRegDataType::rdInteger;
      // At most 8 digits, so the number always fits 32 bits; e.g. dword:2a gives 42.
      if (t.empty() || t.size() > 8) Fail(u"a dword needs 1 to 8 hexadecimal digits");
      for (char c : t) {
        if (HexDigitValue(c) < 0) Fail(u"a dword needs 1 to 8 hexadecimal digits");
        value.Number = value.Number * 16 + static_cast<uint32_t>(HexDigitValue(c));
      }
    } else if (ConsumePrefix(t, "hex")) {
      ParseHexValue(t, value);
    } else {
      Fail(u"a string, dword: or hex: value expected");
    }
    FCurrent->SetValue(std::move(value));
  }

  void ParseHexValue(std::string_view t, TRegValue& value) {
    int type = 3;  // plain hex: binary
    if (!t.empty() && t.front() == '(') {
      const size_t close = t.find(')');
      // close at 2 or 3 means one or two digits between the parentheses, e.g. hex(2) or hex(0b);
      // hex() is refused.
      if (close == std::string_view::npos || close < 2 || close > 3) Fail(u"invalid hex(type)");
      type = 0;
      for (char c : t.substr(1, close - 1)) {
        if (HexDigitValue(c) < 0) Fail(u"invalid hex(type)");
        type = type * 16 + HexDigitValue(c);
      }
      t.remove_prefix(close + 1);
    }
    if (t.empty() || t.front() != ':') Fail(u"\":\" expected after hex");
    t.remove_prefix(1);
    std::vector<uint8_t> bytes;
    for (;;) {
      t = TrimSpaces(t);
      // A trailing backslash continues the value on the next line; e.g. "hex:01,02,\" followed by
      // "  03" gives 01 02 03.
      const bool more = !t.empty() && t.back() == '\\';
      if (more) t.remove_suffix(1);
      ParseHexBytes(t, bytes, more);
      if (!more) break;
      std::string_view next;
      if (!NextLine(next)) Fail(u"the hex value continues past the end of the file");
      t = next;
    }
    switch (type) {
      case 1:
        value.Text = BytesToText(bytes);
        break;
      case 2:
        value.Type = TRegDataType::rdExpandString;
        value.Text = BytesToText(bytes);
        break;
      case 3:
        value.Type = TRegDataType::rdBinary;
        value.Bytes = std::move(bytes);
        break;
      case 4:
        if (bytes.size() != 4) Fail(u"a hex(4) value needs 4 bytes");
        value.Type = TRegDataType::rdInteger;
        // Little-endian: 2a,00,00,00 gives 42. The last byte is widened first so that shifting it
        // by 24 cannot overflow int.
        value.Number = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
        break;
      default:
        // Types outside 1 to 4, e.g. hex(7), are refused rather than kept as raw bytes.
        Fail(u"unsupported value type hex(" + IntToStr(type) + u")");
    }
  }

  // Comma-separated bytes of one line; a line that continues ends with a comma.
  void ParseHexBytes(std::string_view t, std::vector<uint8_t>& bytes, bool continues) {
    t = TrimSpaces(t);
    if (continues) {
      // Before a continuation the comma is required, matching what AppendHex writes at each break.
      if (t.empty() || t.back() != ',') Fail(u"\",\" expected before the line break");
      t.remove_suffix(1);
    }
    // An empty list is allowed, so "hex:" reads as zero bytes, which is what AppendHex writes for
    // empty data.
    if (t.empty()) return;
    size_t start = 0;
    for (;;) {
      const size_t comma = std::min(t.find(',', start), t.size());
      const std::string_view item = TrimSpaces(t.substr(start, comma - start));
      int byte = item.empty() || item.size() > 2 ? -1 : 0;
      for (size_t k = 0; byte >= 0 && k < item.size(); ++k) {
        const int digit = HexDigitValue(item[k]);
        byte = digit < 0 ? -1 : byte * 16 + digit;
      }
      // A stray comma gives an empty item: "01," without a continuation fails here.
      if (byte < 0) Fail(u"a byte of one or two hexadecimal digits expected");
      bytes.push_back(static_cast<uint8_t>(byte));
      if (comma == t.size()) return;
      start = comma + 1;
    }
  }

  std::string_view FRest;
  TRegKeyNode& FRoot;
  // Held by reference, so the caller's file name must outlive the parser.
  const String& FFileName;
  const THiveEncoding FEncoding;
  bool FMarkedUtf8 = false;
  TRegKeyNode* FCurrent = nullptr;
  int FLine = 0;
  bool FDone = false;
};

std::string Encode(StringView text, THiveEncoding encoding) {
  return encoding == THiveEncoding::Ansi ? StringToAnsi(text) : StringToUtf8(text);
}

// A text fits when encoding it to ANSI and decoding gives it back unchanged.
bool FitsAnsi(StringView text) { return AnsiToString(StringToAnsi(text)) == text; }

// Whether every key name, value name and text under node can be written in the ANSI code page.
bool TreeFitsAnsi(const TRegKeyNode& node) {
  // Binary values are not checked, since they are written as hex digits.
  if (!FitsAnsi(node.Name())) return false;
  for (const auto& [upper, value] : node.Values())
    if (!FitsAnsi(value.Name) || !FitsAnsi(value.Text)) return false;
  for (const auto& [upper, child] : node.Children())
    if (!TreeFitsAnsi(*child)) return false;
  return true;
}

void AppendQuoted(std::string& out, StringView text, THiveEncoding encoding) {
  out.push_back('"');
  for (char c : Encode(text, encoding)) {
    // Escaping works on the encoded bytes, the same form ParseQuoted unescapes before decoding.
    if (c == '\\' || c == '"') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
}

void AppendHex(std::string& out, std::string line, const uint8_t* data, size_t size) {
  static const char digits[] = "0123456789abcdef";
  for (size_t i = 0; i < size; ++i) {
    std::string item{digits[data[i] >> 4], digits[data[i] & 15]};
    if (i + 1 < size) item.push_back(',');
    // A break comes before a line would grow past 77 characters, never before the first item, so a
    // long name stays with its first byte. The broken line ends in a comma and a backslash; the
    // next starts with two spaces.
    if (i > 0 && line.size() + item.size() > 77) {
      out += line + "\\\n";
      line = "  ";
    }
    line += item;
  }
  out += line + "\n";
}

void AppendTextAsHex(std::string& out, std::string prefix, StringView text, THiveEncoding encoding) {
  std::string bytes = Encode(text, encoding);
  // The terminating 00 is what BytesToText strips again on reading.
  bytes.push_back('\0');
  AppendHex(out, std::move(prefix), reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

bool NeedsHex(StringView text) {
  // Control characters other than tab, such as a line break, cannot sit inside a quoted string of
  // this line-based text, so such texts go out as hex(1).
  for (Char c : text)
    if (c < 0x20 && c != u'\t') return true;
  return false;
}

void AppendValue(std::string& out, const TRegValue& v, THiveEncoding encoding) {
  std::string name;
  if (v.Name.empty())
    name = "@";
  else
    AppendQuoted(name, v.Name, encoding);
  name.push_back('=');
  switch (v.Type) {
    case TRegDataType::rdInteger: {
      static const char digits[] = "0123456789abcdef";
      out += name + "dword:";
      // Always 8 digits: 42 is written dword:0000002a.
      for (int shift = 28; shift >= 0; shift -= 4) out.push_back(digits[(v.Number >> shift) & 15]);
      out.push_back('\n');
      break;
    }
    case TRegDataType::rdBinary:
      AppendHex(out, name + "hex:", v.Bytes.data(), v.Bytes.size());
      break;
    case TRegDataType::rdExpandString:
      AppendTextAsHex(out, name + "hex(2):", v.Text, encoding);
      break;
    // rdString and any other type not listed above are written as strings.
    default:
      if (NeedsHex(v.Text)) {
        AppendTextAsHex(out, name + "hex(1):", v.Text, encoding);
      } else {
        out += name;
        AppendQuoted(out, v.Text, encoding);
        out.push_back('\n');
      }
  }
}

void AppendKey(std::string& out, const TRegKeyNode& key, const std::string& path, bool isRoot,
               THiveEncoding encoding) {
  // The root's own section is written only when it has values, so an empty tree gives just the
  // header.
  if (!isRoot || !key.Values().empty()) {
    out += "[" + path + "]\n";
    for (const auto& [upper, value] : key.Values()) AppendValue(out, value, encoding);
    out.push_back('\n');
  }
  for (const auto& [upper, child] : key.Children())
    AppendKey(out, *child, path + "\\" + Encode(child->Name(), encoding), false, encoding);
}

}  // namespace

THiveEncoding ParseHiveText(std::string_view bytes, TRegKeyNode& root, const String& fileName) {
  // Each pass fills a tree of its own: a pass that stops part-way must leave nothing behind.
  THiveEncoding encoding = THiveEncoding::Utf8;
  // The tree takes the root's name, which ParseSection matches section paths against.
  TRegKeyNode tree(root.Name());
  try {
    THiveParser(bytes, tree, fileName, encoding).Run();
  } catch (const TNotUtf8&) {
    encoding = THiveEncoding::Ansi;
    tree = TRegKeyNode(root.Name());
    THiveParser(bytes, tree, fileName, encoding).Run();
  }
  // root is replaced only after a pass finished; an ANSI pass that fails leaves it untouched.
  root = std::move(tree);
  return encoding;
}

std::string WriteHiveText(const TRegKeyNode& root, THiveEncoding& encoding) {
  // A name or text outside the code page forces UTF-8; trees whose only values are binary or dword
  // and whose names fit keep ANSI.
  if (encoding == THiveEncoding::Ansi && !TreeFitsAnsi(root)) encoding = THiveEncoding::Utf8;
  std::string out(Header);
  out += "\n\n";
  AppendKey(out, root, Encode(root.Name(), encoding), true, encoding);
  if (encoding == THiveEncoding::Ansi) {
    // The 8-bit form carries no mark: a reader tells it only by bytes that are not UTF-8. When the
    // text would read as UTF-8 (all ASCII, or code-page letters that happen to form UTF-8), the next
    // read would take it so; writing UTF-8 then keeps the same characters.
    TRegKeyNode probe(root.Name());
    // The output is parsed back as a reader would; the probe tree is only used for this check.
    if (ParseHiveText(out, probe, String()) == THiveEncoding::Utf8) {
      encoding = THiveEncoding::Utf8;
      // The one-argument overload starts with UTF-8, so this call does not come back to the ANSI
      // branch.
      return WriteHiveText(root);
    }
  }
  return out;
}

std::string WriteHiveText(const TRegKeyNode& root) {
  THiveEncoding encoding = THiveEncoding::Utf8;
  return WriteHiveText(root, encoding);
}

}  // namespace kv
