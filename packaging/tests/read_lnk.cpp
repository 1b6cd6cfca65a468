// read-lnk: prints what a Windows shortcut (.lnk) starts and where: the
// target's local path and the working directory, as "target=..." and
// "workdir=..." lines (UTF-8). Enough of the shell link format for the
// installer's check; fails with 1 on anything it does not understand.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Link flags in the header.
constexpr std::uint32_t kHasIdList = 0x01;
constexpr std::uint32_t kHasLinkInfo = 0x02;
constexpr std::uint32_t kHasName = 0x04;
constexpr std::uint32_t kHasRelativePath = 0x08;
constexpr std::uint32_t kHasWorkingDir = 0x10;
constexpr std::uint32_t kIsUnicode = 0x80;
// Link info flags: the target is on a local volume.
constexpr std::uint32_t kVolumeIdAndLocalBasePath = 0x01;

class Reader {
 public:
  explicit Reader(Bytes data) : data_(std::move(data)) {}

  [[nodiscard]] std::uint32_t U16(std::size_t at) const {
    Need(at, 2);
    return static_cast<std::uint32_t>(data_[at] | data_[at + 1] << 8);
  }
  [[nodiscard]] std::uint32_t U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }

  // A zero-terminated single-byte string (ASCII in the paths checked here).
  [[nodiscard]] std::string Ansi(std::size_t at) const {
    std::string text;
    for (Need(at, 1); data_[at] != 0; Need(++at, 1)) text += static_cast<char>(data_[at]);
    return text;
  }

  // `count` characters, UTF-16 or single-byte, as UTF-8; trailing zeros,
  // which some writers count, dropped.
  [[nodiscard]] std::string Counted(std::size_t at, std::size_t count, bool wide) const {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint32_t c = wide ? U16(at + 2 * i) : Byte(at + i);
      if (c == 0) break;
      AppendUtf8(text, c);
    }
    return text;
  }

 private:
  [[nodiscard]] std::uint32_t Byte(std::size_t at) const {
    Need(at, 1);
    return data_[at];
  }
  void Need(std::size_t at, std::size_t size) const {
    if (at + size > data_.size()) throw std::runtime_error("shortcut is truncated");
  }
  static void AppendUtf8(std::string& text, std::uint32_t c) {
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else if (c < 0x800) {
      text += static_cast<char>(0xC0 | c >> 6);
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      text += static_cast<char>(0xE0 | c >> 12);
      text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }

  Bytes data_;
};

struct Shortcut {
  std::string target;
  std::string working_dir;
};

// The header (76 bytes), the optional item id list (16-bit size), the link
// info (32-bit size; local base path plus common path suffix), then the
// counted strings in the order name, relative path, working directory.
Shortcut ParseShortcut(const Reader& lnk) {
  if (lnk.U32(0) != 0x4C) throw std::runtime_error("not a shortcut");
  const std::uint32_t flags = lnk.U32(0x14);
  std::size_t at = 0x4C;
  if ((flags & kHasIdList) != 0) at += 2 + lnk.U16(at);
  Shortcut shortcut;
  if ((flags & kHasLinkInfo) != 0) {
    const std::uint32_t info_flags = lnk.U32(at + 8);
    if ((info_flags & kVolumeIdAndLocalBasePath) != 0) {
      shortcut.target = lnk.Ansi(at + lnk.U32(at + 16)) + lnk.Ansi(at + lnk.U32(at + 24));
    }
    at += lnk.U32(at);
  }
  const bool wide = (flags & kIsUnicode) != 0;
  for (const std::uint32_t field : {kHasName, kHasRelativePath, kHasWorkingDir}) {
    if ((flags & field) == 0) continue;
    const std::uint32_t count = lnk.U16(at);
    if (field == kHasWorkingDir) shortcut.working_dir = lnk.Counted(at + 2, count, wide);
    at += 2 + std::size_t{count} * (wide ? 2 : 1);
  }
  return shortcut;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE.lnk\n", argv[0]);
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) throw std::runtime_error("cannot open the shortcut");
    const Shortcut shortcut = ParseShortcut(
        Reader(Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())));
    std::printf("target=%s\nworkdir=%s\n", shortcut.target.c_str(), shortcut.working_dir.c_str());
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "read-lnk: %s\n", failure.what());
    return 1;
  }
  return 0;
}
