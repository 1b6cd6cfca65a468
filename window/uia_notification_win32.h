// UI Automation notification events: how the Windows program has screen
// readers speak the outcome of a press without moving the focus. Windows only.
#pragma once

#include <windows.h>

#include <memory>
#include <string_view>

namespace forms::win32 {

// Raises a notification event from a window, where the system has such
// events (Windows 10 1709 and later). The functions are looked up at run
// time, on the first notification: where they are missing, the program
// starts as before and nothing is raised.
class UiaNotifier {
 public:
  UiaNotifier();
  ~UiaNotifier();
  UiaNotifier(const UiaNotifier&) = delete;
  UiaNotifier& operator=(const UiaNotifier&) = delete;

  // Whether the system raises notification events.
  bool Available();
  // Raises one on the window's own provider, as the outcome of an action
  // that completed, of which only the latest matters. True when the system
  // took it; false where it has no such events or refused this one.
  bool Raise(HWND window, std::wstring_view text);

 private:
  struct Functions;
  std::unique_ptr<Functions> functions_;
  bool looked_up_ = false;
};

}  // namespace forms::win32
