// The native window as the user meets it: the form and its controls at
// start, a press by mouse and by space bar, the failure box, the label
// backgrounds with and without visual styles, and closing.
#include <windows.h>
// The theme functions need the types above.
#include <uxtheme.h>

#include <cstdlib>

#include "backend_win32.h"
#include "window_fixture.h"

namespace summa::test {
namespace {

RECT ClientRectOf(HWND control) {
  RECT rect;
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

int PixelsPerInch() { return Form1->PixelsPerInch(); }

// Whether the client point is in the capture and on the screen.
bool Visible(HWND window, const Capture& capture, int x, int y) {
  POINT point = {x, y};
  ClientToScreen(window, &point);
  return x < capture.width && y < capture.height && point.x < GetSystemMetrics(SM_CXSCREEN) &&
         point.y < GetSystemMetrics(SM_CYSCREEN);
}
int Scaled(int value) { return forms::Scale(value, PixelsPerInch(), 96); }

using WindowStart = WindowTest;

TEST_F(WindowStart, FormIsTheDesignedTopLevelWindow) {
  EXPECT_EQ(WindowText(Form()), "Form1");
  wchar_t class_name[32] = {};
  GetClassNameW(Form(), class_name, 32);
  EXPECT_STREQ(class_name, L"TForm1");
  const LONG style = GetWindowLongW(Form(), GWL_STYLE);
  for (const LONG bit : {WS_CAPTION, WS_SYSMENU, WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX})
    EXPECT_EQ(style & bit, bit) << std::hex << bit;
  EXPECT_EQ(GetMenu(Form()), nullptr);
  EXPECT_NE(GetClassLongPtrW(Form(), GCLP_HICON), 0u);

  // At every density the window opens where it was designed, and the
  // client area the design leaves inside the 96-dpi frame scales with the
  // screen; the screen's own frame goes around it.
  if (const char* expected = std::getenv("SUMMA_EXPECT_PIXELS_PER_INCH")) {
    ASSERT_EQ(PixelsPerInch(), std::atoi(expected)) << "the run is not set up as it says";
  }
  const auto frame_at = [&](int pixels_per_inch) {
    RECT frame = {0, 0, 0, 0};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(style & ~WS_VISIBLE), FALSE, 0,
                             static_cast<UINT>(pixels_per_inch));
    return forms::Size{frame.right - frame.left, frame.bottom - frame.top};
  };
  const forms::Size frame96 = frame_at(96), frame = frame_at(PixelsPerInch());
  const forms::Rect expected = {192, 113, Scaled(870 - frame96.width) + frame.width,
                                Scaled(640 - frame96.height) + frame.height};
  EXPECT_EQ(RequestedFormBounds(), expected);
  if (PixelsPerInch() == 96) {
    EXPECT_EQ(expected, (forms::Rect{192, 113, 870, 640}));
  }
  // All of it where the screen holds it.
  RECT outer;
  GetWindowRect(Form(), &outer);
  const forms::Rect shown = {outer.left, outer.top, outer.right - outer.left,
                             outer.bottom - outer.top};
  if (expected.left + expected.width <= GetSystemMetrics(SM_CXSCREEN) &&
      expected.top + expected.height <= GetSystemMetrics(SM_CYSCREEN)) {
    EXPECT_EQ(shown, expected);
  } else {
    EXPECT_EQ(outer.left, 192);
    EXPECT_EQ(outer.top, 113);
  }

  // The client is clMoneyGreen where no control stands.
  EXPECT_EQ(CaptureClient(Form()).At(5, 5), Rgb(192, 220, 192));
}

// The application window carries the title and icon to the taskbar and owns
// the form, so the form has no taskbar button of its own.
TEST_F(WindowStart, ApplicationWindowOwnsTheFormAndCarriesTheTitle) {
  HWND application = ApplicationWindow();
  ASSERT_NE(application, nullptr);
  EXPECT_EQ(GetWindow(application, GW_OWNER), nullptr);
  EXPECT_TRUE(IsWindowVisible(application));
  EXPECT_EQ(WindowText(application), forms::Application->Title());
  EXPECT_EQ(forms::Application->Title().rfind("summa_", 0), 0u) << forms::Application->Title();
  EXPECT_NE(GetClassLongPtrW(application, GCLP_HICON), 0u);
  RECT rect;
  GetWindowRect(application, &rect);
  EXPECT_EQ(rect.right - rect.left, 0);
  EXPECT_EQ(rect.bottom - rect.top, 0);
}

struct ControlRow {
  const char* name;
  const char* text;  // UTF-8
  const wchar_t* face;
  int height;
  bool bold, italic;
  BYTE charset;
  BYTE pitch_and_family;  // what the system matches a missing face by
  COLORREF text_color;    // labels only
};

TEST_F(WindowStart, ControlsShowTheirCaptionsInTheirFontsAtTheirBounds) {
  // The window text colour the design leaves to the system is the black it
  // was designed in, over the labels' own backgrounds and the form's.
  const COLORREF window_text = RGB(0, 0, 0);
  constexpr BYTE sans = VARIABLE_PITCH | FF_SWISS, serif = VARIABLE_PITCH | FF_ROMAN;
  const ControlRow rows[] = {
      {"Label1", "Label1", L"MS Sans Serif", -32, true, true, DEFAULT_CHARSET, sans, window_text},
      {"Label2", "Label2", L"MS Sans Serif", -32, true, true, DEFAULT_CHARSET, sans, window_text},
      {"Label3",
       "Программа, которая  складывает числа из текстового файла и записывает результат в другой "
       "текстовый файл",
       L"Garamond", -48, true, true, RUSSIAN_CHARSET, serif, RGB(128, 128, 0)},
      {"Label4", "Label4", L"MS Sans Serif", -32, true, true, DEFAULT_CHARSET, sans, window_text},
      {"Button1", "Внимание! Нахожу сумму чисел ", L"MS Sans Serif", -32, false, false,
       DEFAULT_CHARSET, sans, 0},
  };
  for (const ControlRow& row : rows) {
    SCOPED_TRACE(row.name);
    const auto* control = dynamic_cast<forms::TControl*>(Form1->FindComponent(row.name));
    ASSERT_NE(control, nullptr);
    HWND native = Native(control);
    EXPECT_EQ(WindowText(native), row.text);
    const RECT rect = ClientRectOf(native);
    const forms::Rect& bounds = control->Bounds();
    EXPECT_EQ((forms::Rect{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top}),
              bounds);

    LOGFONTW font = {};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(native, WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_STREQ(font.lfFaceName, row.face);
    EXPECT_EQ(font.lfHeight, Scaled(row.height));
    EXPECT_EQ(font.lfWeight, row.bold ? FW_BOLD : FW_NORMAL);
    EXPECT_EQ(font.lfItalic != 0, row.italic);
    EXPECT_EQ(font.lfCharSet, row.charset);
    EXPECT_EQ(font.lfPitchAndFamily, row.pitch_and_family);

    if (control->Design().kind != forms::ControlKind::kLabel) continue;
    HDC dc = CreateCompatibleDC(nullptr);
    SendMessageW(Form(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(native));
    EXPECT_EQ(GetTextColor(dc), row.text_color);
    DeleteDC(dc);
  }
}

TEST_F(WindowStart, LabelsSizeToTheirTextWithTheDescriptionWrapped) {
  const forms::Rect& description = Form1->Label3->Bounds();
  EXPECT_GE(description.height, 3 * Scaled(48)) << "wrapped over several lines";
  // In the face the system picks for a missing "Garamond" (a serif one, as
  // it was asked for), the description ends above the button, at every
  // density (line_breaks_test.cpp has why).
  EXPECT_LE(description.top + description.height, Form1->Button1->Bounds().top);
  const forms::Rect& label1 = Form1->Label1->Bounds();
  EXPECT_LT(label1.height, 2 * Scaled(32)) << "one line";
  EXPECT_EQ(label1.left, Scaled(416));
  EXPECT_EQ(label1.top, Scaled(432));
}

TEST_F(WindowStart, ButtonIsAFocusedPushButtonInTheTabOrder) {
  const auto style = static_cast<DWORD>(GetWindowLongW(Button(), GWL_STYLE));
  EXPECT_EQ(style & BS_TYPEMASK, static_cast<DWORD>(BS_PUSHBUTTON));
  EXPECT_EQ(style & WS_TABSTOP, static_cast<DWORD>(WS_TABSTOP));
  EXPECT_EQ(GetFocus(), Button());
  EXPECT_EQ(GetActiveWindow(), Form());
  EXPECT_EQ(ResultLabels(), kCaptions);
}

using WindowPress = WindowTest;

TEST_F(WindowPress, ClickShowsTheNumbersAndWritesTheFile) {
  WriteInput("12 30");
  Press();
  EXPECT_EQ(ResultLabels(), kLabels12And30);
  EXPECT_EQ(Output(), kOtvet12And30);
  // Each label was sized to its new text.
  for (const forms::TLabel* label : {Form1->Label1, Form1->Label2, Form1->Label4}) {
    const RECT rect = ClientRectOf(Native(label));
    EXPECT_EQ(rect.right - rect.left, label->Bounds().width) << label->Name();
  }
}

TEST_F(WindowPress, SpaceBarOnTheFocusedButtonPresses) {
  WriteInput("12 30");
  HWND focus = GetFocus();
  ASSERT_EQ(focus, Button());
  PostMessageW(focus, WM_KEYDOWN, VK_SPACE, 0x00390001);
  PostMessageW(focus, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0390001u));
  PumpMessages();
  EXPECT_EQ(ResultLabels(), kLabels12And30);
  EXPECT_EQ(Output(), kOtvet12And30);
}

TEST_F(WindowPress, AWideSumWidensItsLabelPastTheClientEdge) {
  WriteInput("-2147483648 0");
  Press();
  EXPECT_EQ(WindowText(Native(Form1->Label4)), "Сумма=-2147483648");
  RECT client;
  GetClientRect(Form(), &client);
  const forms::Rect& sum = Form1->Label4->Bounds();
  EXPECT_GT(sum.width, Scaled(121));
  EXPECT_GT(sum.left + sum.width, client.right);
}

struct FailureRow {
  const char* name;
  std::optional<std::string_view> input;  // nothing: no zifra.txt
  bool input_is_directory;
  const char* text;
};

TEST_F(WindowPress, FailureShowsTheBoxAndTheNextPressWorks) {
  const FailureRow rows[] = {
      {"missing input", std::nullopt, false, "File not found."},
      {"malformed first token", "12abc 5", false, "Invalid numeric input."},
      {"input is a directory", std::nullopt, true, "File access denied."},
  };
  for (const FailureRow& row : rows) {
    SCOPED_TRACE(row.name);
    std::error_code ignored;
    fs::remove_all(dir_ / "zifra.txt", ignored);
    if (row.input) WriteInput(*row.input);
    if (row.input_is_directory) fs::create_directory(dir_ / "zifra.txt");

    std::vector<BoxSeen> seen;
    {
      const BoxCloser closer(Form());
      Press();
      seen = closer.Seen();
    }
    ASSERT_EQ(seen.size(), 1u);
    const BoxSeen& box = seen.front();
    EXPECT_EQ(box.caption, forms::Application->Title());
    EXPECT_EQ(box.text, row.text);
    EXPECT_TRUE(box.error_icon);
    EXPECT_EQ(box.buttons, (std::vector<std::pair<int, std::string>>{{IDOK, "OK"}}));
    EXPECT_EQ(box.owner, ApplicationWindow());
    EXPECT_FALSE(box.form_enabled);

    // Afterwards: nothing changed, the form is usable, focus is back.
    EXPECT_EQ(ResultLabels(), kCaptions);
    EXPECT_EQ(Output(), std::nullopt);
    EXPECT_TRUE(IsWindowEnabled(Form()));
    EXPECT_EQ(GetActiveWindow(), Form());
    EXPECT_EQ(GetFocus(), Button());
  }

  fs::remove_all(dir_ / "zifra.txt");
  WriteInput("12 30");
  const BoxCloser closer(Form());
  Press();
  EXPECT_TRUE(closer.Seen().empty());
  EXPECT_EQ(ResultLabels(), kLabels12And30);
  EXPECT_EQ(Output(), kOtvet12And30);
}

// A press that comes while the failure box is open, by a way other than the
// mouse (a message from a screen reader or another program), is ignored:
// nothing changes under the box, the box stays usable, and once it is
// closed a press works again.
TEST_F(WindowPress, PressesWhileTheBoxIsOpenAreIgnored) {
  const struct {
    const char* route;
    void (*press)(HWND form, HWND button);
    std::string_view input;
    std::vector<std::string> labels;
  } rows[] = {
      {"BM_CLICK to the button",
       [](HWND, HWND button) { SendMessageW(button, BM_CLICK, 0, 0); },
       "7 8",
       {"7", "8", "Сумма=15"}},
      {"BN_CLICKED to the form",
       [](HWND form, HWND button) {
         SendMessageW(form, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                      reinterpret_cast<LPARAM>(button));
       },
       "20 22",
       {"20", "22", "Сумма=42"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.route);
    std::error_code ignored;
    fs::remove(dir_ / "zifra.txt", ignored);
    fs::remove(dir_ / "otvet.txt", ignored);
    const std::vector<std::string> before = ResultLabels();

    std::vector<std::string> under_box;
    std::optional<std::string> output_under_box;
    std::vector<BoxSeen> seen;
    {
      const BoxCloser closer(Form(), [&](HWND) {
        WriteInput(row.input);  // a press now would succeed
        row.press(Form(), Button());
        row.press(Form(), Button());
        under_box = ResultLabels();
        output_under_box = Output();
      });
      Press();  // fails: no zifra.txt
      seen = closer.Seen();
    }
    ASSERT_EQ(seen.size(), 1u) << "a press under the box opened a box of its own";
    EXPECT_EQ(seen.front().text, "File not found.");
    EXPECT_TRUE(seen.front().box_enabled);
    EXPECT_EQ(under_box, before);
    EXPECT_EQ(output_under_box, std::nullopt);
    PumpMessages();
    EXPECT_EQ(ResultLabels(), before) << "a press was kept for later";

    row.press(Form(), Button());
    PumpMessages();
    EXPECT_EQ(ResultLabels(), row.labels);
    EXPECT_TRUE(Output().has_value());
  }
}

// Run with visual styles on and off (see ExpectVisualStyles): themed, the
// labels show the form's green behind their text; plain, their own colour.
using WindowBackground = WindowTest;

TEST_F(WindowBackground, LabelsAreTransparentExactlyWhenVisualStylesAreInEffect) {
  const bool styled = ExpectVisualStyles();
  ASSERT_EQ(GetWindowTheme(Button()) != nullptr, styled) << "the run is not set up as it says";

  const std::uint32_t green = Rgb(192, 220, 192);
  const struct {
    const forms::TLabel* label;
    std::uint32_t own_color;
  } rows[] = {{Form1->Label1, Rgb(255, 255, 0)},
              {Form1->Label2, Rgb(255, 255, 0)},
              {Form1->Label3, Rgb(255, 255, 255)},
              {Form1->Label4, Rgb(255, 255, 0)}};
  const Capture capture = CaptureClient(Form());
  int seen = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label->Name());
    // The top left corner lies above the first line's glyphs. On a dense
    // screen some labels lie beyond its edge, where nothing is drawn.
    const forms::Rect& bounds = row.label->Bounds();
    if (Visible(Form(), capture, bounds.left + 1, bounds.top + 1)) {
      ++seen;
      EXPECT_EQ(capture.At(bounds.left + 1, bounds.top + 1), styled ? green : row.own_color);
    }

    HDC dc = CreateCompatibleDC(nullptr);
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(Form(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(Native(row.label))));
    EXPECT_EQ(GetBkMode(dc), styled ? TRANSPARENT : OPAQUE);
    if (!styled) {
      LOGBRUSH fill = {};
      GetObjectW(brush, sizeof fill, &fill);
      EXPECT_EQ(fill.lbColor,
                RGB(row.own_color >> 16, (row.own_color >> 8) & 0xFF, row.own_color & 0xFF));
    }
    DeleteDC(dc);
  }
  EXPECT_GT(seen, 0) << "no label on the screen";
}

// A changed label leaves nothing of its old text: what the form shows after
// a press is what it shows when painted afresh.
TEST_F(WindowBackground, ChangedLabelsLeaveNoTraceOfTheirOldText) {
  WriteInput("12 30");
  Press();
  UpdateWindow(Form());
  const Capture after_press = CaptureClient(Form());
  RedrawWindow(Form(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  const Capture repainted = CaptureClient(Form());
  ASSERT_EQ(after_press.pixels.size(), repainted.pixels.size());
  int differing = 0;
  for (std::size_t i = 0; i < repainted.pixels.size(); ++i)
    if (after_press.pixels[i] != repainted.pixels[i]) ++differing;
  EXPECT_EQ(differing, 0);
}

using WindowFrame = WindowTest;

TEST_F(WindowFrame, MinimisingTheFormMinimisesTheApplication) {
  SendMessageW(Form(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  PumpMessages();
  EXPECT_TRUE(IsIconic(ApplicationWindow()));
  EXPECT_FALSE(IsWindowVisible(Form()));
  ShowWindow(ApplicationWindow(), SW_RESTORE);
  PumpMessages();
  EXPECT_TRUE(IsWindowVisible(Form()));
}

TEST_F(WindowFrame, ClosingTheFormOrTheTaskbarButtonEndsTheLoop) {
  SendMessageW(Form(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(PumpMessages());
  SendMessageW(ApplicationWindow(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(PumpMessages());
  EXPECT_TRUE(IsWindow(Form())) << "the window goes with the application object";
}

}  // namespace
}  // namespace summa::test
