// The form moved to a screen of another density (WM_DPICHANGED, sent here as
// the system sends it): laid out afresh from the design, exactly as a fresh
// start at that density lays it out, before and after a press, from
// whatever density it came; the window takes the place the system suggests.
#include <windows.h>

#include <map>
#include <sstream>
#include <utility>

#include "backend_win32.h"
#include "window_fixture.h"

namespace summa::test {
namespace {

// The controls as text, one line each: their bounds as the form keeps them
// and as their windows have them, and their font's height. A difference
// reads at a glance.
std::string ControlsLayout(const TForm1& form) {
  std::ostringstream text;
  for (const auto& component : form.Components()) {
    const auto* control = dynamic_cast<const forms::TControl*>(component.get());
    if (control == nullptr) continue;
    HWND native = forms::win32::WindowOf(control->Peer());
    RECT rect;
    GetWindowRect(native, &rect);
    MapWindowPoints(nullptr, GetParent(native), reinterpret_cast<POINT*>(&rect), 2);
    LOGFONTW font = {};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(native, WM_GETFONT, 0, 0)), sizeof font, &font);
    const forms::Rect& bounds = control->Bounds();
    text << control->Name() << " " << bounds.left << "," << bounds.top << " " << bounds.width << "x"
         << bounds.height << ", window " << rect.left << "," << rect.top << " "
         << rect.right - rect.left << "x" << rect.bottom - rect.top << ", font " << font.lfHeight
         << "\n";
  }
  return text.str();
}

struct Layout {
  int pixels_per_inch;
  forms::Size requested;  // the outer size the form asked for
  forms::Size kept;       // what the system kept of it on this screen
  std::string controls;
};

Layout LayoutOf(const TForm1& form, const FormBoundsRequests& requested) {
  const forms::Rect kept = WindowBounds(forms::win32::WindowOf(form.Peer()));
  return {form.PixelsPerInch(),
          {requested.Last().width, requested.Last().height},
          {kept.width, kept.height},
          ControlsLayout(form)};
}

void ExpectSameLayout(const Layout& layout, const Layout& fresh) {
  EXPECT_EQ(layout.pixels_per_inch, fresh.pixels_per_inch);
  EXPECT_EQ(layout.requested, fresh.requested);
  EXPECT_EQ(layout.kept, fresh.kept);
  EXPECT_EQ(layout.controls, fresh.controls);
}

// A fresh start laid out for pixels_per_inch, whatever the system's
// density, and the press of "12 30" after it if pressed.
Layout FreshStart(int pixels_per_inch, bool pressed) {
  const TempDir dir;
  const WorkingDirectory working_directory(dir.path());
  const FormBoundsRequests requested;
  forms::TApplication application(forms::win32::CreateBackend(pixels_per_inch));
  TForm1* form = nullptr;
  application.CreateForm(form);
  form->Show();
  PumpMessages();
  if (pressed) {
    WriteFileBytes(dir.path() / "zifra.txt", "12 30");
    SendMessageW(forms::win32::WindowOf(form->Button1->Peer()), BM_CLICK, 0, 0);
    PumpMessages();
  }
  return LayoutOf(*form, requested);
}

// The move as the system tells it: the new density in both words, and a
// suggested rectangle.
void MoveToDensity(HWND form, int pixels_per_inch, const forms::Rect& suggested) {
  const RECT rect = {suggested.left, suggested.top, suggested.left + suggested.width,
                     suggested.top + suggested.height};
  SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(pixels_per_inch, pixels_per_inch),
               reinterpret_cast<LPARAM>(&rect));
  PumpMessages();
}

// The rectangle the system suggests: the window moved on, its size scaled
// by the change of density, which is not what a fresh start there gives.
forms::Rect SystemSuggestion(HWND form, int from, int to, int step) {
  const forms::Rect now = WindowBounds(form);
  return {40 + 30 * step, 20 + 20 * step, forms::Scale(now.width, to, from),
          forms::Scale(now.height, to, from)};
}

class WindowDensity : public WindowTest {
 protected:
  // Fresh starts at each density, before and after a press; made before
  // any test's own form, since one application lives at a time.
  static void SetUpTestSuite() {
    for (const int pixels_per_inch : {96, 144, 192}) {
      for (const bool pressed : {false, true})
        fresh_[{pixels_per_inch, pressed}] = FreshStart(pixels_per_inch, pressed);
    }
  }
  static void TearDownTestSuite() { fresh_.clear(); }

  Layout Now() const { return LayoutOf(*Form1, Requests()); }

  static std::map<std::pair<int, bool>, Layout> fresh_;
};

std::map<std::pair<int, bool>, Layout> WindowDensity::fresh_;

TEST_F(WindowDensity, EachChangeLaysTheFormOutAsAFreshStartThere) {
  const int system = Form1->PixelsPerInch();
  ASSERT_TRUE(fresh_.count({system, false}) == 1) << system << " pixels per inch";
  {
    SCOPED_TRACE("the program's own start");
    ExpectSameLayout(Now(), fresh_.at({system, false}));
  }
  int step = 0;
  int from = system;
  for (const bool pressed : {false, true}) {
    if (pressed) {
      WriteInput("12 30");
      Press();
      ASSERT_EQ(ResultLabels(), kLabels12And30);
    }
    for (const int to : {144, 192, 96}) {
      SCOPED_TRACE(testing::Message() << from << " to " << to << (pressed ? ", pressed" : ""));
      const forms::Rect suggested = SystemSuggestion(Form(), from, to, ++step);
      MoveToDensity(Form(), to, suggested);
      ExpectSameLayout(Now(), fresh_.at({to, pressed}));
      const forms::Rect placed = WindowBounds(Form());
      EXPECT_EQ(placed.left, suggested.left);
      EXPECT_EQ(placed.top, suggested.top);
      from = to;
    }
  }
}

// A size the user gave the window (or a maximised one) is theirs: the
// window takes the rectangle the system suggests, which scales it; the
// controls are laid out as always.
TEST_F(WindowDensity, AWindowTheUserSizedTakesTheSuggestedRectangle) {
  const struct {
    const char* how;
    void (*size)(HWND form);
  } rows[] = {
      {"sized by the user",
       [](HWND form) {
         SetWindowPos(form, nullptr, 0, 0, 600, 450, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
       }},
      {"maximised", [](HWND form) { ShowWindow(form, SW_MAXIMIZE); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.how);
    row.size(Form());
    PumpMessages();
    const int from = Form1->PixelsPerInch();
    const int to = from == 144 ? 192 : 144;
    const forms::Rect suggested = SystemSuggestion(Form(), from, to, 1);
    MoveToDensity(Form(), to, suggested);
    EXPECT_EQ(RequestedFormBounds(), suggested);
    EXPECT_EQ(ControlsLayout(*Form1), fresh_.at({to, false}).controls);
    ShowWindow(Form(), SW_RESTORE);
    MoveToDensity(Form(), from, SystemSuggestion(Form(), to, from, 2));
  }
}

// Another program may send the message without a density or a rectangle:
// the form stays as it is.
TEST_F(WindowDensity, AChangeWithoutDensityOrRectangleChangesNothing) {
  const Layout before = Now();
  const forms::Rect bounds = WindowBounds(Form());
  const RECT rect = {10, 10, 500, 400};
  const struct {
    const char* what;
    WPARAM wparam;
    LPARAM lparam;
  } rows[] = {
      {"no rectangle", MAKEWPARAM(144, 144), 0},
      {"no density", 0, reinterpret_cast<LPARAM>(&rect)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    SendMessageW(Form(), WM_DPICHANGED, row.wparam, row.lparam);
    PumpMessages();
    ExpectSameLayout(Now(), before);
    EXPECT_EQ(WindowBounds(Form()), bounds);
  }
}

}  // namespace
}  // namespace summa::test
