#include "platform/richedit/Rtf.h"

#include "platform/rtl/CodePage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace kv {

namespace {

// What the characters of a group are for.
enum class TDest { Text, FontTable, ColorTable, Skip };

// The formatting in force in one group; Open copies it so that Close undoes changes made inside
// the group.
struct TGroupState {
  TRichAttributes Attr;
  int Font = -1;  // index into the font table; -1: the default font
  int Uc = 1;     // fallback characters that follow \uN
  TDest Dest = TDest::Text;
};

// Destinations whose text is not document text.
bool IsSkippedDestination(std::string_view word) {
  static constexpr std::array<std::string_view, 42> names = {
      "info", "stylesheet", "pict", "header", "headerl", "headerr", "headerf", "footer", "footerl",
      "footerr", "footerf", "footnote", "object", "listtable", "listoverridetable", "revtbl",
      "rsidtbl", "generator", "xmlnstbl", "themedata", "colorschememapping", "latentstyles",
      "datastore", "filetbl", "author", "title", "subject", "operator", "keywords", "comment",
      "doccomm", "bkmkstart", "bkmkend", "pntext", "pntxta", "pntxtb", "fldinst", "private",
      "nonshppict", "shppict", "template", "company"};
  // An exact match sends the group to Skip.
  for (std::string_view n : names)
    if (word == n) return true;
  return false;
}

class TRtfReader {
 public:
  TRtfReader(std::string_view in, const TRichAttributes& defaults) : FIn(in), FDefaults(defaults) {
    // The document's defaults are the ones text without attributes of its own takes.
    FDoc.SetDefaultAttributes(defaults);
  }

  TRichDocument Read() {
    if (!LooksLikeRtf(FIn)) Fail(u"the document does not begin with {\\rtf");
    while (FPos < FIn.size()) {
      const char c = FIn[FPos];
      if (c == '{') {
        ++FPos;
        Open();
      } else if (c == '}') {
        ++FPos;
        Close();
        // The stack is empty only after the outer group closes; the rest must then be blank.
        if (FStack.empty()) return Finish();
      } else if (c == '\\') {
        ControlWord();
      } else {
        ++FPos;
        // Raw line breaks are not text; only \par and \line make paragraphs.
        if (c == '\r' || c == '\n') continue;
        // Other bytes below 0x20 are dropped; the rest are decoded in the ANSI code page.
        if (c == '\t') Char(u'\t');
        else if (static_cast<unsigned char>(c) >= 0x20) Char(CodePageToChar(static_cast<unsigned char>(c), AnsiCodePage));
      }
    }
    // Since the input began with '{', running out of bytes here means groups are still open.
    Fail(u"the document ends inside a group");
  }

 private:
  // The offset is how far reading got when the fault was found.
  [[noreturn]] void Fail(const String& message) const { throw ERtfError(message, FPos); }

  TGroupState& State() { return FStack.back(); }

  void Open() {
    // The limit is checked before the push: the 200th open group passes, the 201st fails.
    if (int(FStack.size()) >= MaxRtfDepth) Fail(u"groups are nested deeper than " + IntToStr(MaxRtfDepth));
    // The outer group starts from the defaults; any inner one copies its parent.
    if (FStack.empty()) {
      TGroupState root;
      root.Attr = FDefaults;
      FStack.push_back(root);
    } else {
      FStack.push_back(State());
    }
    // Opening a group drops any fallback characters still pending.
    FSkip = 0;
    FGroupStart = true;
  }

  void Close() {
    // A font entry like "{\f1 Arial}" without ';' is still stored when its group closes.
    FlushName();
    FStack.pop_back();
    FSkip = 0;
    FGroupStart = false;
  }

  TRichDocument Finish() {
    // What follows the document may only be blank (line breaks, spaces, NULs).
    for (; FPos < FIn.size(); ++FPos) {
      const char c = FIn[FPos];
      if (c != '\r' && c != '\n' && c != ' ' && c != '\t' && c != '\0') Fail(u"text follows the end of the document");
    }
    return std::move(FDoc);
  }

  // A character of the group's destination.
  void Char(char16_t ch) {
    FGroupStart = false;
    if (FSkip > 0) {
      --FSkip;
      return;
    }
    switch (State().Dest) {
      case TDest::Text: Text(StringView(&ch, 1)); break;
      case TDest::FontTable:
        // ';' ends a font name; control characters never join it.
        if (ch == u';') FlushName();
        else if (ch >= 0x20) FName += ch;
        break;
      case TDest::ColorTable:
        if (ch == u';') {
          // An entry with no \red, \green or \blue, such as the leading ";" of "{\colortbl ;",
          // becomes clWindowText, so entry 0 is the automatic colour.
          FColors.push_back(FColorSet ? RGB(uint8_t(FRed), uint8_t(FGreen), uint8_t(FBlue)) : clWindowText);
          FRed = FGreen = FBlue = 0;
          FColorSet = false;
        }
        break;
      case TDest::Skip: break;
    }
  }

  // A character that came escaped (\'hh, \uN, \{ ...): in the font table it never ends a name.
  void Literal(char16_t ch) {
    if (FSkip > 0) {
      --FSkip;
      return;
    }
    FGroupStart = false;
    // A font's name holds no control characters.
    if (State().Dest == TDest::FontTable) {
      // The colour table and skipped groups take no escaped characters.
      if (ch >= 0x20) FName += ch;
    } else if (State().Dest == TDest::Text) {
      Text(StringView(&ch, 1));
    }
  }

  void Text(StringView text) {
    TRichAttributes attr = State().Attr;
    // A group without \f uses the \deff font; the name changes only when the table holds a
    // non-empty name for that number.
    const int font = State().Font >= 0 ? State().Font : FDefaultFont;
    if (auto it = FFonts.find(font); it != FFonts.end() && !it->second.empty()) attr.Name = it->second;
    FDoc.Append(text, attr);
  }

  void FlushName() {
    // Does nothing outside the font table.
    if (FStack.empty() || State().Dest != TDest::FontTable) return;
    if (FFontNumber >= 0 && !FName.empty()) {
      String name = Trim(FName);
      // Names are trimmed; a blank name is dropped, and for a number given twice the first name
      // wins.
      if (!name.empty() && !FFonts.count(FFontNumber)) FFonts[FFontNumber] = name;
    }
    FName.clear();
  }

  void ControlWord() {
    ++FPos;
    if (FPos >= FIn.size()) Fail(u"a backslash ends the document");
    const char c = FIn[FPos];
    // A non-letter after the backslash is a one-character control symbol.
    if (!IsLetter(c)) {
      ++FPos;
      Symbol(c);
      return;
    }
    const size_t start = FPos;
    while (FPos < FIn.size() && IsLetter(FIn[FPos])) {
      if (FPos - start >= 32) Fail(u"a control word is longer than 32 letters");
      ++FPos;
    }
    const std::string_view word = FIn.substr(start, FPos - start);
    bool hasParam = false;
    int64_t param = 0;
    if (FPos < FIn.size() && (FIn[FPos] == '-' || IsDigit(FIn[FPos]))) {
      const bool negative = FIn[FPos] == '-';
      if (negative) ++FPos;
      const size_t digits = FPos;
      while (FPos < FIn.size() && IsDigit(FIn[FPos])) {
        if (FPos - digits >= 10) Fail(u"the number of a control word has more than 10 digits");
        param = param * 10 + (FIn[FPos] - '0');
        ++FPos;
      }
      // "\f-x": a lone minus sign.
      if (FPos == digits) Fail(u"a minus sign without a number");
      if (param > INT32_MAX) Fail(u"the number of a control word is out of range");
      if (negative) param = -param;
      hasParam = true;
    }
    // One space after a control word ends it and is not text.
    if (FPos < FIn.size() && FIn[FPos] == ' ') ++FPos;
    Word(word, hasParam, int32_t(param));
  }

  void Symbol(char c) {
    switch (c) {
      case '\\':
      case '{':
      case '}': Literal(char16_t(c)); return;
      case '\'': {
        if (FPos + 2 > FIn.size()) Fail(u"\\' is not followed by two hexadecimal digits");
        const int hi = HexDigitValue(char16_t(FIn[FPos])), lo = HexDigitValue(char16_t(FIn[FPos + 1]));
        if (hi < 0 || lo < 0) Fail(u"\\' is not followed by two hexadecimal digits");
        FPos += 2;
        // The byte is decoded in the ANSI code page.
        Literal(CodePageToChar(static_cast<unsigned char>(hi * 16 + lo), AnsiCodePage));
        return;
      }
      case '*':
        // An ignorable destination: the group is skipped unless it is one we read.
        if (FGroupStart) FIgnorable = true;
        return;
      case '~': Literal(u'\u00A0'); return;
      case '_': Literal(u'\u2011'); return;
      // Optional hyphens are dropped.
      case '-': return;
      case '\r':
      // A backslash before a raw line break is a paragraph.
      case '\n': Word("par", false, 0); return;
      default: return;  // other symbols are ignored, as readers do
    }
  }

  void Word(std::string_view w, bool hasParam, int32_t n) {
    TGroupState& s = State();
    // Read and cleared first, so only the first word after "{\*" sees them.
    const bool ignorable = FIgnorable;
    const bool groupStart = FGroupStart;
    FIgnorable = false;
    FGroupStart = false;
    if (s.Dest == TDest::Skip) {
      // Inside a skipped group only \bin is honoured, so its bytes are not read as braces or
      // words.
      if (w == "bin" && hasParam) SkipBinary(n);
      return;
    }
    if (FSkip > 0 && w != "bin") {
      --FSkip;
      return;
    }
    // No parameter or a nonzero one turns a flag on; "\b0" turns it off.
    const bool on = !hasParam || n != 0;
    if (w == "fonttbl") s.Dest = TDest::FontTable;
    else if (w == "colortbl") s.Dest = TDest::ColorTable;
    else if (IsSkippedDestination(w) || (ignorable && groupStart)) s.Dest = TDest::Skip;
    else if (w == "par" || w == "line") Char(u'\r'), Char(u'\n');
    else if (w == "tab") Char(u'\t');
    else if (w == "u" && hasParam) {
      Literal(char16_t(n < 0 ? n + 65536 : n));
      FSkip = s.Uc;
    } else if (w == "uc" && hasParam) s.Uc = std::clamp(n, 0, 16);
    else if (w == "b") s.Attr.Style.Set(TFontStyle::fsBold, on);
    else if (w == "i") s.Attr.Style.Set(TFontStyle::fsItalic, on);
    else if (w == "ul") s.Attr.Style.Set(TFontStyle::fsUnderline, on);
    else if (w == "ulnone") s.Attr.Style.Exclude(TFontStyle::fsUnderline);
    else if (w == "strike") s.Attr.Style.Set(TFontStyle::fsStrikeOut, on);
    else if (w == "plain") {
      // Back to the defaults and the \deff font.
      s.Attr = FDefaults;
      s.Font = -1;
    } else if (w == "f" && hasParam) {
      // In the font table \fN starts a new entry and stores the pending name first.
      if (s.Dest == TDest::FontTable) {
        FlushName();
        FFontNumber = n;
      } else {
        s.Font = n;
      }
    } else if (w == "deff" && hasParam) FDefaultFont = n;
    else if (w == "fs" && hasParam) {
      // Half-points rounded up: \fs21 gives 11; values outside 2..3276 are ignored.
      if (n >= 2 && n <= 3276) s.Attr.Size = (n + 1) / 2;
    } else if (w == "cf" && hasParam) {
      // \cf0 and indexes past the table give the automatic colour.
      s.Attr.Color = n > 0 && size_t(n) < FColors.size() ? FColors[size_t(n)] : clWindowText;
    } else if (s.Dest == TDest::ColorTable && hasParam && (w == "red" || w == "green" || w == "blue")) {
      const int v = std::clamp(n, 0, 255);
      (w == "red" ? FRed : w == "green" ? FGreen : FBlue) = v;
      FColorSet = true;
    } else if (w == "bin" && hasParam) SkipBinary(n);
  }

  void SkipBinary(int32_t n) {
    // A negative count, or one past the bytes left, fails; otherwise the bytes are jumped over.
    if (n < 0 || size_t(n) > FIn.size() - FPos) Fail(u"\\bin counts more bytes than the document holds");
    FPos += size_t(n);
  }

  static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  std::string_view FIn;
  size_t FPos = 0;
  TRichAttributes FDefaults;
  TRichDocument FDoc;
  std::vector<TGroupState> FStack;
  std::map<int, String> FFonts;
  int FDefaultFont = 0;
  int FFontNumber = -1;
  String FName;
  std::vector<TColor> FColors;
  int FRed = 0, FGreen = 0, FBlue = 0;
  bool FColorSet = false;
  int FSkip = 0;            // fallback characters of \uN still to skip
  bool FGroupStart = false; // nothing but "\*" read since the group opened
  bool FIgnorable = false;  // "\*" seen at the start of the group
};

}  // namespace

// Shorter input gives false.
bool LooksLikeRtf(std::string_view bytes) { return bytes.substr(0, 5) == "{\\rtf"; }

TRichDocument LoadRtf(std::string_view bytes, const TRichAttributes& defaults) {
  return TRtfReader(bytes, defaults).Read();
}

}  // namespace kv
