// Text file variables: one record per file, with its own 128-byte buffer.
//
// Reading (number_reader.h) and writing (result_writer.h) share this record
// and the two operations common to both directions, binding and closing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "os_file.h"

namespace summa {

enum class FileMode { kClosed, kInput, kOutput };

// What the end of every write statement does, chosen when a file is opened
// for output: a character device sees each statement at once, a disk file
// or a pipe only when the buffer fills or the file is closed.
enum class OutputFlush { kNothing, kWriteBuffer };

inline constexpr std::size_t kTextBufferSize = 128;
inline constexpr std::size_t kMaxFileName = 259;

struct TextFileVar {
  std::string name;  // at most kMaxFileName characters
  FileMode mode = FileMode::kClosed;
  os::Handle handle = 0;
  // Input: next byte to take and number of valid bytes.
  // Output: buffer_pos counts the bytes waiting to be written.
  std::uint32_t buffer_pos = 0;
  std::uint32_t buffer_end = 0;
  std::array<std::uint8_t, kTextBufferSize> buffer{};
  std::string_view line_break = "\r\n";
  OutputFlush flush = OutputFlush::kNothing;

  TextFileVar() = default;
  TextFileVar(const TextFileVar&) = delete;
  TextFileVar& operator=(const TextFileVar&) = delete;
  // A file still open at exit has its handle closed, nothing written.
  ~TextFileVar();
};

// Clears the whole record and names it; the file is left closed. A handle
// still open in the record is closed first, so re-binding never leaks one.
void BindTextFile(TextFileVar& f, std::string_view name);

// Not open: stores 103. Open for output: writes the buffered bytes first and,
// if that fails, stores the code and leaves f open. Otherwise marks f closed
// and closes the handle, storing the system's code if closing fails.
void CloseTextFile(TextFileVar& f);

// Run at the end of every write statement: for output what was chosen at
// opening, for input nothing, for a closed file it stores 103.
void FlushHook(TextFileVar& f);

// Writes the bytes waiting in an output buffer with one system write and
// empties the buffer; a failure stores its code. Returns false on failure.
bool WriteOutBuffer(TextFileVar& f);

// Closes f's handle without writing anything or touching IOResultCode: the
// clean-up of a press that failed.
void AbandonTextFile(TextFileVar& f);

}  // namespace summa
