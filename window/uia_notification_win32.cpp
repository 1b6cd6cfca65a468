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

struct LibraryDeleter {
  void operator()(HMODULE module) const { FreeLibrary(module); }
};
using UniqueLibrary = std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryDeleter>;

// A system DLL from the system's own folder, never from the program's.
UniqueLibrary LoadSystemLibrary(const wchar_t* name) {
  return UniqueLibrary(LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
}

// The function of that name, of the type of the member it is stored in.
template <typename Function>
void Lookup(const UniqueLibrary& library, const char* name, Function& function) {
  function = library == nullptr ? nullptr
                                : reinterpret_cast<Function>(reinterpret_cast<void (*)()>(
                                      GetProcAddress(library.get(), name)));
}

bool Complete(const UiaFunctions& functions) {
  return functions.host_provider != nullptr && functions.raise != nullptr &&
         functions.allocate != nullptr && functions.free != nullptr;
}

}  // namespace

struct UiaNotifier::SystemFunctions {
  UniqueLibrary automation = LoadSystemLibrary(L"uiautomationcore.dll");
  UniqueLibrary strings = LoadSystemLibrary(L"oleaut32.dll");

  UiaFunctions Functions() const {
    UiaFunctions functions = {};
    Lookup(automation, "UiaHostProviderFromHwnd", functions.host_provider);
    Lookup(automation, "UiaRaiseNotificationEvent", functions.raise);
    Lookup(strings, "SysAllocStringLen", functions.allocate);
    Lookup(strings, "SysFreeString", functions.free);
    return functions;
  }
};

UiaNotifier::UiaNotifier() = default;
UiaNotifier::UiaNotifier(const UiaFunctions& functions) : functions_(functions), looked_up_(true) {}
UiaNotifier::~UiaNotifier() = default;

bool UiaNotifier::Available() {
  if (!looked_up_) {
    looked_up_ = true;
    auto system = std::make_unique<SystemFunctions>();
    if (const UiaFunctions functions = system->Functions(); Complete(functions)) {
      functions_ = functions;
      system_ = std::move(system);
    }
  }
  return Complete(functions_);
}

bool UiaNotifier::Raise(HWND window, std::wstring_view text) {
  if (!Available()) return false;
  IRawElementProviderSimple* provider = nullptr;
  if (FAILED(functions_.host_provider(window, &provider)) || provider == nullptr) return false;
  struct ProviderDeleter {
    void operator()(IRawElementProviderSimple* p) const { p->Release(); }
  };
  const std::unique_ptr<IRawElementProviderSimple, ProviderDeleter> owned(provider);
  // System strings that go with their owner.
  struct StringDeleter {
    decltype(UiaFunctions::free) free;
    void operator()(OLECHAR* string) const { free(string); }
  };
  const auto string = [this](std::wstring_view value) {
    return std::unique_ptr<OLECHAR, StringDeleter>(
        functions_.allocate(value.data(), static_cast<UINT>(value.size())),
        StringDeleter{functions_.free});
  };
  const auto displayed = string(text);
  const auto activity = string(kActivityId);
  if (displayed == nullptr || activity == nullptr) return false;
  return SUCCEEDED(functions_.raise(owned.get(), kNotificationKindActionCompleted,
                                    kNotificationProcessingMostRecent, displayed.get(),
                                    activity.get()));
}

}  // namespace forms::win32
