// Loading and saving the rich edit's document as RTF. The subset: groups, paragraphs (\par,
// \line), tabs, bold, italic, underline, the font table with \f and \deff, sizes (\fs), the colour
// table with \cf, \plain, escaped characters (\\ \{ \} \'hh in the ANSI code page) and \uN with its
// fallback skipped (\ucN). Other control words are ignored; groups of other destinations (style
// sheet, info, pictures, headers, \* groups) are skipped with their text.
//
// Input from outside: a malformed document raises ERtfError with the byte offset where reading
// stopped and never anything else; nesting deeper than MaxRtfDepth is malformed.
#pragma once

#include "platform/richedit/RichDocument.h"
#include "platform/rtl/Exception.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

constexpr int MaxRtfDepth = 200;

// Malformed RTF; Offset is the byte of the input where the fault was found.
class ERtfError : public Exception {
 public:
  ERtfError(const String& message, size_t offset)
      : Exception(u"Malformed RTF at byte " + IntToStr(int64_t(offset)) + u": " + message), Offset(offset) {}
  size_t Offset;
};

// Whether the bytes begin as an RTF document does ("{\rtf").
bool LooksLikeRtf(std::string_view bytes);
// Reads a document; text without a font, size or colour of its own takes those of defaults.
TRichDocument LoadRtf(std::string_view bytes, const TRichAttributes& defaults = {});
// Writes the document so that LoadRtf gives it back equal (colours as RGB, "\r\n" as \par).
std::string SaveRtf(const TRichDocument& document);

}  // namespace kv
