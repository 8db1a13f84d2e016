/*
 * Builds the positioned resource error and reduces the exception being handled to a plain message.
 */
#include "platform/resources/ResourceError.h"

namespace kv {

// The base is constructed before the members, so the message reads fileName and detail before they
// are moved.
EResourceError::EResourceError(String fileName, int line, int column, String detail)
    : EReadError(fileName + u":" + IntToStr(line) + u":" + IntToStr(column) + u": " + detail),
      FFileName(std::move(fileName)),
      FLine(line),
      FColumn(column),
      FDetail(std::move(detail)) {}

String CurrentFailureMessage() {
  try {
    throw;
  } catch (const EResourceError&) {
    throw;
  } catch (const Exception& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return Utf8ToString(e.what());
  }
}

}  // namespace kv
