// Writing text to a file through its buffer.
#include "result_writer.h"

#include <cstring>

#include "decimal_text.h"
#include "io_result.h"

namespace summa {

// Text gathers in f.buffer and reaches the system when the buffer fills, when FlushHook writes it
// or when CloseTextFile sends the rest, so bytes accepted here may not be in the file yet.
// Failures are stored in IOResultCode rather than returned.
void OpenForWriting(TextFileVar& f) {
  if (f.mode != FileMode::kClosed) CloseTextFile(f);
  os::Handle handle = 0;
  if (const std::int32_t code = os::CreateWrite(f.name.c_str(), &handle); code != 0) {
    IOResultCode = code;
    return;
  }
  const os::FileKind kind = os::KindOf(handle);
  if (kind == os::FileKind::kUnknown) {
    os::Close(handle);
    IOResultCode = kFileNotOpenForOutput;
    return;
  }
  f.handle = handle;
  f.flush = kind == os::FileKind::kCharacter ? OutputFlush::kWriteBuffer : OutputFlush::kNothing;
  // An earlier input use can leave its read position here, which would count as bytes waiting to
  // be written.
  f.buffer_pos = 0;
  f.mode = FileMode::kOutput;
}

void WriteTextBytes(TextFileVar& f, std::string_view bytes) {
  if (f.mode != FileMode::kOutput) {
    IOResultCode = kFileNotOpenForOutput;
    return;
  }
  // Each buffer that fills completely is written at once; the bytes after a
  // failed write are dropped.
  while (bytes.size() >= kTextBufferSize - f.buffer_pos) {
    // With 120 bytes waiting and 10 to add, room is 8: those complete the buffer, and 2 stay for
    // the copy after the loop. An exact fit is written too, so room is never 0.
    const std::size_t room = kTextBufferSize - f.buffer_pos;
    std::memcpy(f.buffer.data() + f.buffer_pos, bytes.data(), room);
    bytes.remove_prefix(room);
    f.buffer_pos = kTextBufferSize;
    if (!WriteOutBuffer(f)) return;
  }
  std::memcpy(f.buffer.data() + f.buffer_pos, bytes.data(), bytes.size());
  f.buffer_pos += static_cast<std::uint32_t>(bytes.size());
}

void WriteDecimal(TextFileVar& f, std::int64_t value) { WriteTextBytes(f, DecimalText(value)); }

void WriteLineBreak(TextFileVar& f) {
  WriteTextBytes(f, f.line_break);
  // On a closed file this replaces the 105 just stored with 103.
  FlushHook(f);
}

}  // namespace summa
