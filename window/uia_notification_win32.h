// UI Automation notification events: how the Windows program has screen
// readers speak the outcome of a press without moving the focus. Windows only.
#pragma once

#include <windows.h>

#include <memory>
#include <string_view>

struct IRawElementProviderSimple;

namespace forms::win32 {

// The system functions a notification goes through: uiautomationcore's
// UiaHostProviderFromHwnd and UiaRaiseNotificationEvent, and oleaut32's
// SysAllocStringLen and SysFreeString for the strings it takes. kind and
// processing are the system's NotificationKind and NotificationProcessing.
struct UiaFunctions {
  HRESULT(WINAPI* host_provider)(HWND window, IRawElementProviderSimple** provider);
  HRESULT(WINAPI* raise)(IRawElementProviderSimple* provider, int kind, int processing, BSTR text,
                         BSTR activity_id);
  BSTR(WINAPI* allocate)(const OLECHAR* text, UINT length);
  void(WINAPI* free)(BSTR text);
};

// Raises a notification event from a window, where the system has such
// events (Windows 10 1709 and later).
class UiaNotifier {
 public:
  // Through the system's functions, looked up at run time, on the first
  // notification: where they are missing, the program starts as before and
  // nothing is raised.
  UiaNotifier();
  // Through the functions given (a test's, which record what is raised).
  explicit UiaNotifier(const UiaFunctions& functions);
  ~UiaNotifier();
  UiaNotifier(const UiaNotifier&) = delete;
  UiaNotifier& operator=(const UiaNotifier&) = delete;

  // Whether notification events can be raised.
  bool Available();
  // Raises one on the window's own provider, as the outcome of an action
  // that completed, of which only the latest matters, named as summa's. True
  // when the system took it; false where it has no such events or refused
  // this one.
  bool Raise(HWND window, std::wstring_view text);

 private:
  struct SystemFunctions;
  std::unique_ptr<SystemFunctions> system_;  // the libraries, while their functions are used
  UiaFunctions functions_ = {};
  bool looked_up_ = false;
};

}  // namespace forms::win32
