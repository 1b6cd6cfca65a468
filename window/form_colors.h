// Which colour each text and background of a form gets, from its design and
// what the system says of its colours. The one place that decides it; the
// backends only report the system's colours and draw what they are given.
#pragma once

#include "backend.h"
#include "form_design.h"

namespace forms {

// The window text colour the design was made with: black. The system's own
// may be light (a dark theme, a contrast theme) where the design's
// backgrounds stay light, so a text the design leaves to the window text
// colour over a background of its own keeps this one.
inline constexpr Rgb kDesignedWindowText = {0, 0, 0};

// The form's background, and the colour its own texts would take.
//
// As designed, unless the user asked for high contrast: then the system's
// window colour and window text colour, for the form and for everything on
// it, as a contrast theme wants of every program.
ControlColors FormColors(const FormDesign& form, const SystemColors& system);

// A control's text and background.
//
// As designed: a fixed colour is kept as it is, a system colour is the
// system's, and a text left to the window text colour is drawn in
// kDesignedWindowText over the design's own backgrounds and in the
// system's button text colour over the system's button face (the colour
// the theme chose to go with that face). With high contrast, a label takes
// the system's window text colour and no fill of its own, whatever the
// visual styles; a button is the system's own, face and text.
ControlColors ControlColorsOf(const ControlDesign& control, const SystemColors& system);

}  // namespace forms
