// The error of a bad text resource: where it is (file, line, column, all 1-based) and what was
// wrong or expected there.
#pragma once

#include "platform/rtl/Exception.h"

namespace kv {

class EResourceError : public EReadError {
 public:
  EResourceError(String fileName, int line, int column, String detail);
  const String& FileName() const { return FFileName; }
  int Line() const { return FLine; }
  int Column() const { return FColumn; }
  // The message without the position.
  const String& Detail() const { return FDetail; }

 private:
  String FFileName;
  int FLine, FColumn;
  String FDetail;
};

// Inside a catch block: the message of the exception being handled, so that the loader can raise
// it again as an EResourceError at its place. Exception gives its message, any other
// std::exception its what() (read as UTF-8). An EResourceError, which has its place already, and
// anything that is not a std::exception are raised again unchanged.
String CurrentFailureMessage();

}  // namespace kv
