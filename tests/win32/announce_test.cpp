// What screen readers are told after a press: one announcement per press
// from the form's window, the new captions in design order, the focus left
// on the button; none for a read that failed, whose box shows as before.
// And the notification itself: what the notifier hands the system, and
// that the system takes it where it has such notifications.
#include <windows.h>
// After windows.h.
#include <uiautomationcore.h>

#include <cwchar>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "backend_win32.h"
#include "uia_notification_win32.h"
#include "window_fixture.h"

namespace summa::test {
namespace {

struct Announcement {
  HWND form;
  std::string text;
  friend bool operator==(const Announcement&, const Announcement&) = default;
};

void PrintTo(const Announcement& announcement, std::ostream* out) {
  *out << "\"" << announcement.text << "\" from " << announcement.form;
}

// The program's form on a backend whose announcements are recorded.
class Announce : public ::testing::Test {
 protected:
  void SetUp() override {
    auto record = [this](HWND form, std::string_view utf8) {
      heard_.push_back({form, std::string(utf8)});
    };
    application_ = std::make_unique<forms::TApplication>(forms::win32::CreateBackend(0, record));
    application_->CreateForm(form_);
    form_->Show();
    PumpMessages();
  }
  void TearDown() override {
    application_.reset();
    PumpMessages();
  }

  HWND Form() const { return forms::win32::WindowOf(form_->Peer()); }
  HWND Button() const { return forms::win32::WindowOf(form_->Button1->Peer()); }
  void Press() {
    SendMessageW(Button(), BM_CLICK, 0, 0);
    PumpMessages();
  }
  void WriteInput(std::string_view bytes) { WriteFileBytes(dir_.path() / "zifra.txt", bytes); }

  TempDir dir_;
  WorkingDirectory working_directory_{dir_.path()};
  std::vector<Announcement> heard_;

 private:
  std::unique_ptr<forms::TApplication> application_;
  TForm1* form_ = nullptr;
};

TEST_F(Announce, EachPressIsAnnouncedOnceFromTheFormWithTheFocusKept) {
  ASSERT_TRUE(heard_.empty()) << "nothing before a press";
  const std::pair<std::string_view, std::string> presses[] = {
      {"12 30", "12, 30, Сумма=42"},
      {"7 8", "7, 8, Сумма=15"},
      {"7 8", "7, 8, Сумма=15"},  // the same result again is news again
  };
  std::vector<Announcement> expected;
  for (const auto& [input, text] : presses) {
    SCOPED_TRACE(text);
    WriteInput(input);
    Press();
    expected.push_back({Form(), text});
    EXPECT_EQ(heard_, expected);
    EXPECT_EQ(GetFocus(), Button());
  }
}

TEST_F(Announce, AFailedReadIsNotAnnouncedAndItsBoxShows) {
  const std::pair<const char*, std::optional<std::string_view>> rows[] = {
      {"File not found.", std::nullopt},
      {"Invalid numeric input.", "12abc 30"},
  };
  for (const auto& [box_text, input] : rows) {
    SCOPED_TRACE(box_text);
    if (input) WriteInput(*input);
    std::vector<BoxSeen> seen;
    {
      const BoxCloser closer(Form());
      Press();
      seen = closer.Seen();
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.front().text, box_text);
    EXPECT_TRUE(heard_.empty());
    EXPECT_EQ(GetFocus(), Button());
  }
}

// A provider whose references are counted: each the host call hands out
// must be given back.
class CountedProvider final : public IRawElementProviderSimple {
 public:
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID /*id*/, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* /*options*/) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID /*id*/, IUnknown** /*provider*/) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID /*id*/, VARIANT* /*value*/) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE
  get_HostRawElementProvider(IRawElementProviderSimple** /*provider*/) override {
    return E_NOTIMPL;
  }

  int references = 0;
};

struct Raised {
  HWND window;  // whose provider it was raised on
  int kind;
  int processing;
  std::wstring text;
  std::wstring activity_id;
  friend bool operator==(const Raised&, const Raised&) = default;
};

void PrintTo(const Raised& raised, std::ostream* out) {
  *out << "kind " << raised.kind << ", processing " << raised.processing << ", text "
       << testing::PrintToString(raised.text) << ", activity "
       << testing::PrintToString(raised.activity_id) << " on " << raised.window;
}

// The system's side of a notification, recorded; each call fails where the
// case says. Plain functions, as the system's are, so the record is shared.
struct NotificationSystem {
  HRESULT host_result = S_OK;
  HRESULT raise_result = S_OK;
  bool strings_fail = false;
  CountedProvider provider;
  HWND provider_window = nullptr;
  int strings = 0;  // allocated and not yet freed
  std::vector<Raised> raised;

  static NotificationSystem* current;

  static HRESULT WINAPI HostProvider(HWND window, IRawElementProviderSimple** provider) {
    *provider = nullptr;
    if (FAILED(current->host_result)) return current->host_result;
    current->provider_window = window;
    current->provider.AddRef();
    *provider = &current->provider;
    return S_OK;
  }
  // The system's signatures, BSTR for strings it only reads.
  // NOLINTBEGIN(readability-non-const-parameter)
  static HRESULT WINAPI Raise(IRawElementProviderSimple* provider, int kind, int processing,
                              BSTR text, BSTR activity_id) {
    HWND window = provider == &current->provider ? current->provider_window : nullptr;
    current->raised.push_back({window, kind, processing, text, activity_id});
    return current->raise_result;
  }
  static BSTR WINAPI Allocate(const OLECHAR* text, UINT length) {
    if (current->strings_fail) return nullptr;
    ++current->strings;
    auto* string = new OLECHAR[length + 1];
    std::wmemcpy(string, text, length);
    string[length] = L'\0';
    return string;
  }
  static void WINAPI Free(BSTR string) {
    if (string == nullptr) return;
    --current->strings;
    delete[] string;
  }
  // NOLINTEND(readability-non-const-parameter)
};

NotificationSystem* NotificationSystem::current = nullptr;

// What the notifier hands the system: the text shown, as a completed action
// of which only the latest counts, under summa's activity id, on the form's
// own provider; nothing when the system has no provider or no string for
// it. Whatever happens, the provider and the strings are given back.
TEST_F(Announce, TheNotificationCarriesTheTextAsACompletedActionOfSumma) {
  const struct {
    const char* name;
    HRESULT host_result, raise_result;
    bool strings_fail;
    bool taken;
    bool raised;
  } rows[] = {
      {"the system takes it", S_OK, S_OK, false, true, true},
      {"the system refuses it", S_OK, E_FAIL, false, false, true},
      {"no provider for the window", E_FAIL, S_OK, false, false, false},
      {"no memory for the strings", S_OK, S_OK, true, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    NotificationSystem system;
    system.host_result = row.host_result;
    system.raise_result = row.raise_result;
    system.strings_fail = row.strings_fail;
    NotificationSystem::current = &system;
    forms::win32::UiaNotifier notifier({&NotificationSystem::HostProvider,
                                        &NotificationSystem::Raise, &NotificationSystem::Allocate,
                                        &NotificationSystem::Free});
    EXPECT_EQ(notifier.Raise(Form(), L"12, 30, Сумма=42"), row.taken);
    std::vector<Raised> expected;
    if (row.raised) expected.push_back({Form(), 2, 3, L"12, 30, Сумма=42", L"summa.result"});
    EXPECT_EQ(system.raised, expected);
    EXPECT_EQ(system.provider.references, 0) << "provider references kept";
    EXPECT_EQ(system.strings, 0) << "strings not freed";
    NotificationSystem::current = nullptr;
  }
}

// The program's own route: the system takes the notification exactly where
// uiautomationcore has it (Wine 10 does, Wine 8 does not).
TEST_F(Announce, TheSystemTakesTheNotificationWhereItHasIt) {
  HMODULE automation = LoadLibraryW(L"uiautomationcore.dll");
  const bool has_it =
      automation != nullptr && GetProcAddress(automation, "UiaRaiseNotificationEvent") != nullptr;
  if (automation != nullptr) FreeLibrary(automation);
  forms::win32::UiaNotifier notifier;
  EXPECT_EQ(notifier.Available(), has_it);
  EXPECT_EQ(notifier.Raise(Form(), L"12, 30, Сумма=42"), has_it);
  EXPECT_EQ(GetFocus(), Button());
}

}  // namespace
}  // namespace summa::test
