// Failures of file steps: the failure classes, their message texts, and the
// check that turns a pending I/O result into a raised failure.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace summa {

// The root failure class: a failure that carries a message text.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// A failed file step, with the I/O result code that was pending.
class EInOutError : public Exception {
 public:
  explicit EInOutError(std::int32_t code);
  std::int32_t ErrorCode() const { return code_; }

 private:
  std::int32_t code_;
};

// The message text for an I/O result code.
std::string IOErrorMessage(std::int32_t code);

// Takes the pending IOResultCode and resets it to 0; raises EInOutError with
// the taken code when it was nonzero.
void CheckIOResult();

// The text a failure box shows for a message: a "." is appended unless the
// text is empty or already ends in a byte at or below ".".
std::string FailureBoxText(std::string_view message);

}  // namespace summa
