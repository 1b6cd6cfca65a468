// summa.exe itself, as built: its manifest and icon resources, and a run in
// its own process: start, a press from outside, the file, close, exit code.
#include <windows.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "window_fixture.h"

namespace summa::test {
namespace {

// SUMMA_EXE: the Windows path of summa.exe, set by the build.
std::wstring ProgramPath() {
  const wchar_t* path = _wgetenv(L"SUMMA_EXE");
  return path == nullptr ? std::wstring() : std::wstring(path);
}

class Program : public ::testing::Test {
 protected:
  // A skip raised in SetUp keeps the test body from running, so both tests below may take path_ as
  // non-empty.
  void SetUp() override {
    path_ = ProgramPath();
    if (path_.empty()) GTEST_SKIP() << "SUMMA_EXE not set";
  }
  std::wstring path_;
};

// Copies the resource's raw bytes, zeros included, into a string of its own, since the locked data
// is part of the module and goes with FreeLibrary. A resource that is not found gives an empty
// string, which then fails the caller's check on content or size.
std::string Resource(HMODULE module, const wchar_t* name, const wchar_t* type) {
  HRSRC found = FindResourceW(module, name, type);
  if (found == nullptr) return {};
  const auto* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
  return std::string(data, SizeofResource(module, found));
}

TEST_F(Program, CarriesTheManifestAndTheIcon) {
  // Mapped as data, the program's code does not run and its imports are not loaded; the handle
  // serves for reading resources only.
  const HMODULE module = LoadLibraryExW(path_.c_str(), nullptr,
                                        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr);

  const std::string manifest = Resource(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
  for (const char* part : {
           R"(version="1.0.0.0" processorArchitecture="*")",
           R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")",
           R"(processorArchitecture="*" publicKeyToken="6595b64144ccf1df" language="*")",
       }) {
    EXPECT_NE(manifest.find(part), std::string::npos) << part << "\nin\n" << manifest;
  }
  // Aware of each screen's density, where the system reads it: the newer
  // setting with its fallback, and the older one, each in its namespace.
  std::smatch found;
  // [\s\S] matches line breaks too, which a dot would not, and the lazy *? stops at the first
  // closing tag. The match refers into manifest, so that string has to stay alive until found[1]
  // is copied.
  ASSERT_TRUE(
      std::regex_search(manifest, found,
                        std::regex(R"(<application xmlns="urn:schemas-microsoft-com:asm\.v3">)"
                                   R"(\s*<windowsSettings>([\s\S]*?)</windowsSettings>)"
                                   R"(\s*</application>)")))
      << manifest;
  const std::string settings = found[1];
  for (const char* setting : {
           R"(<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">)"
           R"(PerMonitorV2, PerMonitor</dpiAwareness>)",
           R"(<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">)"
           R"(true/pm</dpiAware>)",
       }) {
    EXPECT_NE(settings.find(setting), std::string::npos) << setting << "\nin\n" << settings;
  }

  // The icon group: one image, 32x32, 16 colours.
  const std::string group = Resource(module, L"MAINICON", RT_GROUP_ICON);
  // A group is a 6-byte header and 14 bytes for each image, so one image takes 20 bytes. Asserting
  // the size first keeps the indexes below in range: byte 4 is the low byte of the image count,
  // and the first entry starts at byte 6.
  ASSERT_GE(group.size(), 6u + 14u);
  EXPECT_EQ(group[4], 1) << "images";
  EXPECT_EQ(static_cast<unsigned char>(group[6]), 32u) << "width";
  EXPECT_EQ(static_cast<unsigned char>(group[7]), 32u) << "height";
  EXPECT_EQ(static_cast<unsigned char>(group[8]), 16u) << "colours";
  FreeLibrary(module);
}

struct FoundForm {
  DWORD process;
  HWND form;
};

// Returning TRUE goes on to the next top-level window, FALSE stops at the match. EnumWindows
// itself then returns FALSE as well, so the caller looks at found.form and not at that result.
// Testing the process too passes over a TForm1 that belongs to another program.
BOOL CALLBACK FindForm(HWND window, LPARAM data) {
  auto& found = *reinterpret_cast<FoundForm*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t class_name[16] = {};
  GetClassNameW(window, class_name, 16);
  if (process != found.process || std::wstring_view(class_name) != L"TForm1") return TRUE;
  found.form = window;
  return FALSE;
}

TEST_F(Program, RunsPressesAndClosesWithExitCodeZero) {
  TempDir dir;
  WriteFileBytes(dir / "zifra.txt", "12 30");
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  // CreateProcessW may write into the command line, so it gets a modifiable string; the quotes
  // keep a path with spaces together as one argument.
  std::wstring command = L"\"" + path_ + L"\"";
  ASSERT_TRUE(CreateProcessW(path_.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             dir.path().wstring().c_str(), &startup, &process));
  WaitForInputIdle(process.hProcess, 10000);

  FoundForm found = {process.dwProcessId, nullptr};
  // Input idle does not promise that the form exists yet, so the search repeats: 200 attempts with
  // 50 ms between them, about 10 seconds in all.
  for (int attempt = 0; attempt < 200 && found.form == nullptr; ++attempt) {
    EnumWindows(&FindForm, reinterpret_cast<LPARAM>(&found));
    if (found.form == nullptr) Sleep(50);
  }
  ASSERT_NE(found.form, nullptr);
  EXPECT_TRUE(IsWindowVisible(found.form));
  EXPECT_EQ(WindowText(found.form), "Form1");
  EXPECT_EQ(WindowText(GetWindow(found.form, GW_OWNER)), "summa");

  HWND button = FindWindowExW(found.form, nullptr, L"Button", nullptr);
  ASSERT_NE(button, nullptr);
  // Sent, not posted: the call returns only after the other process has handled the click, so the
  // output can be read at once without waiting.
  SendMessageW(button, BM_CLICK, 0, 0);
  EXPECT_EQ(ReadFileBytes(dir / "otvet.txt"), kOtvet12And30);

  PostMessageW(found.form, WM_CLOSE, 0, 0);
  ASSERT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
  // Starts at 1 so that a failed query cannot pass for exit code zero.
  DWORD exit_code = 1;
  GetExitCodeProcess(process.hProcess, &exit_code);
  EXPECT_EQ(exit_code, 0u);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

}  // namespace
}  // namespace summa::test
