// The native window fixtures: the shown form, message pumping, the box
// hook, and captures of the form's surface.
#include "window_fixture.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "backend_win32.h"

namespace summa::test {

// A hook procedure receives no pointer to an object, so the static Hook finds its BoxCloser here.
// The hook is set for one thread and called on it, hence thread_local. There is room for one
// object per thread at a time: a second would take the place of the first, and its destructor
// leaves null.
thread_local BoxCloser* BoxCloser::current_ = nullptr;

std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  // One more than the length, for the terminator GetWindowTextW writes; the string is then cut to
  // what was really copied, as the reported length may be larger than the text.
  std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window, wide.data(), length + 1);
  wide.resize(static_cast<std::size_t>(copied));
  if (wide.empty()) return {};
  // The first call only measures, the second converts. "Сумма=42" is 8 wide characters but 13
  // bytes in UTF-8. Empty text has returned already, because a zero length makes the conversion
  // fail.
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), copied, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), copied, utf8.data(), size, nullptr, nullptr);
  return utf8;
}

bool PumpMessages() {
  bool quit = false;
  MSG message;
  // Never blocks: the loop ends when nothing is waiting. WM_QUIT is taken out of the queue and
  // remembered, not dispatched, so the return value is the caller's only sign of it.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
    if (message.message == WM_QUIT) {
      quit = true;
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return quit;
}

bool ExpectVisualStyles() {
  const char* expect = std::getenv("SUMMA_EXPECT_VISUAL_STYLES");
  return expect == nullptr || std::string_view(expect) != "0";
}

// --- The box ---

BoxCloser::BoxCloser(HWND form, std::function<void(HWND box)> while_open)
    : form_(form),
      while_open_(std::move(while_open)),
      hook_(SetWindowsHookExW(WH_CBT, &Hook, nullptr, GetCurrentThreadId())) {
  current_ = this;
}

BoxCloser::~BoxCloser() {
  UnhookWindowsHookEx(hook_);
  current_ = nullptr;
}

// The message box runs its own loop inside the call that opened it, so the test gets control only
// through this hook. Activation comes when the box already has its controls, so their text can be
// read.
LRESULT CALLBACK BoxCloser::Hook(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_ACTIVATE && current_ != nullptr) {
    HWND window = reinterpret_cast<HWND>(wparam);
    wchar_t class_name[16] = {};
    GetClassNameW(window, class_name, 16);
    // The system's class for dialogs, message boxes among them; a different dialog activated on
    // this thread would be closed too.
    if (std::wstring_view(class_name) == L"#32770") {
      // The order matters: while_open_ may change the box, and Record notes the state it leaves.
      // OK is posted, so it waits for the box's own loop instead of closing the box in the middle
      // of its activation.
      if (current_->while_open_) current_->while_open_(window);
      current_->Record(window);
      PostMessageW(window, WM_COMMAND, IDOK, 0);
    }
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

void BoxCloser::Record(HWND box) {
  BoxSeen seen;
  seen.caption = WindowText(box);
  // 0xFFFF is the id a message box gives its text control.
  seen.text = WindowText(GetDlgItem(box, 0xFFFF));
  seen.owner = GetWindow(box, GW_OWNER);
  seen.form_enabled = IsWindowEnabled(form_) != FALSE;
  seen.box_enabled = IsWindowEnabled(box) != FALSE;
  // A system icon is shared, so equal handles mean the same icon, and it must not be destroyed.
  HICON error_icon = LoadIconW(nullptr, IDI_ERROR);
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t class_name[16] = {};
    GetClassNameW(child, class_name, 16);
    const auto style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
    if (lstrcmpiW(class_name, L"Static") == 0 && (style & SS_TYPEMASK) == SS_ICON) {
      // The style's own bit is tested because IsWindowVisible would also depend on the box being
      // shown already.
      seen.error_icon =
          reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)) == error_icon;
    } else if (lstrcmpiW(class_name, L"Button") == 0 && (style & WS_VISIBLE) != 0) {
      seen.buttons.emplace_back(GetDlgCtrlID(child), WindowText(child));
    }
  }
  seen_.push_back(seen);
}

// --- Pixels ---

Capture CaptureClient(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  Capture capture;
  capture.width = client.right;
  capture.height = client.bottom;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = capture.width;
  info.bmiHeader.biHeight = -capture.height;  // top row first
  info.bmiHeader.biPlanes = 1;
  // At 32 bits a pixel the rows have no padding, so the whole image can be copied as width *
  // height values in one run.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC window_dc = GetDC(window);
  HDC memory = CreateCompatibleDC(window_dc);
  HBITMAP bitmap = CreateDIBSection(window_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, capture.width, capture.height, window_dc, 0, 0, SRCCOPY);
  // GDI may batch its drawing; without the flush the bits read directly below could still lack the
  // copied pixels.
  GdiFlush();
  const auto* first = static_cast<const std::uint32_t*>(bits);
  capture.pixels.assign(first, first + capture.width * capture.height);
  // The top byte carries no colour in this format; clearing it lets a pixel compare equal to a
  // value from Rgb.
  for (auto& pixel : capture.pixels) pixel &= 0x00FFFFFF;
  // A bitmap cannot be deleted while it is selected into a device context, and its bits go with
  // it, so the pixels are copied out before this.
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, window_dc);
  return capture;
}

// --- The form ---

thread_local FormBoundsRequests* FormBoundsRequests::current_ = nullptr;

namespace {

bool IsForm(HWND window) {
  wchar_t class_name[16] = {};
  GetClassNameW(window, class_name, 16);
  return std::wstring_view(class_name) == L"TForm1";
}

}  // namespace

// Has to exist before the form is created: the creation hook supplies the first bounds, and until
// one of the hooks sees the form, Last() is all zeros.
FormBoundsRequests::FormBoundsRequests()
    : create_hook_(SetWindowsHookExW(WH_CBT, &OnCreate, nullptr, GetCurrentThreadId())),
      message_hook_(SetWindowsHookExW(WH_CALLWNDPROC, &OnMessage, nullptr, GetCurrentThreadId())) {
  current_ = this;
}

FormBoundsRequests::~FormBoundsRequests() {
  UnhookWindowsHookEx(message_hook_);
  UnhookWindowsHookEx(create_hook_);
  current_ = nullptr;
}

LRESULT CALLBACK FormBoundsRequests::OnCreate(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_CREATEWND && current_ != nullptr && IsForm(reinterpret_cast<HWND>(wparam))) {
    const CREATESTRUCTW& create = *reinterpret_cast<CBT_CREATEWNDW*>(lparam)->lpcs;
    current_->last_ = {create.x, create.y, create.cx, create.cy};
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

// The request as SetWindowPos passes it on, before the system's own
// handling of the message keeps the window within the screen.
LRESULT CALLBACK FormBoundsRequests::OnMessage(int code, WPARAM wparam, LPARAM lparam) {
  const auto& call = *reinterpret_cast<const CWPSTRUCT*>(lparam);
  if (code == HC_ACTION && current_ != nullptr && call.message == WM_WINDOWPOSCHANGING &&
      IsForm(call.hwnd)) {
    const auto& position = *reinterpret_cast<const WINDOWPOS*>(call.lParam);
    forms::Rect& last = current_->last_;
    // A request may leave out the position or the size, and its fields then mean nothing, so the
    // last known half is kept. With last at 40,20 870x640, a resize to 600x450 with SWP_NOMOVE
    // gives 40,20 600x450.
    if ((position.flags & SWP_NOMOVE) == 0)
      last = {position.x, position.y, last.width, last.height};
    if ((position.flags & SWP_NOSIZE) == 0) last = {last.left, last.top, position.cx, position.cy};
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

forms::Rect WindowBounds(HWND window) {
  RECT outer;
  GetWindowRect(window, &outer);
  return {outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top};
}

// The working directory changes first, so the form starts and runs with dir_ as its current
// directory. The recorder comes before CreateForm to catch the bounds the window is created with.
void WindowTest::SetUp() {
  working_directory_ = std::make_unique<WorkingDirectory>(dir_.path());
  application_ = std::make_unique<forms::TApplication>();
  forms::Application->Initialize();
  requested_ = std::make_unique<FormBoundsRequests>();
  forms::Application->CreateForm(Form1);
  Form1->Show();
  PumpMessages();
}

// The application goes first, while the recorder still stands. Pumping then removes messages left
// over, a WM_QUIT included, which the next test on this thread would otherwise receive. The old
// directory returns before dir_ is destroyed, since Windows does not remove a directory that is
// still current.
void WindowTest::TearDown() {
  application_.reset();
  requested_.reset();
  PumpMessages();
  working_directory_.reset();
}

HWND WindowTest::Form() const { return forms::win32::WindowOf(Form1->Peer()); }

HWND WindowTest::Native(const forms::TControl* control) const {
  return forms::win32::WindowOf(control->Peer());
}

// Read from the native windows, not from the controls' captions, and in the order of
// kLabels12And30.
std::vector<std::string> WindowTest::ResultLabels() const {
  return {WindowText(Native(Form1->Label1)), WindowText(Native(Form1->Label2)),
          WindowText(Native(Form1->Label4))};
}

void WindowTest::Press() {
  // The click's handler has finished when this returns; the pump then handles what it left in the
  // queue, such as repainting.
  SendMessageW(Button(), BM_CLICK, 0, 0);
  PumpMessages();
}

}  // namespace summa::test
