// The program's icon file read into pixels: a Windows icon file (.ico)
// holding one image of 1, 4 or 8 bits per pixel with its transparency mask,
// the kind window/res/mainicon.ico is. Both the Qt backend, which shows it
// without Qt's image plugins, and the tool that makes the desktop's PNG
// icons from it read it here. No toolkit.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace summa {

struct Rgb {
  std::uint8_t red, green, blue;
};

// A palette image: width x height indices into the palette, top row first,
// and the pixels the icon's mask leaves transparent.
struct PaletteImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<Rgb> palette;
  std::vector<std::uint8_t> index;
  std::vector<bool> transparent;
};

// The icon file's image. Throws std::runtime_error, saying why, for bytes
// that are not such a file: another kind of image, several images, a
// compressed one, a truncated file, a pixel outside the palette.
PaletteImage ReadPaletteIcon(std::span<const std::uint8_t> file);

}  // namespace summa
