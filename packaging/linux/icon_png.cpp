// summa-icon-png: turns the program's palette icon (.ico, first image, 1 to
// 8 bits per pixel with its transparency mask) into a PNG of a larger size,
// each source pixel becoming a square block: desktop menus want 32 to 256
// pixel icons, and blocks keep the small picture exact at every size.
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

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Rgb {
  std::uint8_t red, green, blue;
};

// A palette image: width x height indices, top row first; `transparent`
// marks the pixels the icon's mask leaves out.
struct PaletteImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<Rgb> palette;
  std::vector<std::uint8_t> index;
  std::vector<bool> transparent;
};

std::uint32_t Le16(const Bytes& data, std::size_t at) {
  if (at + 2 > data.size()) throw std::runtime_error("icon file is truncated");
  return static_cast<std::uint32_t>(data[at] | data[at + 1] << 8);
}

std::uint32_t Le32(const Bytes& data, std::size_t at) {
  return Le16(data, at) | Le16(data, at + 2) << 16;
}

std::uint8_t ByteAt(const Bytes& data, std::size_t at) {
  if (at >= data.size()) throw std::runtime_error("icon file is truncated");
  return data[at];
}

// Reads the first image of an .ico file: its directory entry, then a
// BITMAPINFOHEADER (height doubled for the mask), the palette, the colour
// rows bottom-up, and the 1-bit mask rows bottom-up, every row padded to
// four bytes.
PaletteImage ReadIcon(const Bytes& file) {
  if (Le16(file, 0) != 0 || Le16(file, 2) != 1 || Le16(file, 4) == 0) {
    throw std::runtime_error("not an icon file");
  }
  const std::size_t bitmap = Le32(file, 6 + 12);
  PaletteImage image;
  image.width = Le32(file, bitmap + 4);
  image.height = Le32(file, bitmap + 8) / 2;
  const std::uint32_t bits = Le16(file, bitmap + 14);
  if (bits != 1 && bits != 4 && bits != 8) throw std::runtime_error("not a palette icon");
  if (image.width == 0 || image.width > 256 || image.height == 0 || image.height > 256) {
    throw std::runtime_error("icon size out of range");
  }
  std::uint32_t colours = Le32(file, bitmap + 32);
  if (colours == 0) colours = 1U << bits;
  const std::size_t palette = bitmap + Le32(file, bitmap);
  for (std::uint32_t i = 0; i < colours; ++i) {
    const std::size_t at = palette + 4 * std::size_t{i};  // blue, green, red, reserved
    image.palette.push_back({ByteAt(file, at + 2), ByteAt(file, at + 1), ByteAt(file, at)});
  }
  const std::size_t colour_row = (std::size_t{image.width} * bits + 31) / 32 * 4;
  const std::size_t mask_row = (std::size_t{image.width} + 31) / 32 * 4;
  const std::size_t pixels = palette + 4 * std::size_t{colours};
  const std::size_t mask = pixels + colour_row * image.height;
  for (std::uint32_t y = 0; y < image.height; ++y) {
    const std::size_t row = image.height - 1 - y;
    for (std::uint32_t x = 0; x < image.width; ++x) {
      const std::size_t bit = std::size_t{x} * bits;
      const std::uint8_t byte = ByteAt(file, pixels + row * colour_row + bit / 8);
      const auto shift = static_cast<unsigned>(8 - bits - bit % 8);
      const auto value = static_cast<std::uint8_t>((byte >> shift) & ((1U << bits) - 1));
      if (value >= colours) throw std::runtime_error("pixel outside the palette");
      image.index.push_back(value);
      const std::uint8_t mask_byte = ByteAt(file, mask + row * mask_row + x / 8);
      image.transparent.push_back(((mask_byte >> (7 - x % 8)) & 1U) != 0);
    }
  }
  return image;
}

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
    const PaletteImage image = ReadIcon(ReadFile(argv[1]));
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
