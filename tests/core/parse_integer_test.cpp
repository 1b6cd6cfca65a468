// The numeric syntax of one token.
#include <gtest/gtest.h>

#include <string_view>

#include "number_reader.h"

namespace summa {
namespace {

struct TokenCase {
  std::string_view token;
  bool valid;
  std::int32_t value;
};

constexpr TokenCase kTokenCases[] = {
    // Decimal, with and without a sign; leading zeros are digits.
    {"0", true, 0},
    {"7", true, 7},
    {"+5", true, 5},
    {"-3", true, -3},
    {"-0", true, 0},
    {"007", true, 7},
    {" 12", true, 12},  // leading blanks, which a token never has
    // Decimal limits.
    {"2147483647", true, 2147483647},
    {"-2147483648", true, -2147483647 - 1},
    {"2147483648", false, 0},
    {"-2147483649", false, 0},
    {"4294967296", false, 0},
    {"21474836470", false, 0},
    {"0000000000000000000000000000002147483647", true, 2147483647},
    // Hexadecimal prefixes.
    {"$10", true, 16},
    {"x10", true, 16},
    {"X10", true, 16},
    {"0x10", true, 16},
    {"0X1f", true, 31},
    {"-$10", true, -16},
    {"+0xff", true, 255},
    {"$abcDEF", true, 0xABCDEF},
    // Hexadecimal limits: eight significant digits, the pattern taken as is.
    {"$7FFFFFFF", true, 2147483647},
    {"$80000000", true, -2147483647 - 1},
    {"$FFFFFFFF", true, -1},
    {"-$FFFFFFFF", true, 1},
    {"$0FFFFFFFF", true, -1},
    {"$000000000000FFFFFFFF", true, -1},
    {"$100000000", false, 0},
    // Nothing after the sign or the prefix.
    {"", false, 0},
    {"-", false, 0},
    {"+", false, 0},
    {"$", false, 0},
    {"x", false, 0},
    {"0x", false, 0},
    {"-$", false, 0},
    // Bytes that are no digit here.
    {"12abc", false, 0},
    {"1,5", false, 0},
    {"3.0", false, 0},
    {"+-5", false, 0},
    {"--5", false, 0},
    {"$G", false, 0},
    {"1f", false, 0},
    {"00x10", false, 0},
    {"$$1", false, 0},
    {"\xEF\xBB\xBF+1", false, 0},  // a byte-order mark before a number
    {"1\x80", false, 0},
};

TEST(ParseIntegerTokenTest, TableOfTokens) {
  for (const TokenCase& c : kTokenCases) {
    const ParsedInteger parsed = ParseIntegerToken(c.token);
    EXPECT_EQ(parsed.valid, c.valid) << "token \"" << c.token << "\"";
    if (c.valid && parsed.valid) {
      EXPECT_EQ(parsed.value, c.value) << "token \"" << c.token << "\"";
    }
  }
}

}  // namespace
}  // namespace summa
