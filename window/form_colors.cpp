// The colour rule of forms: the design's colours outside high contrast, the
// system's within it.
#include "form_colors.h"

namespace forms {

namespace {

// A design's colour as drawn: fixed, or the system's colour it names.
Rgb Resolve(const Color& color, const SystemColors& system) {
  switch (color.kind) {
    case Color::Kind::kWindowText:
      return system.window_text;
    case Color::Kind::kButtonFace:
      return system.button_face;
    case Color::Kind::kRgb:
      break;
  }
  return {color.red, color.green, color.blue};
}

// A text's colour over its background. The window text colour is the
// designed one over anything but the system's button face, which has a
// text colour of its own.
Rgb Text(const Color& text, const Color& background, const SystemColors& system) {
  if (text.kind != Color::Kind::kWindowText) return Resolve(text, system);
  return background.kind == Color::Kind::kButtonFace ? system.button_text : kDesignedWindowText;
}

}  // namespace

ControlColors FormColors(const FormDesign& form, const SystemColors& system) {
  if (system.high_contrast) return {system.window_text, system.window};
  return {Text(form.font.color, form.color, system), Resolve(form.color, system)};
}

ControlColors ControlColorsOf(const ControlDesign& control, const SystemColors& system) {
  if (system.high_contrast) {
    if (control.kind == ControlKind::kButton) return {system.button_text, system.button_face};
    return {system.window_text, std::nullopt};
  }
  return {Text(control.font.color, control.color, system), Resolve(control.color, system)};
}

}  // namespace forms
