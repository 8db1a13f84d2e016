// Exceptions of the object model: object-stream failures, unknown file versions and collection
// misuse. Each carries its integer code; the message comes from the string table.
#pragma once

#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace kv {

// Codes of EObjectStream.
constexpr int32_t osDataError = -3;      // damaged data: a count, length, header or nesting that cannot be right
constexpr int32_t osRegisterError = -4;  // another class is registered under the code
constexpr int32_t osGetError = -6;       // reading met a code that is not registered
constexpr int32_t osPutError = -9;       // writing an object whose class is not registered

// Failure of the object stream. For codes -1 to -12 the message is string 2623 + |code| formatted
// with the arguments, for other codes string 2623 with the code. Where this build's table has no
// text for the code ("-"), the message describes the failure with its arguments instead.
//
// The code comes first and is any integer type; the message-only form takes text and never an
// integer, so EObjectStream(0, {x}) and EObjectStream(code, 5u) have exactly one meaning.
class EObjectStream : public EStreamError {
 public:
  EObjectStream(int32_t code, const TFormatArgs& args);
  // The arguments listed, of any type Format takes: EObjectStream(osGetError, code).
  template <std::integral TCode, class... TArgs>
    requires(std::constructible_from<TFormatArg, TArgs> && ...)
  explicit EObjectStream(TCode code, TArgs&&... args)
      : EObjectStream(static_cast<int32_t>(code), TFormatArgs{TFormatArg(std::forward<TArgs>(args))...}) {}
  // A failure with its own message; code 0 for the failures that have no code ("Class mismatch.").
  template <class TText>
    requires TextArgument<TText>
  explicit EObjectStream(TText&& message, int32_t code = 0)
      : EStreamError(String(std::forward<TText>(message))), Code(code) {}
  int32_t Code;
};

// A damaged stream: code osDataError with a message that says what was wrong and where.
EObjectStream ObjectStreamDataError(const String& what, int64_t position);

// The file's version is not in the version table (string 2642).
KV_DECLARE_EXCEPTION(EFVersionError, EStreamError);

// Misuse of a collection: code -1 inserting nil (with the class name), -2 stack overflow, -3 unused;
// other codes give the unknown-error text with the code.
class ECollectionError : public Exception {
 public:
  ECollectionError(int32_t code, const String& className);
  ECollectionError(int32_t code, std::nullptr_t) = delete;  // a class name, not a null pointer
  int32_t Code;
};

}  // namespace kv
