// The floor for summa.exe's start-up: the same window written straight
// against Win32, with nothing between the program and the system. Same
// manifest and icon (summa's resources are linked in), same frame, place and
// client area, colour, fonts, texts and control bounds (labels sized to
// their wrapped text), transparent labels exactly when the button is themed,
// the button focused. No application window, no class library, no action:
// what is left to measure is what showing this window costs.
//
// Laid out for a 96 pixels-per-inch screen, where the benchmark runs.
#include <windows.h>
// The control and theme functions need the types above.
#include <commctrl.h>
#include <uxtheme.h>

namespace {

constexpr COLORREF kGreen = RGB(192, 220, 192);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kOlive = RGB(128, 128, 0);

struct Font {
  const wchar_t* family;
  int height;
  bool bold, italic;
  BYTE charset;
  BYTE pitch_and_family;
};
// The faces' pitch and kind, by which the system picks a stand-in for a
// missing one.
constexpr BYTE kSans = VARIABLE_PITCH | FF_SWISS, kSerif = VARIABLE_PITCH | FF_ROMAN;
constexpr Font kNumberFont = {L"MS Sans Serif", -32, true, true, DEFAULT_CHARSET, kSans};
constexpr Font kDescriptionFont = {L"Garamond", -48, true, true, RUSSIAN_CHARSET, kSerif};
constexpr Font kButtonFont = {L"MS Sans Serif", -32, false, false, DEFAULT_CHARSET, kSans};

struct Control {
  const wchar_t* text;
  int left, top, width, height;
  const Font* font;
  COLORREF text_color, background;  // labels only
};
const Control kLabels[] = {
    {L"Label1", 416, 432, 119, 37, &kNumberFont, 0, kYellow},
    {L"Label2", 416, 504, 121, 37, &kNumberFont, 0, kYellow},
    {L"Программа, которая  складывает числа из текстового файла и записывает результат в "
     L"другой текстовый файл",
     256, 48, 724, 216, &kDescriptionFont, kOlive, kWhite},
    {L"Label4", 776, 464, 121, 37, &kNumberFont, 0, kYellow},
};
const Control kButton = {L"Внимание! Нахожу сумму чисел ", 264, 312, 665, 81, &kButtonFont, 0, 0};

// The window's state, found from its handle through GWLP_USERDATA.
struct Form {
  HWND window = nullptr;
  HFONT fonts[3] = {};
  HBRUSH label_brushes[4] = {};
  HWND labels[4] = {};
  bool transparent = false;

  HFONT FontFor(const Font* font) {
    const Font* all[] = {&kNumberFont, &kDescriptionFont, &kButtonFont};
    for (int i = 0; i < 3; ++i) {
      if (all[i] != font) continue;
      if (fonts[i] == nullptr) {
        fonts[i] = CreateFontW(font->height, 0, 0, 0, font->bold ? FW_BOLD : FW_NORMAL,
                               font->italic ? TRUE : FALSE, FALSE, FALSE, font->charset,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               font->pitch_and_family, font->family);
      }
      return fonts[i];
    }
    return nullptr;
  }

  HWND Create(const wchar_t* window_class, const Control& control, DWORD style, int id) {
    HWND child = CreateWindowExW(0, window_class, control.text, WS_CHILD | WS_VISIBLE | style,
                                 control.left, control.top, control.width, control.height, window,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(control.font)), FALSE);
    return child;
  }

  // Sizes a label to its text wrapped at its width, keeping left and top.
  void SizeToText(HWND label, const Control& control) {
    HDC dc = GetDC(label);
    HGDIOBJ previous = SelectObject(dc, FontFor(control.font));
    RECT area = {0, 0, control.width, 0};
    DrawTextW(dc, control.text, -1, &area, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_LEFT);
    SelectObject(dc, previous);
    ReleaseDC(label, dc);
    SetWindowPos(label, nullptr, control.left, control.top, area.right, area.bottom,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // Returns the button, which takes the focus once the form is shown.
  HWND CreateControls() {
    for (int i = 0; i < 4; ++i) {
      label_brushes[i] = CreateSolidBrush(kLabels[i].background);
      labels[i] = Create(WC_STATICW, kLabels[i], SS_LEFT, 100 + i);
      SizeToText(labels[i], kLabels[i]);
    }
    HWND button = Create(WC_BUTTONW, kButton, WS_TABSTOP | BS_PUSHBUTTON, 104);
    transparent = GetWindowTheme(button) != nullptr;
    return button;
  }

  LRESULT OnCtlColorStatic(HDC dc, HWND control) const {
    for (int i = 0; i < 4; ++i) {
      if (labels[i] != control) continue;
      SetTextColor(dc, kLabels[i].text_color);
      if (transparent) {
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
      }
      SetBkColor(dc, kLabels[i].background);
      return reinterpret_cast<LRESULT>(label_brushes[i]);
    }
    return 0;
  }
};

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    form->window = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  const auto* form = reinterpret_cast<const Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_CTLCOLORSTATIC:
      if (form == nullptr) break;
      return form->OnCtlColorStatic(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
    case WM_CLOSE:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

int main() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  WNDCLASSEXW window_class = {};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = &Procedure;
  window_class.hInstance = instance;
  window_class.hIcon = LoadIconW(instance, L"MAINICON");
  window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
  window_class.hbrBackground = CreateSolidBrush(kGreen);
  window_class.lpszClassName = L"BareForm";
  RegisterClassExW(&window_class);

  // At 96 pixels per inch the designed outer size is the window's.
  Form form;
  CreateWindowExW(0, L"BareForm", L"Form1", WS_OVERLAPPEDWINDOW, 192, 113, 870, 640, nullptr,
                  nullptr, instance, &form);
  HWND button = form.CreateControls();
  ShowWindow(form.window, SW_SHOWNORMAL);
  UpdateWindow(form.window);
  SetFocus(button);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
