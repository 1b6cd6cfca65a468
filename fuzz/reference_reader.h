// A second, independent statement of the reading rules, for the fuzzer to
// hold the real reader against: how the data splits into tokens and what
// number a token is. Written for plainness, not speed, and on purpose in a
// different way from the reader: it cuts the data at the end mark first and
// judges a number by its significant digits instead of by a running limit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace summa::fuzz {

// The tokens in order: runs of bytes above 0x20 before the first 0x1A,
// each run cut into pieces of at most 32 bytes.
std::vector<std::string> ReferenceTokens(std::string_view data);

// The value of a token, or nothing when it is no valid number.
std::optional<std::int32_t> ReferenceParse(std::string_view token);

}  // namespace summa::fuzz
