// The designed form as data: every setting of the main window and its
// controls, at the 96 pixels per inch it was laid out for. Each toolkit
// backend realizes this data; nothing about the layout lives in code.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace forms {

// A colour: either fixed RGB or one of the system's colours, which the
// toolkit resolves.
struct Color {
  enum class Kind { kRgb, kWindowText, kButtonFace };
  Kind kind = Kind::kRgb;
  std::uint8_t red = 0, green = 0, blue = 0;

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

constexpr Color RgbColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return {Color::Kind::kRgb, r, g, b};
}

inline constexpr Color clMoneyGreen = RgbColor(192, 220, 192);
inline constexpr Color clYellow = RgbColor(255, 255, 0);
inline constexpr Color clWhite = RgbColor(255, 255, 255);
inline constexpr Color clOlive = RgbColor(128, 128, 0);
inline constexpr Color clWindowText = {Color::Kind::kWindowText};
inline constexpr Color clBtnFace = {Color::Kind::kButtonFace};

// Character sets, numbered as the Windows font functions number them.
enum class FontCharset : std::uint8_t { kDefault = 1, kRussian = 204 };

// What a face is like, so that a system without it can choose one like it:
// its pitch and its kind of design (serifs or none), numbered as the Windows
// font functions number them. The system still chooses; this only describes.
enum class FontPitch : std::uint8_t { kDefault = 0, kVariable = 2 };
enum class FontKind : std::uint8_t { kDontCare = 0x00, kRoman = 0x10, kSwiss = 0x20 };

struct FontDesign {
  std::string_view family;
  int height;  // negative: character height in pixels, without internal leading
  bool bold;
  bool italic;
  Color color;
  FontCharset charset;
  FontPitch pitch;
  FontKind kind;

  friend constexpr bool operator==(const FontDesign&, const FontDesign&) = default;
};

enum class ControlKind { kLabel, kButton, kXPManifest };

struct ControlDesign {
  std::string_view name;
  ControlKind kind;
  int left, top, width, height;  // relative to the form's client area
  std::string_view caption;      // UTF-8
  Color color;
  FontDesign font;
  bool auto_size;
  bool word_wrap;
  // -1: takes no focus. The lowest takes the first focus (forms.cpp); Tab
  // moves in creation order, as with every toolkit's default, which is all
  // a form with one focusable control needs.
  int tab_order;
  std::string_view on_click;  // name of the form's handler, empty for none
};

struct FormDesign {
  std::string_view name;
  std::string_view class_name;
  std::string_view caption;
  int left, top, width, height;  // screen position and outer size, frame included
  Color color;
  FontDesign font;
  int pixels_per_inch;
  int text_height;
  bool sizeable;                        // sizeable frame with system menu, minimise and maximise
  std::vector<ControlDesign> controls;  // in creation order
};

// The main window as designed.
extern const FormDesign TFORM1;

}  // namespace forms
