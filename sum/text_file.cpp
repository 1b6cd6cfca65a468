// Binding, closing and flushing text file variables.
#include "text_file.h"

#include "io_result.h"

namespace summa {

// The operations here turn on f.mode: CloseTextFile delivers waiting bytes and reports through
// IOResultCode, while AbandonTextFile drops them silently, as the destructor and re-binding need.
// Success never clears a code stored earlier.
TextFileVar::~TextFileVar() { AbandonTextFile(*this); }

void BindTextFile(TextFileVar& f, std::string_view name) {
  // Must precede the resets below, which overwrite the mode and handle it needs.
  AbandonTextFile(f);
  f.name.assign(name.substr(0, kMaxFileName));
  f.mode = FileMode::kClosed;
  f.handle = 0;
  f.buffer_pos = 0;
  f.buffer_end = 0;
  f.buffer.fill(0);
  f.line_break = "\r\n";
  f.flush = OutputFlush::kNothing;
}

bool WriteOutBuffer(TextFileVar& f) {
  const std::uint32_t size = f.buffer_pos;
  // Emptied even if the write fails, so those bytes are not tried again: a second CloseTextFile
  // finds nothing waiting and goes on to close the handle.
  f.buffer_pos = 0;
  std::uint32_t written = 0;
  std::int32_t code = os::Write(f.handle, f.buffer.data(), size, &written);
  // A write that reports success but stops short found no room.
  if (code == 0 && written != size) code = kDiskFull;
  if (code != 0) IOResultCode = code;
  return code == 0;
}

void CloseTextFile(TextFileVar& f) {
  if (f.mode == FileMode::kClosed) {
    IOResultCode = kFileNotOpen;
    return;
  }
  if (f.mode == FileMode::kOutput && f.buffer_pos != 0 && !WriteOutBuffer(f)) return;
  // Set before the result is known, because os::Close gives up the handle even when it reports an
  // error.
  f.mode = FileMode::kClosed;
  if (const std::int32_t code = os::Close(f.handle); code != 0) IOResultCode = code;
}

void FlushHook(TextFileVar& f) {
  switch (f.mode) {
    case FileMode::kClosed:
      IOResultCode = kFileNotOpen;
      return;
    case FileMode::kInput:
      return;
    case FileMode::kOutput:
      if (f.flush == OutputFlush::kWriteBuffer && f.buffer_pos != 0) WriteOutBuffer(f);
      return;
  }
}

void AbandonTextFile(TextFileVar& f) {
  if (f.mode == FileMode::kClosed) return;
  // A repeated call, such as the destructor's after a failed press, then returns early instead of
  // closing the handle twice.
  f.mode = FileMode::kClosed;
  os::Close(f.handle);
}

}  // namespace summa
