// What screen readers are told after a press: one announcement per press
// from the form's window, the new captions in design order, the focus left
// on the button; none for a read that failed, whose box shows as before.
// And the system's notification itself, where the system has it.
#include <windows.h>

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
