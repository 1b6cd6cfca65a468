// Reading integers from a text file.
#include "number_reader.h"

#include "io_result.h"

namespace summa {

namespace {

constexpr std::uint8_t kEndMark = 0x1A;  // Ctrl-Z ends the data wherever it stands
constexpr int kEndOfData = -1;

// Refills the buffer. A read of no bytes leaves one end mark behind, so that
// every later take meets the end too without asking the system again.
void Refill(TextFileVar& f) {
  f.buffer_pos = 0;
  f.buffer_end = 0;
  std::uint32_t got = 0;
  std::int32_t code = os::Read(f.handle, f.buffer.data(), kTextBufferSize, &got);
  if (code == kBrokenPipe) {  // the writer went away: plain end of file
    code = 0;
    got = 0;
  }
  if (code != 0) {
    IOResultCode = code;
    return;
  }
  if (got == 0) {
    f.buffer[0] = kEndMark;
    got = 1;
  }
  f.buffer_end = got;
}

// The next byte, or kEndOfData. The end mark is looked at, never consumed.
int TakeByte(TextFileVar& f) {
  if (f.buffer_pos >= f.buffer_end) {
    Refill(f);
    if (f.buffer_pos >= f.buffer_end) return kEndOfData;
  }
  const std::uint8_t byte = f.buffer[f.buffer_pos];
  if (byte == kEndMark) return kEndOfData;
  ++f.buffer_pos;
  return byte;
}

int DigitValue(char c, int base) {
  int digit = 36;
  if (c >= '0' && c <= '9')
    digit = c - '0';
  else if (c >= 'a' && c <= 'z')
    digit = c - 'a' + 10;
  else if (c >= 'A' && c <= 'Z')
    digit = c - 'A' + 10;
  return digit < base ? digit : -1;
}

}  // namespace

void OpenForReading(TextFileVar& f) {
  if (f.mode != FileMode::kClosed) CloseTextFile(f);
  os::Handle handle = 0;
  if (const std::int32_t code = os::OpenRead(f.name.c_str(), &handle); code != 0) {
    IOResultCode = code;
    return;
  }
  f.handle = handle;
  f.buffer_pos = 0;
  f.buffer_end = 0;
  f.mode = FileMode::kInput;
}

std::int32_t ReadNextInteger(TextFileVar& f) {
  int byte;
  do {
    byte = TakeByte(f);
    if (byte == kEndOfData) return 0;
  } while (byte <= ' ');

  char token[kMaxTokenLength];
  std::size_t length = 0;
  token[length++] = static_cast<char>(byte);
  while (length < kMaxTokenLength) {
    byte = TakeByte(f);
    if (byte == kEndOfData) break;
    if (byte <= ' ') {
      --f.buffer_pos;  // the separator stays for the next read
      break;
    }
    token[length++] = static_cast<char>(byte);
  }

  const ParsedInteger parsed = ParseIntegerToken(std::string_view(token, length));
  if (!parsed.valid) IOResultCode = kInvalidNumericInput;
  return parsed.value;
}

ParsedInteger ParseIntegerToken(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;

  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  int base = 10;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    i += 1;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i == text.size()) return {0, false};

  // The limit is checked before each digit, so the value never passes 32 bits.
  const std::uint32_t limit = base == 10 ? 214748364u : 0x0FFFFFFFu;
  std::uint32_t value = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], base);
    if (digit < 0 || value > limit) return {0, false};
    value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
  }

  if (base == 10 && value > (negative ? 2147483648u : 2147483647u)) return {0, false};
  // Hexadecimal takes the 32-bit pattern as it stands: $FFFFFFFF is -1.
  if (negative) value = 0 - value;
  return {static_cast<std::int32_t>(value), true};
}

}  // namespace summa
