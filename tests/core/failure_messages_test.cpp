// Failure texts: the message of each code, the box's final ".", and the
// check that turns a pending code into a failure.
#include <gtest/gtest.h>

#include "io_error.h"
#include "io_result.h"

namespace summa {
namespace {

TEST(FailureMessagesTest, MessageOfEachCode) {
  const struct {
    std::int32_t code;
    const char* message;
  } cases[] = {
      {2, "File not found"},
      {3, "Invalid filename"},
      {4, "Too many open files"},
      {5, "File access denied"},
      {100, "Read beyond end of file"},
      {101, "Disk full"},
      {106, "Invalid numeric input"},
      // Everything else, the system's disk-full code among them.
      {32, "I/O error 32"},
      {112, "I/O error 112"},
      {103, "I/O error 103"},
      {105, "I/O error 105"},
      {1117, "I/O error 1117"},
      {0, "I/O error 0"},
      {-1, "I/O error -1"},
      {-2147483647 - 1, "I/O error -2147483648"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IOErrorMessage(c.code), c.message) << "code " << c.code;
    const EInOutError failure(c.code);
    EXPECT_EQ(failure.ErrorCode(), c.code);
    EXPECT_EQ(failure.Message(), c.message) << "code " << c.code;
  }
}

TEST(FailureMessagesTest, BoxTextEndsInAPoint) {
  const struct {
    const char* message;
    const char* box_text;
  } cases[] = {
      {"File not found", "File not found."},
      {"I/O error 32", "I/O error 32."},  // a digit
      {"Done.", "Done."},
      {"Stop!", "Stop!"},
      {"(see above)", "(see above)"},
      {"a-", "a-"},   // 0x2D, below "."
      {"a/", "a/."},  // 0x2F, just above "."
      {"a ", "a "},
      {"\xE0", "\xE0."},  // a byte above 0x7F is above "." too
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FailureBoxText(c.message), c.box_text) << "message \"" << c.message << "\"";
  }
}

TEST(FailureMessagesTest, CheckRaisesThePendingCodeAndClearsIt) {
  IOResultCode = 0;
  EXPECT_NO_THROW(CheckIOResult());

  IOResultCode = 32;
  try {
    CheckIOResult();
    ADD_FAILURE() << "no failure raised for code 32";
  } catch (const EInOutError& failure) {
    EXPECT_EQ(failure.ErrorCode(), 32);
    EXPECT_STREQ(failure.what(), "I/O error 32");
  }
  EXPECT_EQ(IOResultCode, 0);
  EXPECT_NO_THROW(CheckIOResult());
}

}  // namespace
}  // namespace summa
