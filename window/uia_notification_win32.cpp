// UI Automation notification events, looked up at run time: uiautomationcore
// has UiaRaiseNotificationEvent only from Windows 10 1709 on, and the headers
// the program is built with declare neither it nor its two enumerations. The
// strings it takes come from oleaut32, which uiautomationcore loads anyway;
// so the program's own imports stay as they were.
#include "uia_notification_win32.h"

#include <uiautomationcore.h>

#include <type_traits>

namespace forms::win32 {

namespace {

// The system's NotificationKind and NotificationProcessing values used here:
// "an action has completed", and "of this source's notifications, only the
// most recent needs to be spoken" (a quick second press replaces the first).
constexpr int kNotificationKindActionCompleted = 2;
constexpr int kNotificationProcessingMostRecent = 3;

// Names the source's notifications, so that a screen reader can tell them
// from another program's.
constexpr wchar_t kActivityId[] = L"summa.result";

using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);
using RaiseNotificationEvent = HRESULT(WINAPI*)(IRawElementProviderSimple*, int, int, BSTR, BSTR);
using AllocateString = BSTR(WINAPI*)(const OLECHAR*, UINT);
using FreeString = void(WINAPI*)(BSTR);

struct LibraryDeleter {
  void operator()(HMODULE module) const { FreeLibrary(module); }
};
using UniqueLibrary = std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryDeleter>;

// A system DLL from the system's own folder, never from the program's.
UniqueLibrary LoadSystemLibrary(const wchar_t* name) {
  return UniqueLibrary(LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
}

template <typename Function>
Function Lookup(const UniqueLibrary& library, const char* name) {
  if (library == nullptr) return nullptr;
  return reinterpret_cast<Function>(
      reinterpret_cast<void (*)()>(GetProcAddress(library.get(), name)));
}

}  // namespace

struct UiaNotifier::Functions {
  UniqueLibrary automation = LoadSystemLibrary(L"uiautomationcore.dll");
  UniqueLibrary strings = LoadSystemLibrary(L"oleaut32.dll");
  HostProviderFromHwnd host_provider =
      Lookup<HostProviderFromHwnd>(automation, "UiaHostProviderFromHwnd");
  RaiseNotificationEvent raise =
      Lookup<RaiseNotificationEvent>(automation, "UiaRaiseNotificationEvent");
  AllocateString allocate = Lookup<AllocateString>(strings, "SysAllocStringLen");
  FreeString free = Lookup<FreeString>(strings, "SysFreeString");

  bool Complete() const {
    return host_provider != nullptr && raise != nullptr && allocate != nullptr && free != nullptr;
  }

  // A system string that goes with its owner.
  struct StringDeleter {
    FreeString free;
    void operator()(OLECHAR* text) const { free(text); }
  };
  using UniqueString = std::unique_ptr<OLECHAR, StringDeleter>;
  UniqueString String(std::wstring_view text) const {
    return UniqueString(allocate(text.data(), static_cast<UINT>(text.size())), StringDeleter{free});
  }
};

UiaNotifier::UiaNotifier() = default;
UiaNotifier::~UiaNotifier() = default;

bool UiaNotifier::Available() {
  if (!looked_up_) {
    looked_up_ = true;
    auto functions = std::make_unique<Functions>();
    if (functions->Complete()) functions_ = std::move(functions);
  }
  return functions_ != nullptr;
}

bool UiaNotifier::Raise(HWND window, std::wstring_view text) {
  if (!Available()) return false;
  IRawElementProviderSimple* provider = nullptr;
  if (FAILED(functions_->host_provider(window, &provider)) || provider == nullptr) return false;
  struct ProviderDeleter {
    void operator()(IRawElementProviderSimple* p) const { p->Release(); }
  };
  const std::unique_ptr<IRawElementProviderSimple, ProviderDeleter> owned(provider);
  const auto displayed = functions_->String(text);
  const auto activity = functions_->String(kActivityId);
  if (displayed == nullptr || activity == nullptr) return false;
  return SUCCEEDED(functions_->raise(owned.get(), kNotificationKindActionCompleted,
                                     kNotificationProcessingMostRecent, displayed.get(),
                                     activity.get()));
}

}  // namespace forms::win32
