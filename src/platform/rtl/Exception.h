// Exception classes of the platform. Every failure of use derives from Exception, which carries
// the message as text; what() gives it in UTF-8 for logs and test output.
#pragma once

#include "platform/rtl/KVString.h"

#include <exception>

namespace kv {

class Exception : public std::exception {
 public:
  explicit Exception(String message = String()) : FMessage(std::move(message)) {}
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
