// The native side of the Win32 backend, for code that needs the windows
// themselves (the tests) or its pure rules on their own. Windows only.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "backend.h"
#include "form_design.h"

namespace forms::win32 {

// How a form's announcements (FormPeer::Announce) leave it: the form's
// window and the text.
using Announcer = std::function<void(HWND form, std::string_view utf8)>;

// Whether the user has asked for high contrast (a contrast theme on).
using HighContrastQuery = std::function<bool()>;

// A Win32 backend whose forms are laid out for a screen of pixels_per_inch,
// whatever density the system gives their windows: a fresh start at another
// density than the system's. 0 lets each form take its own screen's, as the
// program does. Announcements go to announcer; without one, as the program
// sends them, as a UI Automation notification from the form's window where
// the system has those (uia_notification_win32.h). high_contrast answers
// whether the user asks for high contrast; without it, the system does
// (SPI_GETHIGHCONTRAST).
std::unique_ptr<Backend> CreateBackend(int pixels_per_inch, Announcer announcer = nullptr,
                                       HighContrastQuery high_contrast = nullptr);

// The native window behind a peer made by the Win32 backend.
HWND WindowOf(const FormPeer& form);
HWND WindowOf(const ControlPeer& control);

// The application's title from the executable's full path as
// GetModuleFileNameA gives it: converted from the OEM to the ANSI code page,
// then by the file-name rule (application_title.h) with the system's case
// rules. ANSI code page bytes in, UTF-8 out.
std::string TitleFromModulePath(std::string path);

}  // namespace forms::win32
