// reader_fuzzer: the number reader on arbitrary bytes as the content of the
// input file.
//
// The file opened is /dev/null, through the file layer, and the layer's read
// call is replaced to serve the fuzz input from memory, so no disk is
// touched. Each input is read to its end three times, with the served reads
// returning as much as asked, one byte at a time, and in chunks whose sizes
// (and an occasional EINTR) come from the input itself, which stresses every
// refill of the 128-byte buffer. Then the press's own two reads with their
// one check. Every read must store no code but 0 or 106, every way of
// serving must give the same readings, and each reading must match the
// reference reader. The whole input is also parsed as one token and
// compared with the reference's value.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "io_result.h"
#include "number_reader.h"
#include "posix_calls.h"
#include "reference_reader.h"

namespace {

using summa::fuzz::ReferenceParse;
using summa::fuzz::ReferenceTokens;

enum class Chunking { kAsAsked, kOneByte, kFromInput };

// What the replaced read serves, and how.
struct ServedFile {
  std::string_view data;
  std::size_t position = 0;
  Chunking chunking = Chunking::kAsAsked;
  std::size_t calls = 0;
  int fd = -1;
};

ServedFile served;

std::size_t ChunkSize(std::size_t asked) {
  switch (served.chunking) {
    case Chunking::kAsAsked:
      return asked;
    case Chunking::kOneByte:
      return 1;
    case Chunking::kFromInput:
      break;
  }
  const auto byte = static_cast<unsigned char>(served.data[served.calls % served.data.size()]);
  return 1 + byte % asked;
}

ssize_t ServeRead(int fd, void* buffer, std::size_t size) {
  if (fd != served.fd) return summa::os::RealPosix().read(fd, buffer, size);
  ++served.calls;
  const std::size_t left = served.data.size() - served.position;
  if (left == 0) return 0;
  // Now and then a read is interrupted before it takes anything.
  if (served.chunking == Chunking::kFromInput && served.calls % 7 == 0) {
    errno = EINTR;
    return -1;
  }
  const std::size_t count = std::min({size, left, ChunkSize(size)});
  std::memcpy(buffer, served.data.data() + served.position, count);
  served.position += count;
  return static_cast<ssize_t>(count);
}

const char* ChunkingText(Chunking chunking) {
  switch (chunking) {
    case Chunking::kAsAsked:
      return "reads served as asked";
    case Chunking::kOneByte:
      return "reads served one byte at a time";
    case Chunking::kFromInput:
      return "reads served in uneven chunks";
  }
  return "";
}

[[noreturn]] void Fail(const char* what, std::string_view token) {
  std::fprintf(stderr, "reader_fuzzer: %s (%s); token (%zu bytes):", what,
               ChunkingText(served.chunking), token.size());
  for (const char c : token) std::fprintf(stderr, " %02x", static_cast<unsigned char>(c));
  std::fprintf(stderr, "\n");
  std::abort();
}

void Require(bool holds, const char* what, std::string_view token = {}) {
  if (!holds) Fail(what, token);
}

struct Reading {
  std::int32_t value;
  std::int32_t code;
  bool operator==(const Reading&) const = default;
};

// A file variable reading the served data; closed and checked on the way out.
class ServedInput {
 public:
  ServedInput(std::string_view data, Chunking chunking) {
    served = {data, 0, chunking, 0, -1};
    summa::BindTextFile(file_, "/dev/null");
    summa::OpenForReading(file_);
    Require(summa::IOResultCode == 0, "opening /dev/null through the file layer failed");
    served.fd = static_cast<int>(file_.handle);
  }
  ~ServedInput() {
    summa::CloseTextFile(file_);
    Require(std::exchange(summa::IOResultCode, 0) == 0, "closing the input stored a code");
    served.fd = -1;
  }
  ServedInput(const ServedInput&) = delete;
  ServedInput& operator=(const ServedInput&) = delete;

  summa::TextFileVar& File() { return file_; }

  Reading Read() {
    const std::int32_t value = summa::ReadNextInteger(file_);
    const std::int32_t code = std::exchange(summa::IOResultCode, 0);
    Require(code == 0 || code == summa::kInvalidNumericInput, "a read stored a code not 0 or 106");
    // The value of an invalid token is meaningless; only the code counts.
    return {code == 0 ? value : 0, code};
  }

  // The end mark waits at the read position once the data has ended.
  bool AtEnd() const {
    return file_.buffer_pos < file_.buffer_end && file_.buffer[file_.buffer_pos] == 0x1A;
  }

 private:
  summa::TextFileVar file_;
};

Reading Expected(const std::string& token) {
  const auto value = ReferenceParse(token);
  return value ? Reading{*value, 0} : Reading{0, summa::kInvalidNumericInput};
}

// Reads every token and two reads past the last: the end must stay the end.
std::vector<Reading> ReadAll(std::string_view data, Chunking chunking,
                             const std::vector<std::string>& tokens) {
  ServedInput input(data, chunking);
  std::vector<Reading> readings;
  for (const std::string& token : tokens) {
    readings.push_back(input.Read());
    Require(readings.back() == Expected(token), "a reading differs from the reference", token);
  }
  for (int extra = 0; extra < 2; ++extra) {
    Require(input.Read() == Reading{0, 0}, "a read after the last token found more");
    Require(input.AtEnd(), "the data did not end after the last token");
  }
  return readings;
}

// Both reads, then one check, as a press does: the code a check sees is
// the second read's, or the first's when the second stored none.
void PressReads(std::string_view data, const std::vector<Reading>& all) {
  ServedInput input(data, Chunking::kFromInput);
  summa::IOResultCode = 0;
  const std::int32_t a = summa::ReadNextInteger(input.File());
  const std::int32_t first_code = summa::IOResultCode;
  const std::int32_t b = summa::ReadNextInteger(input.File());
  const std::int32_t code = std::exchange(summa::IOResultCode, 0);
  const Reading end{0, 0};
  const Reading expect_a = !all.empty() ? all[0] : end;
  const Reading expect_b = all.size() > 1 ? all[1] : end;
  Require(code == (expect_b.code != 0 ? expect_b.code : expect_a.code),
          "the press's check would see the wrong code");
  Require(first_code == expect_a.code, "the press's first read stored the wrong code");
  if (code == 0) Require(a == expect_a.value && b == expect_b.value, "the press read wrong values");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  summa::os::Posix().read = ServeRead;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view data(reinterpret_cast<const char*>(bytes), size);

  const auto parsed = summa::ParseIntegerToken(data);
  const auto reference = ReferenceParse(data);
  Require(parsed.valid == reference.has_value(), "ParseIntegerToken judges validity wrongly", data);
  if (parsed.valid && reference) {
    Require(parsed.value == *reference, "ParseIntegerToken's value is wrong", data);
  }

  const std::vector<std::string> tokens = ReferenceTokens(data);
  const std::vector<Reading> all = ReadAll(data, Chunking::kAsAsked, tokens);
  Require(ReadAll(data, Chunking::kOneByte, tokens) == all, "one-byte reads changed the readings");
  Require(ReadAll(data, Chunking::kFromInput, tokens) == all, "uneven reads changed the readings");
  PressReads(data, all);
  return 0;
}
