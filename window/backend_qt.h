// The Qt side of the Qt backend, for code that needs the widgets themselves
// (the tests, the screenshot and benchmark drivers) or a backend made with
// settings other than the screen's.
#pragma once

#include <memory>

#include "backend.h"

class QWidget;

namespace forms::qt {

struct BackendOptions {
  // The pixels per inch forms are laid out for; 0 takes the screen's.
  int pixels_per_inch = 0;
};

// Call before making a QApplication of one's own. The form scales itself,
// fonts, controls and client area, by the screen's pixels per inch, and opens
// where it was designed; Qt's scaling for high-density screens would instead
// scale the whole window, its position included, in steps of its own. This
// switches Qt's scaling off unless the user's environment asks for it.
void PrepareApplication();

// A Qt backend. It uses the running QApplication, or starts one of its own
// (without arguments: the program takes no command line) that it ends last.
std::unique_ptr<Backend> CreateBackend(BackendOptions options);

// The widget behind a peer made by a Qt backend: the form's top-level
// window, a QLabel or a QPushButton.
QWidget* NativeWidget(const FormPeer& form);
QWidget* NativeWidget(const ControlPeer& control);

// Whether labels are drawn transparent, as under the system's visual styles:
// true unless the application's style is the plain classic "Windows" one.
bool VisualStylesInEffect();

}  // namespace forms::qt
