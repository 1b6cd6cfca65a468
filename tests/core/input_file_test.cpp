// Whole input files: bytes in, the two integers and codes the reader gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io_result.h"
#include "number_reader.h"
#include "press_fixture.h"

namespace summa::test {
namespace {

using namespace std::string_literals;

struct Read {
  std::int32_t value;  // looked at only when code is 0
  std::int32_t code;
};

struct InputCase {
  const char* name;
  std::string bytes;
  Read first;
  Read second;
};

constexpr Read kInvalid = {0, 106};

std::string Blanks(std::size_t count) { return std::string(count, ' '); }

// The table keeps one row per line: string pieces stay side by side.
// clang-format off
const std::vector<InputCase> kInputCases = {
    // Separators: any byte up to 0x20 but 0x1A, in any number, also none
    // before the first token.
    {"one space", "12 30", {12, 0}, {30, 0}},
    {"CR LF lines", "12\r\n30\r\n", {12, 0}, {30, 0}},
    {"LF lines", "12\n30\n", {12, 0}, {30, 0}},
    {"tabs", "\t12\t\t30\t", {12, 0}, {30, 0}},
    {"blank lines around", "\r\n\r\n  \r\n12\r\n\r\n30\r\n\r\n", {12, 0}, {30, 0}},
    {"NUL bytes", "\0\0" "12\0" "30"s, {12, 0}, {30, 0}},
    {"other control bytes", "\x01\x1B" "12\x1F\x02" "30", {12, 0}, {30, 0}},
    // Fewer than two numbers: 0 without a code.
    {"empty", "", {0, 0}, {0, 0}},
    {"only separators", "  \r\n\t \r\n\0"s, {0, 0}, {0, 0}},
    {"a single number", "7", {7, 0}, {0, 0}},
    {"a single number and a line break", "5\r\n", {5, 0}, {0, 0}},
    // The end mark ends the data wherever it stands.
    {"end mark between the numbers", "5\x1A" "7", {5, 0}, {0, 0}},
    {"end mark among separators", "5 \x1A 7", {5, 0}, {0, 0}},
    {"end mark inside a token", "12\x1A" "34 56", {12, 0}, {0, 0}},
    {"end mark first", "\x1A" "5 6", {0, 0}, {0, 0}},
    // Nothing after the second token is read.
    {"three numbers", "1 2 3", {1, 0}, {2, 0}},
    {"junk after the second", "1 2 junk", {1, 0}, {2, 0}},
    // Tokens end after 32 bytes; the 33rd byte begins the next one.
    {"31 zeros and 12", std::string(31, '0') + "12", {1, 0}, {2, 0}},
    {"32 zeros and 7", std::string(32, '0') + "7", {0, 0}, {7, 0}},
    {"40 ones", std::string(40, '1'), kInvalid, {11111111, 0}},
    // The 128-byte buffer: bytes 0..127 come with the first read.
    {"token across bytes 127 and 128", Blanks(127) + "45 6", {45, 0}, {6, 0}},
    {"separator first in the second buffer", Blanks(125) + "123 9", {123, 0}, {9, 0}},
    {"token ends the 128-byte file", Blanks(126) + "77", {77, 0}, {0, 0}},
    {"end mark first in the second buffer", Blanks(127) + "9\x1A" "8", {9, 0}, {0, 0}},
    {"second number far past the first buffer", "5" + Blanks(300) + "7", {5, 0}, {7, 0}},
    {"both numbers in the third buffer", Blanks(300) + "-8\r\n+9", {-8, 0}, {9, 0}},
    // Bytes that no number has; the second read runs and is valid on its own.
    {"UTF-8 byte-order mark", "\xEF\xBB\xBF" "12 30", kInvalid, {30, 0}},
    {"byte above 0x7F in a token", "12\xC0 30", kInvalid, {30, 0}},
    {"DEL in a token", "12\x7F 30", kInvalid, {30, 0}},
    {"letters after digits", "12abc 30", kInvalid, {30, 0}},
    {"both malformed", "a 1,5", kInvalid, kInvalid},
    // The number syntax inside a file.
    {"signs and hexadecimal", "+$10 -0x1", {16, 0}, {-1, 0}},
    {"the 32-bit limits", "2147483647\r\n-2147483648", {2147483647, 0}, {-2147483647 - 1, 0}},
    {"past the limits", "2147483648 -2147483649", kInvalid, kInvalid},
};
// clang-format on

// Each read starts with no code pending, so each row names the code of one read.
Read ReadOne(TextFileVar& f) {
  IOResultCode = 0;
  const std::int32_t value = ReadNextInteger(f);
  return {value, IOResultCode};
}

void ExpectRead(const Read& got, const Read& expected, const char* row, const char* which) {
  EXPECT_EQ(got.code, expected.code) << row << ", " << which << " read";
  if (expected.code == 0 && got.code == 0) {
    EXPECT_EQ(got.value, expected.value) << row << ", " << which << " read";
  }
}

TEST(InputFileTest, WholeFiles) {
  const TempDir dir;
  const fs::path input = dir / "zifra.txt";
  for (const InputCase& c : kInputCases) {
    WriteFileBytes(input, c.bytes);
    TextFileVar f;
    BindTextFile(f, input.string());
    IOResultCode = 0;
    OpenForReading(f);
    ASSERT_EQ(IOResultCode, 0) << c.name;
    ExpectRead(ReadOne(f), c.first, c.name, "first");
    ExpectRead(ReadOne(f), c.second, c.name, "second");
    IOResultCode = 0;
    CloseTextFile(f);
    EXPECT_EQ(IOResultCode, 0) << c.name;
  }
}

}  // namespace
}  // namespace summa::test
