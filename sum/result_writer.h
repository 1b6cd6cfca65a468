// Writing text to a file: creating it for output, buffering, decimal numbers
// and the line break.
#pragma once

#include <cstdint>
#include <string_view>

#include "text_file.h"

namespace summa {

// Creates or truncates the bound file for writing (closing f first if open)
// and picks its FlushHook from the kind of the handle. On refusal stores the
// system's code and leaves f closed; a handle of unknown kind is closed again
// with 105.
void OpenForWriting(TextFileVar& f);

// Appends bytes to the buffer, writing each buffer that fills completely.
// A file not open for output gets 105 and nothing.
void WriteTextBytes(TextFileVar& f, std::string_view bytes);

// Appends the decimal text of a value.
void WriteDecimal(TextFileVar& f, std::int64_t value);

// Appends the line break, then runs the FlushHook.
void WriteLineBreak(TextFileVar& f);

}  // namespace summa
