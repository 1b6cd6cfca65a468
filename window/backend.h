// What a window toolkit provides to the class-library stand-in (forms.h).
//
// One implementation per toolkit, in its own file, chosen by the build:
// backend_qt.cpp on Linux, backend_win32.cpp on Windows. A backend only
// realizes what it is told: the design data, already scaled, texts and
// colours; it reports what the system says (its density, its colours).
// Rules such as autosizing, focus order, failure handling and which colour
// a text gets live in forms.cpp and form_colors.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "form_design.h"

namespace forms {

struct Rect {
  int left, top, width, height;
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
  int width, height;
  friend constexpr bool operator==(const Size&, const Size&) = default;
};

// A colour as the toolkit draws it.
struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// What the system says of its colours: the four that the form's texts and
// backgrounds may take, and whether the user has asked for high contrast
// (a contrast theme, a desktop's high-contrast switch).
struct SystemColors {
  Rgb window, window_text, button_face, button_text;
  bool high_contrast = false;
  friend constexpr bool operator==(const SystemColors&, const SystemColors&) = default;
};

// The colours a form or a control is drawn in (form_colors.h decides them).
struct ControlColors {
  Rgb text;
  // A label's fill, drawn where visual styles leave a label its own
  // background; none: the label never fills, the form shows behind it. The
  // form's own background; a button's face.
  std::optional<Rgb> background;
  friend constexpr bool operator==(const ControlColors&, const ControlColors&) = default;
};

// A native control: a label or a button.
class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  virtual void SetText(std::string_view utf8) = 0;
  virtual void SetBounds(const Rect& bounds) = 0;
  // A new font, already scaled: the form is laid out for another density.
  virtual void SetFont(const FontDesign& scaled) = 0;
  // The size of the text wrapped at the given width in the control's font.
  // A single word wider than the width is not broken: it widens the result.
  virtual Size MeasureText(std::string_view utf8, int width) const = 0;
  // The width the text needs to stay on one line in the given font (already
  // scaled; not necessarily the control's): MeasureText at that width or
  // more does not break it. Spaces at its end count where the toolkit's
  // wrapping counts them.
  virtual int LineWidth(std::string_view utf8, const FontDesign& font) const = 0;
  virtual void SetFocus() = 0;
  // Draws the control in these colours from now on, at once.
  virtual void SetColors(const ControlColors& colors) = 0;
};

// A native top-level window holding the controls.
class FormPeer {
 public:
  virtual ~FormPeer() = default;
  // Creates a control from its design, with geometry and font already scaled
  // to the screen. on_click runs for a button's click (mouse or space bar).
  virtual std::unique_ptr<ControlPeer> CreateControl(const ControlDesign& scaled,
                                                     std::function<void()> on_click) = 0;
  virtual void Show() = 0;
  // The pixels per inch the window is laid out for: the density it was
  // created for, or the one its own screen has where the toolkit knows it.
  virtual int PixelsPerInch() const = 0;
  // Has screen readers speak the text at once, as the outcome of what the
  // user just did; the focus stays where it is and nothing drawn changes.
  virtual void Announce(std::string_view utf8) = 0;
  // The system's colours as they are now, as the window's toolkit sees them.
  virtual SystemColors Colors() const = 0;
  // Fills the window's background with these colours from now on, at once;
  // the text colour is the one the window's own texts would take.
  virtual void SetColors(const ControlColors& colors) = 0;
};

// Runs when the form's window has moved to a screen of another density (or
// that screen's density has changed): the form lays its controls out afresh
// for it; the peer sizes the window itself afterwards.
using DensityChanged = std::function<void(int pixels_per_inch)>;

// Runs when the system's colours or its high-contrast setting may have
// changed (a theme switched while the program runs), with the system's
// colours as they are now: the form draws itself in them afresh.
using ColorsChanged = std::function<void(const SystemColors& colors)>;

class Backend {
 public:
  virtual ~Backend() = default;
  // The application's title, taken from the executable's path.
  virtual std::string ApplicationTitle() const = 0;
  // The screen's logical pixels per inch; the design was made at 96.
  virtual int ScreenPixelsPerInch() const = 0;
  // Creates the form's window for a screen of pixels_per_inch, or for its
  // own screen's where the toolkit knows that one (FormPeer::PixelsPerInch
  // tells). The design is as recorded (96 pixels per inch); the peer scales
  // the window's position and client area itself, since only it knows the
  // size of its frame.
  virtual std::unique_ptr<FormPeer> CreateForm(const FormDesign& design, int pixels_per_inch,
                                               std::string_view application_title,
                                               DensityChanged on_density_changed,
                                               ColorsChanged on_colors_changed) = 0;
  // Runs the message loop until the main form is closed.
  virtual void RunMessageLoop(FormPeer& main_form) = 0;
  // Whether taking the toolkit down after the loop can hang the process.
  virtual bool TeardownMayHang() const { return false; }
  // Sends cancel-mode to a window that holds the mouse capture, if any.
  virtual void CancelMouseCapture() = 0;
  // A modal box with the text, the caption, the error icon and one OK
  // button, owned by the application's window. The other windows are
  // disabled while it is open; focus returns where it was afterwards.
  virtual void ShowErrorBox(std::string_view text, std::string_view caption) = 0;
};

// The toolkit this build was made for.
std::unique_ptr<Backend> CreatePlatformBackend();

// value * pixels_per_inch / designed_pixels_per_inch, rounded to nearest.
int Scale(int value, int pixels_per_inch, int designed_pixels_per_inch);

// The form's outer size, frame included, on a screen of pixels_per_inch:
// the client area the designed outer size leaves inside designed_frame (the
// frame as the window system draws it at the design's density) scales, and
// frame (as it draws it at pixels_per_inch) goes around it. So at the
// design's density the window has its designed outer size, whatever its
// frame. A frame is the outer size of a window with an empty client area.
// A toolkit that sees only the frame it draws now, at this density, gives
// no frames ({0, 0} for both): the frame is then taken to scale with the
// form, and the outer size scales as a whole.
Size OuterSize(const FormDesign& design, int pixels_per_inch, Size designed_frame, Size frame);

}  // namespace forms
