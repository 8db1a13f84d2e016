/*
 * Builds the messages of the object model's exceptions. Stream codes -1 to -12 take table string
 * 2623 minus the code, formatted with the arguments, and fall back to built-in texts for the
 * register, get and put failures when that entry is empty or "-". Any other stream code formats
 * string 2623 with the code. Collection errors take a fixed text chosen by code.
 */
#include "objects/ObjectErrors.h"

#include "platform/rtl/StringTable.h"

namespace kv {

namespace {

constexpr int kUnknownStreamError = 2623;

// Descriptions used where this build's string table has no text for a code.
String FallbackText(int32_t code, const TFormatArgs& args) {
  switch (code) {
    case osRegisterError:
      // The register text uses three arguments, so with fewer the generic unknown-code text is
      // used instead.
      if (args.size() >= 3)
        return Format(u"Class %0:s cannot be registered under code %2:d, which class %1:s already uses.", args);
      break;
    case osGetError:
      if (!args.empty()) return Format(u"Unknown class code %d in the object stream.", args);
      break;
    case osPutError:
      if (!args.empty()) return Format(u"Class %s is not registered for the object stream.", args);
      break;
    default: break;
  }
  return Format(LoadStr(kUnknownStreamError), {code});
}

String StreamMessage(int32_t code, const TFormatArgs& args) {
  if (code < -12 || code > -1) return Format(LoadStr(kUnknownStreamError), {code});
  // For example, code -6 reads string 2629.
  const String text = LoadStr(kUnknownStreamError - code);
  if (text.empty() || text == u"-") return FallbackText(code, args);
  try {
    return Format(text, args);
  } catch (const EConvertError&) {
    return text;  // a table text that does not fit the arguments is still better than none
  }
}

}  // namespace

EObjectStream::EObjectStream(int32_t code, const TFormatArgs& args)
    : EStreamError(StreamMessage(code, args)), Code(code) {}

EObjectStream ObjectStreamDataError(const String& what, int64_t position) {
  return EObjectStream(u"Damaged object stream at position " + IntToStr(position) + u": " + what, osDataError);
}

namespace {
String CollectionMessage(int32_t code, const String& className) {
  switch (code) {
    case -1: return Format(u"Попытка вставки NIL pointer в %s", {className});
    case -2: return u"Переполнение стека";
    case -3: return u"-";
    default: return Format(u"Неизвестная ошибка %D в объекте TCollection.", {code});
  }
}
}  // namespace

ECollectionError::ECollectionError(int32_t code, const String& className)
    : Exception(CollectionMessage(code, className)), Code(code) {}

}  // namespace kv
