// The reading rules restated: tokens by cutting, numbers by digit count.
#include "reference_reader.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

namespace summa::fuzz {

namespace {

// Splits raw bytes into tokens and, separately, turns one token into a 32-bit value or nothing;
// the two steps share no state. ReferenceParse strips spaces, sign, base prefix and leading zeros
// in that order, then hands the remaining digits to HexValue or DecimalValue. Both ignore the
// from_chars result, so they depend on that digit check.
constexpr std::size_t kLongestToken = 32;

// Without the cast, bytes from 0x80 up would be negative where char is signed and count as
// separators.
bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= 0x20; }

bool StartsWithAny(std::string_view text, std::initializer_list<std::string_view> prefixes) {
  for (std::string_view prefix : prefixes) {
    if (text.substr(0, prefix.size()) == prefix) return true;
  }
  return false;
}

// Hexadecimal: at most eight significant digits, the 32-bit pattern taken
// as it stands, then negated modulo 2^32.
std::optional<std::int32_t> HexValue(std::string_view significant, bool negative) {
  if (significant.size() > 8) return std::nullopt;
  std::uint32_t pattern = 0;
  if (!significant.empty()) {
    std::from_chars(significant.data(), significant.data() + significant.size(), pattern, 16);
  }
  // "-$FFFFFFFF" gives 1, while "-$80000000" stays at INT32_MIN.
  if (negative) pattern = ~pattern + 1u;
  return static_cast<std::int32_t>(pattern);
}

// Decimal: the magnitude must fit 2147483647, or 2147483648 with a "-".
std::optional<std::int32_t> DecimalValue(std::string_view significant, bool negative) {
  // Ten digits reach at most 9999999999, which fits 64 bits, so the range test below sees the
  // exact value.
  if (significant.size() > 10) return std::nullopt;
  std::int64_t magnitude = 0;
  if (!significant.empty()) {
    std::from_chars(significant.data(), significant.data() + significant.size(), magnitude);
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::vector<std::string> ReferenceTokens(std::string_view data) {
  data = data.substr(0, data.find('\x1A'));
  std::vector<std::string> tokens;
  std::size_t i = 0;
  while (i < data.size()) {
    if (IsSeparator(data[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < data.size() && !IsSeparator(data[end])) ++end;
    for (; i < end; i += kLongestToken) {
      tokens.emplace_back(data.substr(i, std::min(kLongestToken, end - i)));
    }
    // A run of 70 bytes gives pieces of 32, 32 and 6 and leaves i 26 past its end.
    i = end;
  }
  return tokens;
}

std::optional<std::int32_t> ReferenceParse(std::string_view token) {
  const std::size_t first = token.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  token.remove_prefix(first);

  const bool negative = token.substr(0, 1) == "-";
  if (StartsWithAny(token, {"+", "-"})) token.remove_prefix(1);

  bool hex = true;
  if (StartsWithAny(token, {"$", "x", "X"})) {
    token.remove_prefix(1);
  } else if (StartsWithAny(token, {"0x", "0X"})) {
    token.remove_prefix(2);
  } else {
    hex = false;
  }

  const std::string_view digits = hex ? "0123456789abcdefABCDEF" : "0123456789";
  // Emptiness is tested before zeros are stripped: "$" and "-" fail, but "0" becomes empty
  // afterwards and yields 0.
  if (token.empty() || token.find_first_not_of(digits) != std::string_view::npos) {
    return std::nullopt;
  }
  // Leading zeros never count against the limits.
  token.remove_prefix(std::min(token.find_first_not_of('0'), token.size()));
  return hex ? HexValue(token, negative) : DecimalValue(token, negative);
}

}  // namespace summa::fuzz
