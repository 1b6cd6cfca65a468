// Failure texts and the check that raises them.
#include "io_error.h"

#include "io_result.h"

namespace summa {

thread_local std::int32_t IOResultCode = 0;

namespace {

// Every code with a text of its own; any other code reads "I/O error <code>".
#define SUMMA_IO_MESSAGES(X)        \
  X(2, "File not found")            \
  X(3, "Invalid filename")          \
  X(4, "Too many open files")       \
  X(5, "File access denied")        \
  X(100, "Read beyond end of file") \
  X(101, "Disk full")               \
  X(106, "Invalid numeric input")

const char* KnownMessage(std::int32_t code) {
  switch (code) {
#define SUMMA_MESSAGE_CASE(code, text) \
  case code:                           \
    return text;
    SUMMA_IO_MESSAGES(SUMMA_MESSAGE_CASE)
#undef SUMMA_MESSAGE_CASE
    default:
      return nullptr;
  }
}

}  // namespace

std::string IOErrorMessage(std::int32_t code) {
  if (const char* text = KnownMessage(code)) return text;
  return "I/O error " + std::to_string(code);
}

EInOutError::EInOutError(std::int32_t code) : Exception(IOErrorMessage(code)), code_(code) {}

void CheckIOResult() {
  const std::int32_t code = IOResultCode;
  IOResultCode = 0;
  if (code != 0) throw EInOutError(code);
}

std::string FailureBoxText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace summa
