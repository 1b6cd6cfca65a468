// The native Win32 toolkit behind the class-library stand-in: the hidden
// application window that carries the title to the taskbar, the form's
// top-level window, labels as STATIC and the button as BUTTON controls, their
// fonts and colours, the failure box and the message loop.
//
// Texts arrive as UTF-8 and go to the Unicode window functions, so the
// Russian captions show right whatever the system's ANSI code page is.
#include "backend_win32.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "application_title.h"
#include "resource.h"
#include "uia_notification_win32.h"

namespace forms {

namespace win32 {

namespace {

constexpr wchar_t kApplicationClass[] = L"SummaApplication";
// Posted by the form to itself once a theme change has reached every window.
constexpr UINT kRecheckVisualStyles = WM_APP + 1;

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

// A user32 function that older systems lack, looked up at run time: null
// where it is missing, so that the program still starts there.
template <typename Function>
Function OptionalUser32Function(const char* name) {
  return reinterpret_cast<Function>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// Win32 passes pointers and handles as integers (message parameters, window
// data, callback data, child ids); this turns one back. Such a cast cannot be
// avoided here, so the check that flags it is off for this line alone.
template <typename Pointer, typename Integer>
Pointer PointerFrom(Integer value) {
  return reinterpret_cast<Pointer>(value);  // NOLINT(performance-no-int-to-ptr)
}

// --- Handles ---

struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;
using UniqueBrush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiObjectDeleter>;

// A child goes with its parent; whichever of the two is freed first takes it.
struct WindowDeleter {
  void operator()(HWND window) const {
    if (IsWindow(window) != FALSE) DestroyWindow(window);
  }
};
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDeleter>;

class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() { ReleaseDC(window_, dc_); }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  operator HDC() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// --- Texts ---

// The wide texts the window functions take. Not std::wstring: from GCC 16 on,
// the C++ library holds std::wstring's code ready-made for C++20 as well, and
// a static link takes all of it (about 33 KB, since the linker keeps every
// function an object's unwind table names) for the few members used here. A
// string with an allocator type of its own is made in this file, only as
// much of it as is used; it converts to std::wstring_view as std::wstring does.
template <typename T>
struct LocalAllocator : std::allocator<T> {
  LocalAllocator() = default;
  template <typename U>
  LocalAllocator(const LocalAllocator<U>& /*other*/) noexcept {}
};
using WideString = std::basic_string<wchar_t, std::char_traits<wchar_t>, LocalAllocator<wchar_t>>;

WideString Widen(std::string_view text, UINT code_page = CP_UTF8) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(code_page, 0, text.data(), size, nullptr, 0);
  WideString wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(code_page, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

// The executable's path in the ANSI code page, however long it is.
std::string ModulePath() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

// --- Design values ---

COLORREF ColorRef(const Rgb& color) { return RGB(color.red, color.green, color.blue); }

Rgb SystemColor(int index) {
  const COLORREF color = GetSysColor(index);
  return {GetRValue(color), GetGValue(color), GetBValue(color)};
}

// A contrast theme is on: the system asks every program for its colours
// alone.
bool SystemHighContrast() {
  HIGHCONTRASTW setting = {};
  setting.cbSize = sizeof setting;
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof setting, &setting, 0) != FALSE &&
         (setting.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

// The design's font; a negative height is the character height in pixels.
// The system substitutes a family it does not have, by the pitch and kind
// of face the design gives: a face with serifs for one with serifs.
UniqueFont CreateDesignFont(const FontDesign& font) {
  const WideString family = Widen(font.family);
  const DWORD pitch_and_family = static_cast<DWORD>(font.pitch) | static_cast<DWORD>(font.kind);
  return UniqueFont(
      CreateFontW(font.height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, font.italic ? TRUE : FALSE,
                  FALSE, FALSE, static_cast<DWORD>(font.charset), OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitch_and_family, family.c_str()));
}

// The screen's logical pixels per inch: the system's one density for every
// window where it has no density per screen.
int SystemPixelsPerInch() {
  const WindowDc screen(nullptr);
  return GetDeviceCaps(screen, LOGPIXELSY);
}

// The pixels per inch of the screen the window is on; the screen's where
// the system knows no density per window (before GetDpiForWindow).
int WindowPixelsPerInch(HWND window) {
  using GetDpiForWindow = UINT(WINAPI*)(HWND);
  const auto for_window = OptionalUser32Function<GetDpiForWindow>("GetDpiForWindow");
  if (for_window != nullptr) {
    if (const UINT pixels_per_inch = for_window(window); pixels_per_inch != 0)
      return static_cast<int>(pixels_per_inch);
  }
  return SystemPixelsPerInch();
}

// The outer size of a window with this style and an empty client area, as
// the system draws its frame at pixels_per_inch. Systems without frames per
// density (before AdjustWindowRectExForDpi) have only the screen's own; for
// another density it is scaled in proportion.
Size FrameSize(DWORD style, int pixels_per_inch, int screen_pixels_per_inch) {
  using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  const auto adjust_for_dpi = OptionalUser32Function<AdjustForDpi>("AdjustWindowRectExForDpi");
  RECT frame = {0, 0, 0, 0};
  if (adjust_for_dpi != nullptr) {
    adjust_for_dpi(&frame, style, FALSE, 0, static_cast<UINT>(pixels_per_inch));
    return {frame.right - frame.left, frame.bottom - frame.top};
  }
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  return {Scale(frame.right - frame.left, pixels_per_inch, screen_pixels_per_inch),
          Scale(frame.bottom - frame.top, pixels_per_inch, screen_pixels_per_inch)};
}

RECT ToRect(const Rect& bounds) {
  return {bounds.left, bounds.top, bounds.left + bounds.width, bounds.top + bounds.height};
}

Rect FromRect(const RECT& rect) {
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// Whether visual styles are in effect for this program's controls: themes
// are on and the manifest selected Common Controls 6. A button knows: it
// opens its theme when it is created and again when the theme changes.
bool VisualStylesInEffect(HWND button) { return GetWindowTheme(button) != nullptr; }

// The application icon, in the system's large and small sizes. Shared
// images: the system owns them and hands out the same ones on each load.
struct Icons {
  HICON large;
  HICON small;
};

Icons LoadApplicationIcons() {
  return {LoadIconW(Instance(), L"MAINICON"),
          static_cast<HICON>(LoadImageW(Instance(), L"MAINICON", IMAGE_ICON,
                                        GetSystemMetrics(SM_CXSMICON),
                                        GetSystemMetrics(SM_CYSMICON), LR_SHARED))};
}

void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, const Icons& icons) {
  WNDCLASSEXW window_class = {};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = Instance();
  window_class.hIcon = icons.large;
  window_class.hIconSm = icons.small;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.lpszClassName = name;
  if (RegisterClassExW(&window_class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    throw std::runtime_error("cannot register a window class");
}

// --- Windows whose messages go to an object ---

// A top-level window of ours. Its object is found from the handle through
// GWLP_USERDATA; once the object starts to go, messages get default handling.
class NativeWindow {
 public:
  NativeWindow() = default;
  virtual ~NativeWindow() {
    if (handle_ == nullptr) return;
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    DestroyWindow(handle_);
  }
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;

  HWND Handle() const { return handle_; }

 protected:
  void Create(const wchar_t* class_name, std::wstring_view caption, DWORD style, const Rect& bounds,
              HWND owner) {
    const WideString text(caption);
    CreateWindowExW(0, class_name, text.c_str(), style, bounds.left, bounds.top, bounds.width,
                    bounds.height, owner, nullptr, Instance(), this);
    if (handle_ == nullptr) throw std::runtime_error("cannot create a window");
  }

  LRESULT Default(UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcW(handle_, message, wparam, lparam);
  }

  virtual LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) = 0;

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
      auto* self = static_cast<NativeWindow*>(PointerFrom<CREATESTRUCTW*>(lparam)->lpCreateParams);
      self->handle_ = window;
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = PointerFrom<NativeWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(window, message, wparam, lparam);
    if (message == WM_NCDESTROY) {
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      self->handle_ = nullptr;
      return DefWindowProcW(window, message, wparam, lparam);
    }
    try {
      return self->HandleMessage(message, wparam, lparam);
    } catch (...) {
      // Event handlers' failures are caught and shown before they get here.
      // Anything else cannot unwind through the system's frames.
      std::terminate();
    }
  }

 private:
  HWND handle_ = nullptr;
};

// The application's own window: never seen itself (no size), it owns the
// forms and the failure box and gives the taskbar button the title and icon.
class ApplicationWindow final : public NativeWindow {
 public:
  explicit ApplicationWindow(std::wstring_view title) : icons_(LoadApplicationIcons()) {
    RegisterWindowClass(kApplicationClass, &Procedure, icons_);
    const Rect centre = {GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0,
                         0};
    Create(kApplicationClass, title,
           WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, centre, nullptr);
  }

  void Show() {
    if (IsWindowVisible(Handle()) == FALSE) ShowWindow(Handle(), SW_SHOWNA);
  }
  void SetMainForm(HWND form) {
    if (main_form_ == nullptr) main_form_ = form;
  }
  // The forms' windows show the same icon.
  const Icons& ApplicationIcons() const { return icons_; }

 private:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override {
    switch (message) {
      case WM_SETFOCUS:
        return OnSetFocus();
      case WM_SIZE:
        return OnSize(wparam);
      case WM_CLOSE:
        return OnClose();
      default:
        return Default(message, wparam, lparam);
    }
  }

  // Minimised, the application hides its form, so that only the taskbar
  // button is left; restored, it shows the form again.
  LRESULT OnSize(WPARAM kind) {
    if (main_form_ == nullptr) return 0;
    if (kind == SIZE_MINIMIZED && IsWindowVisible(main_form_) != FALSE) {
      form_hidden_ = true;
      ShowWindow(main_form_, SW_HIDE);
    } else if (kind == SIZE_RESTORED && form_hidden_) {
      form_hidden_ = false;
      ShowWindow(main_form_, SW_SHOW);
    }
    return 0;
  }

  // The taskbar button activated this window: pass on to the form or box
  // that was active last.
  LRESULT OnSetFocus() {
    HWND popup = GetLastActivePopup(Handle());
    if (popup != Handle() && IsWindowVisible(popup) != FALSE && IsWindowEnabled(popup) != FALSE)
      SetActiveWindow(popup);
    return 0;
  }

  // Closing from the taskbar closes the main form, which ends the program.
  LRESULT OnClose() {
    if (main_form_ != nullptr) PostMessageW(main_form_, WM_CLOSE, 0, 0);
    return 0;
  }

  Icons icons_;
  HWND main_form_ = nullptr;
  bool form_hidden_ = false;
};

class Win32Form;

// A label (STATIC, left aligned, word wrapped) or a push button.
class Win32Control final : public ControlPeer {
 public:
  Win32Control(Win32Form& form, const ControlDesign& scaled, std::function<void()> on_click,
               int id);

  void SetText(std::string_view utf8) override;
  void SetBounds(const Rect& bounds) override;
  void SetFont(const FontDesign& scaled) override;
  Size MeasureText(std::string_view utf8, int width) const override;
  int LineWidth(std::string_view utf8, const FontDesign& font) const override;
  void SetFocus() override;

  HWND Handle() const { return window_.get(); }
  static Win32Control* FromHandle(HWND window) {
    return PointerFrom<Win32Control*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  }
  void SetColors(const ControlColors& colors) override;

  // WM_CTLCOLORSTATIC: the text colour, and the label's own background or
  // none, so that the form shows through.
  HBRUSH ColorsFor(HDC dc) const;
  void Clicked() const {
    if (on_click_) on_click_();
  }

 private:
  bool IsTransparentLabel() const;

  Win32Form& form_;
  bool is_label_;
  COLORREF text_color_ = 0;
  COLORREF background_color_ = 0;
  UniqueFont font_;
  UniqueBrush background_;  // none: a label without a fill of its own
  std::function<void()> on_click_;
  Rect bounds_;
  UniqueWindow window_;  // last, so it goes before the font and brush it uses
};

// The form's top-level window, owned by the application window.
//
// It is laid out for the density of the screen it is on. Made for the one
// given, it takes its own screen's where the system knows that one, and
// again whenever the system says its screen's density has changed.
class Win32Form final : public FormPeer, public NativeWindow {
 public:
  Win32Form(ApplicationWindow& application, const FormDesign& design, int pixels_per_inch,
            bool takes_its_screens_density, DensityChanged on_density_changed,
            ColorsChanged on_colors_changed, const Announcer& announcer,
            const HighContrastQuery& high_contrast)
      : application_(application),
        design_(design),
        announcer_(announcer),
        high_contrast_(high_contrast),
        on_colors_changed_(std::move(on_colors_changed)),
        style_(design.sizeable ? WS_OVERLAPPEDWINDOW : WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU),
        pixels_per_inch_(pixels_per_inch),
        on_density_changed_(std::move(on_density_changed)) {
    const WideString class_name = Widen(design.class_name);
    RegisterWindowClass(class_name.c_str(), &Procedure, application.ApplicationIcons());
    Create(class_name.c_str(), Widen(design.caption), style_, DesignedBounds(pixels_per_inch_),
           application.Handle());
    if (takes_its_screens_density) {
      if (const int own = WindowPixelsPerInch(Handle()); own != pixels_per_inch_) {
        pixels_per_inch_ = own;
        Place(DesignedBounds(own));
      }
    }
    designed_size_ = WindowSize();
    application.SetMainForm(Handle());
  }

  // The first button tells whether the labels are transparent. The labels
  // come before it, but none is drawn before the form is shown.
  std::unique_ptr<ControlPeer> CreateControl(const ControlDesign& scaled,
                                             std::function<void()> on_click) override {
    auto control =
        std::make_unique<Win32Control>(*this, scaled, std::move(on_click), next_control_id_++);
    if (scaled.kind == ControlKind::kButton && button_ == nullptr) {
      button_ = control->Handle();
      labels_transparent_ = VisualStylesInEffect(button_);
    }
    return control;
  }

  void Show() override {
    application_.Show();
    ShowWindow(Handle(), SW_SHOWNORMAL);
    UpdateWindow(Handle());
  }

  int PixelsPerInch() const override { return pixels_per_inch_; }
  // The labels' new captions reach screen readers only as name changes of
  // controls without the focus, which they do not speak; a notification
  // from the form is spoken at once. The focus stays where it is.
  void Announce(std::string_view utf8) override { announcer_(Handle(), utf8); }

  bool LabelsTransparent() const { return labels_transparent_; }

  SystemColors Colors() const override {
    return {.window = SystemColor(COLOR_WINDOW),
            .window_text = SystemColor(COLOR_WINDOWTEXT),
            .button_face = SystemColor(COLOR_BTNFACE),
            .button_text = SystemColor(COLOR_BTNTEXT),
            .high_contrast = high_contrast_()};
  }

  // The form and every control on it are drawn afresh. The form has no
  // text of its own to draw in the text colour.
  void SetColors(const ControlColors& colors) override {
    if (colors.background) background_.reset(CreateSolidBrush(ColorRef(*colors.background)));
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }

  void Focus(HWND control) {
    focused_ = control;
    ::SetFocus(control);
  }

  // Has the form paint what lies under a transparent label, and the label
  // again on top: without it a changed text would be drawn over the old one.
  void RedrawUnder(const Rect& bounds) {
    const RECT area = ToRect(bounds);
    RedrawWindow(Handle(), &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }

 private:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override {
    switch (message) {
      case WM_ERASEBKGND:
        return OnEraseBackground(PointerFrom<HDC>(wparam));
      case WM_CTLCOLORSTATIC:
        return OnCtlColorStatic(PointerFrom<HDC>(wparam), PointerFrom<HWND>(lparam));
      case WM_COMMAND:
        return OnCommand(HIWORD(wparam), PointerFrom<HWND>(lparam));
      case WM_ACTIVATE:
        return OnActivate(LOWORD(wparam), message, wparam, lparam);
      case WM_SETFOCUS:
        return OnSetFocus();
      case WM_SYSCOMMAND:
        return OnSysCommand(message, wparam, lparam);
      case WM_THEMECHANGED:
        return OnThemeChanged(message, wparam, lparam);
      case WM_SYSCOLORCHANGE:
        return OnSysColorChange();
      case WM_SETTINGCHANGE:
        ColorsMayHaveChanged();
        return Default(message, wparam, lparam);
      case WM_DPICHANGED:
        return OnDpiChanged(HIWORD(wparam), PointerFrom<const RECT*>(lparam));
      case kRecheckVisualStyles:
        return OnRecheckVisualStyles();
      case WM_CLOSE:
        return OnClose();
      default:
        return Default(message, wparam, lparam);
    }
  }

  LRESULT OnEraseBackground(HDC dc) {
    if (background_ == nullptr) return Default(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    RECT client;
    GetClientRect(Handle(), &client);
    FillRect(dc, &client, background_.get());
    return 1;
  }

  LRESULT OnCtlColorStatic(HDC dc, HWND control) {
    const Win32Control* label = Win32Control::FromHandle(control);
    if (label == nullptr) return Default(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), 0);
    return reinterpret_cast<LRESULT>(label->ColorsFor(dc));
  }

  LRESULT OnCommand(WORD code, HWND control) {
    if (code == BN_CLICKED && control != nullptr) {
      if (const Win32Control* button = Win32Control::FromHandle(control)) button->Clicked();
    }
    return 0;
  }

  // Keeps the focused control across deactivation, as a dialog does.
  LRESULT OnActivate(WORD state, UINT message, WPARAM wparam, LPARAM lparam) {
    if (state == WA_INACTIVE) {
      HWND focus = GetFocus();
      if (focus != nullptr && IsChild(Handle(), focus) != FALSE) focused_ = focus;
      return 0;
    }
    if (focused_ == nullptr || IsWindow(focused_) == FALSE || IsIconic(Handle()) != FALSE)
      return Default(message, wparam, lparam);
    ::SetFocus(focused_);
    return 0;
  }

  LRESULT OnSetFocus() {
    if (focused_ != nullptr && IsWindow(focused_) != FALSE) ::SetFocus(focused_);
    return 0;
  }

  // Minimising the form minimises the application window instead, which
  // keeps the one taskbar button.
  LRESULT OnSysCommand(UINT message, WPARAM wparam, LPARAM lparam) {
    if ((wparam & 0xFFF0) == SC_MINIMIZE) {
      ShowWindow(application_.Handle(), SW_MINIMIZE);
      return 0;
    }
    return Default(message, wparam, lparam);
  }

  // Every window hears of a new theme, the button maybe after the form; so
  // the button is asked once the change has gone round.
  LRESULT OnThemeChanged(UINT message, WPARAM wparam, LPARAM lparam) {
    PostMessageW(Handle(), kRecheckVisualStyles, 0, 0);
    return Default(message, wparam, lparam);
  }

  // Switching a contrast theme on or off changes the visual style too, and
  // may come as this news alone: the colours are read again here as well.
  LRESULT OnRecheckVisualStyles() {
    if (button_ != nullptr && IsWindow(button_) != FALSE)
      labels_transparent_ = VisualStylesInEffect(button_);
    InvalidateRect(Handle(), nullptr, TRUE);
    ColorsMayHaveChanged();
    return 0;
  }

  // The system's colours changed. Only top-level windows hear of it, and
  // pass it on to the common controls on them, which keep colours of their
  // own.
  LRESULT OnSysColorChange() {
    for (HWND child = GetWindow(Handle(), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
      SendMessageW(child, WM_SYSCOLORCHANGE, 0, 0);
    }
    ColorsMayHaveChanged();
    return 0;
  }

  // The colours and the high-contrast setting as they are now; the form
  // draws itself afresh where they changed (WM_SETTINGCHANGE also comes
  // for settings of every other kind).
  void ColorsMayHaveChanged() {
    if (on_colors_changed_) on_colors_changed_(Colors());
  }

  // The program has one form: closing it ends the message loop.
  LRESULT OnClose() {
    PostQuitMessage(0);
    return 0;
  }

  // Sent to a top-level window of a program aware of each screen's density
  // when it has moved to a screen of another density, or that screen's
  // density has changed: the new density is in both words of wParam, the
  // rectangle the system suggests for the window in lParam. The controls
  // are laid out afresh from the design for the new density, and the window
  // takes the place the system suggests, so that it stays on the screen it
  // was moved to. Its size is the one a fresh start there gives, unless the
  // user has sized or maximised the window: then the size the system
  // suggests, which keeps the user's in proportion. Any program may send
  // the message: one without a density or a rectangle changes nothing.
  LRESULT OnDpiChanged(int pixels_per_inch, const RECT* suggested) {
    if (pixels_per_inch == 0 || suggested == nullptr) return 0;
    const bool designed_size = IsZoomed(Handle()) == FALSE && WindowSize() == designed_size_;
    pixels_per_inch_ = pixels_per_inch;
    if (on_density_changed_) on_density_changed_(pixels_per_inch);
    Rect bounds = FromRect(*suggested);
    if (designed_size) {
      const Rect designed = DesignedBounds(pixels_per_inch);
      bounds.width = designed.width;
      bounds.height = designed.height;
    }
    Place(bounds);
    if (designed_size) designed_size_ = WindowSize();
    return 0;
  }

  // The designed client area at pixels_per_inch, inside the frame the
  // system draws there, at the designed position: positions on the screen
  // do not scale.
  Rect DesignedBounds(int pixels_per_inch) const {
    const int screen = SystemPixelsPerInch();
    const Size outer =
        OuterSize(design_, pixels_per_inch, FrameSize(style_, design_.pixels_per_inch, screen),
                  FrameSize(style_, pixels_per_inch, screen));
    return {design_.left, design_.top, outer.width, outer.height};
  }

  void Place(const Rect& bounds) {
    SetWindowPos(Handle(), nullptr, bounds.left, bounds.top, bounds.width, bounds.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // The outer size as the system keeps it: it shrinks a window larger than
  // the screen.
  Size WindowSize() const {
    RECT outer;
    GetWindowRect(Handle(), &outer);
    return {outer.right - outer.left, outer.bottom - outer.top};
  }

  ApplicationWindow& application_;
  const FormDesign& design_;
  const Announcer& announcer_;
  const HighContrastQuery& high_contrast_;
  ColorsChanged on_colors_changed_;
  DWORD style_;
  int pixels_per_inch_;
  DensityChanged on_density_changed_;
  // The window's size while it is the one the form gave itself.
  Size designed_size_ = {0, 0};
  UniqueBrush background_;
  HWND focused_ = nullptr;
  HWND button_ = nullptr;
  int next_control_id_ = IDC_FIRST_CONTROL;
  bool labels_transparent_ = false;
};

Win32Control::Win32Control(Win32Form& form, const ControlDesign& scaled,
                           std::function<void()> on_click, int id)
    : form_(form),
      is_label_(scaled.kind == ControlKind::kLabel),
      font_(CreateDesignFont(scaled.font)),
      on_click_(std::move(on_click)),
      bounds_{scaled.left, scaled.top, scaled.width, scaled.height} {
  const DWORD style = WS_CHILD | WS_VISIBLE | (is_label_ ? SS_LEFT : WS_TABSTOP | BS_PUSHBUTTON);
  const WideString caption = Widen(scaled.caption);
  window_.reset(CreateWindowExW(0, is_label_ ? WC_STATICW : WC_BUTTONW, caption.c_str(), style,
                                bounds_.left, bounds_.top, bounds_.width, bounds_.height,
                                form.Handle(), PointerFrom<HMENU>(static_cast<INT_PTR>(id)),
                                Instance(), nullptr));
  if (window_ == nullptr) throw std::runtime_error("cannot create a control");
  SetWindowLongPtrW(Handle(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
}

// Under visual styles, or without a fill of its own.
bool Win32Control::IsTransparentLabel() const {
  return is_label_ && (background_ == nullptr || form_.LabelsTransparent());
}

void Win32Control::SetText(std::string_view utf8) {
  SetWindowTextW(Handle(), Widen(utf8).c_str());
  if (IsTransparentLabel()) form_.RedrawUnder(bounds_);
}

void Win32Control::SetBounds(const Rect& bounds) {
  const Rect previous = std::exchange(bounds_, bounds);
  SetWindowPos(Handle(), nullptr, bounds.left, bounds.top, bounds.width, bounds.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (IsTransparentLabel()) {
    form_.RedrawUnder(previous);
    form_.RedrawUnder(bounds);
  }
}

// The flags a STATIC with SS_LEFT draws with, so the measure fits the drawing.
Size Win32Control::MeasureText(std::string_view utf8, int width) const {
  const WideString text = Widen(utf8);
  const WindowDc dc(Handle());
  HGDIOBJ previous = SelectObject(dc, font_.get());
  RECT area = {0, 0, width, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
            DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_LEFT);
  SelectObject(dc, previous);
  return {area.right - area.left, area.bottom - area.top};
}

// As MeasureText measures a line, in a font made for the purpose. Whether
// the spaces at a line's end must fit too differs (Wine 8's GDI wants them
// to, Wine 10's not), so DrawText itself is asked whether the line without
// them stays one line.
int Win32Control::LineWidth(std::string_view utf8, const FontDesign& font) const {
  const WideString text = Widen(utf8);
  const std::wstring_view trimmed(text.data(), text.find_last_not_of(L' ') + 1);
  const UniqueFont measured = CreateDesignFont(font);
  const WindowDc dc(Handle());
  HGDIOBJ previous = SelectObject(dc, measured.get());
  const auto measure = [&](std::wstring_view part, int width, UINT flags) {
    RECT area = {0, 0, width, 0};
    DrawTextW(dc, part.data(), static_cast<int>(part.size()), &area,
              DT_CALCRECT | DT_EXPANDTABS | DT_LEFT | flags);
    return area;
  };
  const RECT line = measure(trimmed, 0, DT_SINGLELINE);
  int width = line.right;
  if (trimmed.size() < text.size()) {
    const RECT wrapped = measure(text, width, DT_WORDBREAK);
    if (wrapped.bottom > line.bottom) width = measure(text, 0, DT_SINGLELINE).right;
  }
  SelectObject(dc, previous);
  return width;
}

// The control redraws in the new font; the old one goes once it is no
// longer selected.
void Win32Control::SetFont(const FontDesign& scaled) {
  UniqueFont font = CreateDesignFont(scaled);
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
  font_ = std::move(font);
}

void Win32Control::SetFocus() { form_.Focus(Handle()); }

// A button is drawn in the system's colours by the system itself; a label
// takes its brush afresh.
void Win32Control::SetColors(const ControlColors& colors) {
  text_color_ = ColorRef(colors.text);
  if (!is_label_) return;
  background_.reset();
  if (colors.background) {
    background_color_ = ColorRef(*colors.background);
    background_.reset(CreateSolidBrush(background_color_));
  }
  if (IsTransparentLabel()) {
    form_.RedrawUnder(bounds_);
  } else {
    InvalidateRect(Handle(), nullptr, TRUE);
  }
}

HBRUSH Win32Control::ColorsFor(HDC dc) const {
  SetTextColor(dc, text_color_);
  if (IsTransparentLabel()) {
    SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  }
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, background_color_);
  return background_.get();
}

// --- The backend ---

class Win32Backend final : public Backend {
 public:
  // pixels_per_inch: the density forms are laid out for; 0 lets each take
  // its own screen's. announcer: where announcements go; empty, to the
  // system's notifications. high_contrast: whether high contrast is asked
  // for; empty, the system's setting.
  Win32Backend(int pixels_per_inch, Announcer announcer, HighContrastQuery high_contrast)
      : pixels_per_inch_(pixels_per_inch),
        title_(TitleFromModulePath(ModulePath())),
        window_(Widen(title_)),
        announcer_(std::move(announcer)),
        high_contrast_(high_contrast ? std::move(high_contrast) : &SystemHighContrast) {
    if (!announcer_) {
      announcer_ = [this](HWND form, std::string_view utf8) { notifier_.Raise(form, Widen(utf8)); };
    }
  }

  std::string ApplicationTitle() const override { return title_; }

  int ScreenPixelsPerInch() const override {
    return pixels_per_inch_ > 0 ? pixels_per_inch_ : SystemPixelsPerInch();
  }

  // The title is already on the application window, which owns the form.
  std::unique_ptr<FormPeer> CreateForm(const FormDesign& design, int pixels_per_inch,
                                       std::string_view /*application_title*/,
                                       DensityChanged on_density_changed,
                                       ColorsChanged on_colors_changed) override {
    return std::make_unique<Win32Form>(window_, design, pixels_per_inch, pixels_per_inch_ == 0,
                                       std::move(on_density_changed), std::move(on_colors_changed),
                                       announcer_, high_contrast_);
  }

  void RunMessageLoop(FormPeer& /*main_form*/) override {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

  void CancelMouseCapture() override {
    if (HWND capture = GetCapture()) SendMessageW(capture, WM_CANCELMODE, 0, 0);
  }

  void ShowErrorBox(std::string_view text, std::string_view caption) override {
    HWND active = GetActiveWindow();
    HWND focus = GetFocus();
    const std::vector<HWND> disabled = DisableOtherWindows();
    MessageBoxW(window_.Handle(), Widen(text).c_str(), Widen(caption).c_str(),
                MB_ICONERROR | MB_OK);
    for (HWND window : disabled) EnableWindow(window, TRUE);
    if (active != nullptr && IsWindow(active) != FALSE) SetActiveWindow(active);
    if (focus != nullptr && IsWindow(focus) != FALSE) SetFocus(focus);
  }

 private:
  // Disables this thread's visible top-level windows but the application
  // window, which the box disables itself as its owner.
  std::vector<HWND> DisableOtherWindows() const {
    DisableScan scan = {window_.Handle(), {}};
    EnumThreadWindows(GetCurrentThreadId(), &DisableWindow, reinterpret_cast<LPARAM>(&scan));
    return scan.disabled;
  }

  struct DisableScan {
    HWND keep;
    std::vector<HWND> disabled;
  };
  static BOOL CALLBACK DisableWindow(HWND window, LPARAM data) {
    auto& scan = *PointerFrom<DisableScan*>(data);
    if (window != scan.keep && IsWindowVisible(window) != FALSE &&
        IsWindowEnabled(window) != FALSE) {
      EnableWindow(window, FALSE);
      scan.disabled.push_back(window);
    }
    return TRUE;
  }

  int pixels_per_inch_;
  std::string title_;  // UTF-8
  ApplicationWindow window_;
  UiaNotifier notifier_;
  Announcer announcer_;              // the forms hold these two by reference:
  HighContrastQuery high_contrast_;  // they outlive them
};

// Selects the control classes before any window is made.
void InitializeCommonControls() {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
}

}  // namespace

HWND WindowOf(const FormPeer& form) { return dynamic_cast<const Win32Form&>(form).Handle(); }

HWND WindowOf(const ControlPeer& control) {
  return dynamic_cast<const Win32Control&>(control).Handle();
}

std::string TitleFromModulePath(std::string path) {
  OemToCharA(path.c_str(), path.data());
  return summa::ApplicationTitle(Utf8(Widen(path, CP_ACP)), [](std::string_view utf8) {
    WideString wide = Widen(utf8);
    CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    return Utf8(wide);
  });
}

std::unique_ptr<Backend> CreateBackend(int pixels_per_inch, Announcer announcer,
                                       HighContrastQuery high_contrast) {
  InitializeCommonControls();
  return std::make_unique<Win32Backend>(pixels_per_inch, std::move(announcer),
                                        std::move(high_contrast));
}

}  // namespace win32

std::unique_ptr<Backend> CreatePlatformBackend() { return win32::CreateBackend(0); }

}  // namespace forms
