// Exception classes of the platform. Every failure of use derives from Exception, which carries
// the message as text; what() gives it in UTF-8 for logs and test output.
#pragma once

#include "platform/rtl/KVString.h"

#include <concepts>
#include <cstddef>
#include <exception>
#include <type_traits>

namespace kv {

// Text an exception's message can be made of: strings and string literals, never an integer or a
// null pointer (a literal 0 would otherwise pass for a null text).
template <class T>
concept TextArgument = std::constructible_from<String, T> && !std::integral<std::remove_cvref_t<T>> &&
                       !std::is_null_pointer_v<std::remove_cvref_t<T>>;

class Exception : public std::exception {
 public:
  explicit Exception(String message = String()) : FMessage(std::move(message)) {}
  // Exception(0) and Exception(nullptr) would make a text from a null pointer.
  template <std::integral T>
  Exception(T) = delete;
  Exception(std::nullptr_t) = delete;
  const String& Message() const { return FMessage; }
  void SetMessage(String message);
  const char* what() const noexcept override;

 private:
  String FMessage;
  mutable std::string FUtf8;
};

// Declares a class derived from Exception (or another exception) that adds nothing but its type.
#define KV_DECLARE_EXCEPTION(Name, Base)      \
  class Name : public Base {                  \
   public:                                    \
    using Base::Base;                         \
  }

KV_DECLARE_EXCEPTION(EConvertError, Exception);    // text that cannot become a value
KV_DECLARE_EXCEPTION(ERangeError, Exception);      // value outside the range of its type
KV_DECLARE_EXCEPTION(EListError, Exception);       // index outside a list
KV_DECLARE_EXCEPTION(EAbort, Exception);           // silent abort of an operation
KV_DECLARE_EXCEPTION(EInvalidOperation, Exception);
KV_DECLARE_EXCEPTION(EStreamError, Exception);     // base of stream failures
KV_DECLARE_EXCEPTION(EReadError, EStreamError);    // short or failed read
KV_DECLARE_EXCEPTION(EWriteError, EStreamError);   // failed write
KV_DECLARE_EXCEPTION(EFOpenError, EStreamError);   // file cannot be opened
KV_DECLARE_EXCEPTION(EFCreateError, EStreamError); // file cannot be created

// Input/output failure with the operating system's error number.
class EInOutError : public Exception {
 public:
  EInOutError(String message, int errorCode) : Exception(std::move(message)), ErrorCode(errorCode) {}
  int ErrorCode;
};

}  // namespace kv
