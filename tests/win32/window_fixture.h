// Fixtures for the native window tests: the program's form made and shown
// in a fresh working directory, messages pumped from inside the test, the
// failure box read and closed from a thread-local hook, and the form's
// pixels as they stand on its surface.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Unit1.h"
#include "bounds_printer.h"
#include "test_files.h"

namespace summa::test {

namespace fs = std::filesystem;

// UTF-8 text of a window (its caption, a control's text).
std::string WindowText(HWND window);

// Handles every message waiting for this thread; true when one was WM_QUIT.
bool PumpMessages();

// Whether visual styles should be in effect for this run of the tests:
// SUMMA_EXPECT_VISUAL_STYLES=0 says they are off (theme off, or a test
// program without the manifest); anything else says on.
bool ExpectVisualStyles();

// What a failure box showed while it was open.
struct BoxSeen {
  std::string caption;
  std::string text;
  bool error_icon = false;
  std::vector<std::pair<int, std::string>> buttons;  // id and text
  HWND owner = nullptr;
  bool form_enabled = true;  // the form, while the box was open
  bool box_enabled = false;  // the box itself, after while_open ran
};

// Closes every message box this thread opens while the object lives, with
// OK, and records what each showed. while_open, if given, runs first, with
// the box open and active.
class BoxCloser {
 public:
  explicit BoxCloser(HWND form, std::function<void(HWND box)> while_open = nullptr);
  ~BoxCloser();
  BoxCloser(const BoxCloser&) = delete;
  BoxCloser& operator=(const BoxCloser&) = delete;
  const std::vector<BoxSeen>& Seen() const { return seen_; }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wparam, LPARAM lparam);
  void Record(HWND box);

  static thread_local BoxCloser* current_;
  HWND form_;
  std::function<void(HWND box)> while_open_;
  HHOOK hook_;
  std::vector<BoxSeen> seen_;
};

// The form's client area as pixels (0x00RRGGBB), top row first.
struct Capture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};
Capture CaptureClient(HWND window);

inline std::uint32_t Rgb(int red, int green, int blue) {
  return static_cast<std::uint32_t>(red << 16 | green << 8 | blue);
}

// Records the outer bounds this thread asks the system for, for the form's
// window (class TForm1), at its creation and at every move or resize, while
// the object lives: what the program asked for, before the system shrinks a
// window larger than the screen.
class FormBoundsRequests {
 public:
  FormBoundsRequests();
  ~FormBoundsRequests();
  FormBoundsRequests(const FormBoundsRequests&) = delete;
  FormBoundsRequests& operator=(const FormBoundsRequests&) = delete;
  const forms::Rect& Last() const { return last_; }

 private:
  static LRESULT CALLBACK OnCreate(int code, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK OnMessage(int code, WPARAM wparam, LPARAM lparam);

  static thread_local FormBoundsRequests* current_;
  HHOOK create_hook_;
  HHOOK message_hook_;
  forms::Rect last_ = {};
};

// The window's outer bounds, in screen coordinates.
forms::Rect WindowBounds(HWND window);

// Makes dir the working directory while the object lives.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const fs::path& dir) : previous_(fs::current_path()) {
    fs::current_path(dir);
  }
  ~WorkingDirectory() { fs::current_path(previous_); }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  fs::path previous_;
};

// The program's form, made and shown as at start-up, in a fresh working
// directory; the application and its windows go after each test.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  HWND Form() const;
  // The form's outer bounds as the program asked the system for them. The
  // system shrinks a window larger than the screen, so a dense screen too
  // small for the window shows less than this.
  const forms::Rect& RequestedFormBounds() const { return requested_->Last(); }
  const FormBoundsRequests& Requests() const { return *requested_; }
  HWND Native(const forms::TControl* control) const;
  HWND Button() const { return Native(Form1->Button1); }
  HWND ApplicationWindow() const { return GetWindow(Form(), GW_OWNER); }
  // Label1, Label2 and Label4 as the window shows them.
  std::vector<std::string> ResultLabels() const;
  // A click of Button1, as the mouse gives it.
  void Press();
  void WriteInput(std::string_view bytes) { WriteFileBytes(dir_ / "zifra.txt", bytes); }
  std::optional<std::string> Output() const { return ReadFileBytes(dir_ / "otvet.txt"); }

  TempDir dir_;

 private:
  std::unique_ptr<WorkingDirectory> working_directory_;
  std::unique_ptr<FormBoundsRequests> requested_;
  std::unique_ptr<forms::TApplication> application_;
};

// What the press with "12 30" shows and writes.
inline const std::vector<std::string> kCaptions = {"Label1", "Label2", "Label4"};
inline const std::vector<std::string> kLabels12And30 = {"12", "30", "Сумма=42"};
inline constexpr std::string_view kOtvet12And30 = "\xE0=12  \xE2=30\r\n  \xF1\xF3\xEC\xEC\xE0=42";

}  // namespace summa::test
