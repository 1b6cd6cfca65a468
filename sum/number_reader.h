// Reading integers from a text file: opening for input, taking bytes through
// the buffer, splitting them into tokens, and the numeric syntax of a token.
#pragma once

#include <cstdint>
#include <string_view>

#include "text_file.h"

namespace summa {

// Longest token: a longer run of bytes is read as several tokens.
inline constexpr std::size_t kMaxTokenLength = 32;

// Opens the bound file for reading (closing it first if open). On refusal
// stores the system's code and leaves f closed.
void OpenForReading(TextFileVar& f);

// Returns the value of the next token. Returns 0 and stores nothing when the
// data ends before a token begins; stores 106 when the token is no number,
// and the value returned is then meaningless.
std::int32_t ReadNextInteger(TextFileVar& f);

struct ParsedInteger {
  std::int32_t value;
  bool valid;
};

// Decimal with an optional sign, or hexadecimal after "$", "x", "X", "0x" or
// "0X"; a pure function of the token's bytes.
ParsedInteger ParseIntegerToken(std::string_view text);

}  // namespace summa
