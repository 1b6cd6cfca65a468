// summa-icon-png: turns the program's palette icon (read as the program reads
// it, window/palette_icon.h) into a PNG of a larger size, each source pixel
// becoming a square block: desktop menus want 32 to 256 pixel icons, and
// blocks keep the small picture exact at every size.
//
// Usage: summa-icon-png ICON.ico SIZE OUT.png   (SIZE a multiple of the icon's)
//
// The PNG is palette-based, its deflate stream made of stored blocks: it needs
// no compression library, and a few dozen kilobytes do not matter here.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "palette_icon.h"

namespace {

using summa::PaletteImage;
using summa::Rgb;

using Bytes = std::vector<std::uint8_t>;

std::uint32_t Crc32(const Bytes& data) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFU;
  for (const std::uint8_t byte : data) crc = table[(crc ^ byte) & 0xFFU] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFU;
}

void PutBe32(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

void PutChunk(Bytes& out, const char* type, const Bytes& body) {
  PutBe32(out, static_cast<std::uint32_t>(body.size()));
  Bytes typed(type, type + 4);
  typed.insert(typed.end(), body.begin(), body.end());
  out.insert(out.end(), typed.begin(), typed.end());
  PutBe32(out, Crc32(typed));
}

// A zlib stream of stored (uncompressed) deflate blocks.
Bytes StoredZlib(const Bytes& raw) {
  Bytes out{0x78, 0x01};
  std::size_t at = 0;
  do {
    const std::size_t length = std::min<std::size_t>(raw.size() - at, 0xFFFF);
    const bool last = at + length == raw.size();
    out.push_back(last ? 1 : 0);
    const auto len = static_cast<std::uint16_t>(length);
    const auto nlen = static_cast<std::uint16_t>(~len);
    for (const std::uint16_t v : {len, nlen}) {
      out.push_back(static_cast<std::uint8_t>(v & 0xFFU));
      out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
               raw.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  } while (at < raw.size());
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutBe32(out, b << 16 | a);
  return out;
}

// The image scaled by a whole factor as an 8-bit palette PNG; the index after
// the icon's palette is the transparent one.
Bytes ScaledPng(const PaletteImage& image, std::uint32_t factor) {
  const std::uint32_t width = image.width * factor;
  const std::uint32_t height = image.height * factor;
  const auto clear = static_cast<std::uint8_t>(image.palette.size());
  Bytes raw;
  for (std::uint32_t y = 0; y < height; ++y) {
    raw.push_back(0);  // filter: none
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::size_t source = std::size_t{y / factor} * image.width + x / factor;
      raw.push_back(image.transparent[source] ? clear : image.index[source]);
    }
  }
  Bytes header;
  PutBe32(header, width);
  PutBe32(header, height);
  header.insert(header.end(), {8, 3, 0, 0, 0});  // 8 bits, palette, no interlace
  Bytes palette;
  for (const Rgb& c : image.palette) palette.insert(palette.end(), {c.red, c.green, c.blue});
  palette.insert(palette.end(), {0, 0, 0});
  Bytes alpha(image.palette.size(), 0xFF);
  alpha.push_back(0);

  Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(png, "IHDR", header);
  PutChunk(png, "PLTE", palette);
  PutChunk(png, "tRNS", alpha);
  PutChunk(png, "IDAT", StoredZlib(raw));
  PutChunk(png, "IEND", {});
  return png;
}

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const Bytes& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s ICON.ico SIZE OUT.png\n", argv[0]);
    return 2;
  }
  try {
    const PaletteImage image = summa::ReadPaletteIcon(ReadFile(argv[1]));
    const auto size = static_cast<std::uint32_t>(std::stoul(argv[2]));
    if (size == 0 || size % image.width != 0 || image.width != image.height) {
      throw std::runtime_error("size must be a multiple of the square icon's size");
    }
    WriteFile(argv[3], ScaledPng(image, size / image.width));
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "summa-icon-png: %s\n", failure.what());
    return 1;
  }
  return 0;
}
