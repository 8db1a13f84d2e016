/*
 * Keeps the numbered texts as a map parsed from UTF-8 text. The map is built from the embedded
 * data on the first lookup, or replaced by LoadStringTableText. Parse splits the input into lines,
 * skips empty and '#' lines, reads the number before the first space and unescapes the rest. A bad
 * line throws EConvertError with its 1-based line number. ResetStringTable drops the map, so the
 * next lookup parses the embedded data again.
 */
#include "platform/rtl/StringTable.h"

#include "platform/rtl/Exception.h"

#include <cstddef>
#include <memory>
#include <unordered_map>

extern const unsigned char kv_embedded_strings[];
extern const std::size_t kv_embedded_strings_size;

namespace kv {
namespace {

using Table = std::unordered_map<int, String>;

// \x takes exactly four hex digits: "\x0041" gives 'A', and a fifth digit stays as plain text. A
// trailing backslash, too few digits or any other escape letter throws.
String Unescape(const String& raw, int line) {
  String out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != u'\\') {
      out.push_back(raw[i]);
      continue;
    }
    if (i + 1 >= raw.size()) throw EConvertError(u"string table line " + IntToStr(line) + u": lone backslash");
    const Char e = raw[++i];
    switch (e) {
      case u'n': out.push_back(u'\n'); break;
      case u'r': out.push_back(u'\r'); break;
      case u't': out.push_back(u'\t'); break;
      case u'\\': out.push_back(u'\\'); break;
      case u'x': {
        int v = 0;
        for (int k = 0; k < 4; ++k) {
          const int d = i + 1 < raw.size() ? HexDigitValue(raw[i + 1]) : -1;
          if (d < 0) throw EConvertError(u"string table line " + IntToStr(line) + u": bad \\x escape");
          v = v * 16 + d;
          ++i;
        }
        out.push_back(static_cast<Char>(v));
        break;
      }
      default:
        throw EConvertError(u"string table line " + IntToStr(line) + u": unknown escape");
    }
  }
  return out;
}

std::unique_ptr<Table> Parse(std::string_view utf8) {
  auto table = std::make_unique<Table>();
  int lineNo = 0;
  size_t pos = 0;
  while (pos < utf8.size()) {
    size_t end = utf8.find('\n', pos);
    if (end == std::string_view::npos) end = utf8.size();
    std::string_view line = utf8.substr(pos, end - pos);
    // On a last line without a newline this becomes size()+1, which still ends the loop.
    pos = end + 1;
    ++lineNo;
    // Removes the CR so that CRLF files read like LF ones.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    const size_t sp = line.find(' ');
    // With no space, sp is npos: the whole line is the number and the text is empty.
    const String number = Utf8ToString(line.substr(0, sp));
    int32_t id;
    if (!TryStrToInt(number, id))
      throw EConvertError(u"string table line " + IntToStr(lineNo) + u": bad number '" + number + u"'");
    const String text = sp == std::string_view::npos ? String() : Utf8ToString(line.substr(sp + 1));
    // emplace keeps the first entry under a number and returns false for the second, which is
    // refused.
    if (!table->emplace(id, Unescape(text, lineNo)).second)
      throw EConvertError(u"string table line " + IntToStr(lineNo) + u": number " + IntToStr(id) + u" repeated");
  }
  return table;
}

std::unique_ptr<Table>& Current() {
  static std::unique_ptr<Table> table;
  return table;
}

const Table& Get() {
  auto& t = Current();
  if (!t)
    t = Parse(std::string_view(reinterpret_cast<const char*>(kv_embedded_strings), kv_embedded_strings_size));
  return *t;
}

}  // namespace

String LoadStr(int id) {
  const Table& t = Get();
  auto it = t.find(id);
  return it == t.end() ? String() : it->second;
}

bool HasStr(int id) { return Get().count(id) != 0; }

// Parse finishes before the assignment, so a parse that throws leaves the previous table in place.
void LoadStringTableText(std::string_view utf8) { Current() = Parse(utf8); }

void ResetStringTable() { Current().reset(); }

}  // namespace kv
