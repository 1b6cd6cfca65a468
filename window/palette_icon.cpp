// Reads an icon file: its directory of one entry, then a BITMAPINFOHEADER
// (its height doubled, for the mask), the palette, the colour rows
// bottom-up, and the 1-bit mask rows bottom-up, every row padded to four
// bytes.
#include "palette_icon.h"

#include <cstddef>
#include <stdexcept>

namespace summa {

namespace {

constexpr std::uint32_t kHeaderSize = 40;  // BITMAPINFOHEADER

// Low byte first: bytes 28 00 (hex) give 40. Multi-byte fields are read through here, so a short
// file ends in the truncation error.
std::uint32_t Le16(std::span<const std::uint8_t> data, std::size_t at) {
  if (at + 2 > data.size()) throw std::runtime_error("icon file is truncated");
  return static_cast<std::uint32_t>(data[at] | data[at + 1] << 8);
}

std::uint32_t Le32(std::span<const std::uint8_t> data, std::size_t at) {
  return Le16(data, at) | Le16(data, at + 2) << 16;
}

std::uint8_t ByteAt(std::span<const std::uint8_t> data, std::size_t at) {
  if (at >= data.size()) throw std::runtime_error("icon file is truncated");
  return data[at];
}

}  // namespace

PaletteImage ReadPaletteIcon(std::span<const std::uint8_t> file) {
  if (Le16(file, 0) != 0 || Le16(file, 2) != 1) throw std::runtime_error("not an icon file");
  if (Le16(file, 4) != 1) throw std::runtime_error("not an icon file of one image");
  // The six-byte directory header is followed by the single entry, whose offset field is 12 bytes
  // in; later header positions count from this offset.
  const std::size_t bitmap = Le32(file, 6 + 12);
  PaletteImage image;
  image.width = Le32(file, bitmap + 4);
  // A stored 64 means 32 visible rows. A negative height, read as unsigned, stays far above 256
  // after halving and fails the range check below.
  image.height = Le32(file, bitmap + 8) / 2;
  const std::uint32_t bits = Le16(file, bitmap + 14);
  if (Le32(file, bitmap) < kHeaderSize || Le16(file, bitmap + 12) != 1 ||
      Le32(file, bitmap + 16) != 0) {
    throw std::runtime_error("not an uncompressed bitmap icon");
  }
  if (bits != 1 && bits != 4 && bits != 8) throw std::runtime_error("not a palette icon");
  if (image.width == 0 || image.width > 256 || image.height == 0 || image.height > 256) {
    throw std::runtime_error("icon size out of range");
  }
  std::uint32_t colours = Le32(file, bitmap + 32);
  // Zero stands for a full palette: 16 colours at 4 bits.
  if (colours == 0) colours = 1U << bits;
  // The header's own stated size is used, so one longer than 40 bytes still leads to its palette.
  const std::size_t palette = bitmap + Le32(file, bitmap);
  for (std::uint32_t i = 0; i < colours; ++i) {
    const std::size_t at = palette + 4 * std::size_t{i};  // blue, green, red, reserved
    image.palette.push_back({ByteAt(file, at + 2), ByteAt(file, at + 1), ByteAt(file, at)});
  }
  // Rounds up to whole 32-bit units: 17 pixels at 4 bits are 68 bits, hence 12 bytes.
  const std::size_t colour_row = (std::size_t{image.width} * bits + 31) / 32 * 4;
  const std::size_t mask_row = (std::size_t{image.width} + 31) / 32 * 4;
  const std::size_t pixels = palette + 4 * std::size_t{colours};
  const std::size_t mask = pixels + colour_row * image.height;
  for (std::uint32_t y = 0; y < image.height; ++y) {
    const std::size_t row = image.height - 1 - y;
    for (std::uint32_t x = 0; x < image.width; ++x) {
      const std::size_t bit = std::size_t{x} * bits;
      const std::uint8_t byte = ByteAt(file, pixels + row * colour_row + bit / 8);
      // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0.
      // Depths of 1, 4 and 8 never split a pixel across bytes.
      const auto shift = static_cast<unsigned>(8 - bits - bit % 8);
      const auto value = static_cast<std::uint8_t>((byte >> shift) & ((1U << bits) - 1));
      // Possible when the file declares fewer colours than its depth can index.
      if (value >= colours) throw std::runtime_error("pixel outside the palette");
      image.index.push_back(value);
      const std::uint8_t mask_byte = ByteAt(file, mask + row * mask_row + x / 8);
      // A set mask bit means transparent. Both vectors grow together, so pixel (x, y) is at y *
      // width + x in each.
      image.transparent.push_back(((mask_byte >> (7 - x % 8)) & 1U) != 0);
    }
  }
  return image;
}

}  // namespace summa
