// The colours the native window is drawn in: the design's where no high
// contrast is asked for, whatever the system's colours are (a dark contrast
// theme's among them, tests/win32/system_colors.cmake); the system's when
// it is, through the backend's seam for the system's setting, since Wine
// never reports high contrast; and a switch while the form runs, of the
// setting and of the colours, redrawn at once with the labels' texts kept.
// The texts are measured as drawn: at least 4.5:1 against what lies behind.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "backend_win32.h"
#include "window_fixture.h"

namespace summa::test {
namespace {

// Colours as "#rrggbb", so that a failure reads at a glance: a pixel of a
// capture (0x00RRGGBB), or a COLORREF (0x00BBGGRR).
std::string Name(std::uint32_t pixel) {
  char name[8];
  std::snprintf(name, sizeof name, "#%06x", static_cast<unsigned>(pixel & 0xFFFFFF));
  return name;
}

std::string ColorRefName(COLORREF color) {
  return Name(Rgb(GetRValue(color), GetGValue(color), GetBValue(color)));
}

std::string SystemColor(int index) { return ColorRefName(GetSysColor(index)); }

const std::string kMoneyGreen = "#c0dcc0";
const std::string kBlack = "#000000";

// WCAG 2.x: relative luminance and the contrast ratio of two colours.
double Luminance(std::uint32_t pixel) {
  const auto linear = [](std::uint32_t channel) {
    const double value = channel / 255.0;
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(pixel >> 16 & 0xFF) + 0.7152 * linear(pixel >> 8 & 0xFF) +
         0.0722 * linear(pixel & 0xFF);
}

double Contrast(std::uint32_t a, std::uint32_t b) {
  const double first = Luminance(a), second = Luminance(b);
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The contrast of a text as drawn in the area: the background is the
// colour most of its pixels have, the text the colour of most contrast
// with it among those that cover a fiftieth of the rest (antialiasing lies
// between the two and covers less).
double DrawnContrast(const Capture& capture, const forms::Rect& area) {
  std::map<std::uint32_t, int> counts;
  int total = 0;
  for (int y = std::max(area.top, 0); y < std::min(area.top + area.height, capture.height); ++y) {
    for (int x = std::max(area.left, 0); x < std::min(area.left + area.width, capture.width); ++x) {
      ++counts[capture.At(x, y)];
      ++total;
    }
  }
  if (counts.empty()) return 0;
  const auto background =
      std::max_element(counts.begin(), counts.end(),
                       [](const auto& a, const auto& b) { return a.second < b.second; });
  const int rest = total - background->second;
  double most = 1.0;
  for (const auto& [color, count] : counts) {
    if (color == background->first || count * 50 < rest) continue;
    most = std::max(most, Contrast(color, background->first));
  }
  return most;
}

// How a label is told to draw itself (WM_CTLCOLORSTATIC).
struct LabelColors {
  std::string text;
  bool transparent;
  std::string fill;  // where it is not transparent
};

// The system's colours, put back as they were when the object goes.
class SystemColorsScope {
 public:
  SystemColorsScope() {
    for (const int element : kElements) saved_.push_back(GetSysColor(element));
  }
  ~SystemColorsScope() { SetSysColors(static_cast<int>(saved_.size()), kElements, saved_.data()); }
  SystemColorsScope(const SystemColorsScope&) = delete;
  SystemColorsScope& operator=(const SystemColorsScope&) = delete;

 private:
  static constexpr int kElements[] = {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_BTNFACE, COLOR_BTNTEXT};
  std::vector<COLORREF> saved_;
};

// The program's form on a backend whose answer to "is high contrast on?"
// the test gives, in a fresh working directory, pressed with 12 and 30.
class Colors : public ::testing::Test {
 protected:
  void Start(bool high_contrast) {
    high_contrast_ = high_contrast;
    application_ = std::make_unique<forms::TApplication>(
        forms::win32::CreateBackend(0, nullptr, [this] { return high_contrast_; }));
    application_->CreateForm(form_);
    form_->Show();
    PumpMessages();
    WriteFileBytes(dir_.path() / "zifra.txt", "12 30");
    SendMessageW(Native(form_->Button1), BM_CLICK, 0, 0);
    PumpMessages();
  }
  void TearDown() override {
    application_.reset();
    PumpMessages();
  }

  HWND Form() const { return forms::win32::WindowOf(form_->Peer()); }
  static HWND Native(const forms::TControl* control) {
    return forms::win32::WindowOf(control->Peer());
  }
  std::vector<const forms::TLabel*> Labels() const {
    return {form_->Label1, form_->Label2, form_->Label3, form_->Label4};
  }
  std::vector<std::string> Texts() const {
    return {WindowText(Native(form_->Label1)), WindowText(Native(form_->Label2)),
            WindowText(Native(form_->Label4))};
  }

  LabelColors ColorsOf(const forms::TLabel* label) const {
    HDC dc = CreateCompatibleDC(nullptr);
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(Form(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(Native(label))));
    LOGBRUSH fill = {};
    GetObjectW(brush, sizeof fill, &fill);
    const LabelColors colors = {ColorRefName(GetTextColor(dc)), GetBkMode(dc) == TRANSPARENT,
                                ColorRefName(fill.lbColor)};
    DeleteDC(dc);
    return colors;
  }

  // Where a text is drawn on the form below the contrast it needs, one
  // line each; nothing where all are legible.
  // Only what lies on the screen is drawn: the null driver's is smaller than
  // the form.
  std::string IllegibleTexts(const std::vector<const forms::TLabel*>& labels) const {
    UpdateWindow(Form());
    const Capture capture = CaptureClient(Form());
    POINT origin = {0, 0};
    ClientToScreen(Form(), &origin);
    const int right = GetSystemMetrics(SM_CXSCREEN) - origin.x;
    const int bottom = GetSystemMetrics(SM_CYSCREEN) - origin.y;
    std::ostringstream illegible;
    for (const forms::TLabel* label : labels) {
      forms::Rect area = label->Bounds();
      area.width = std::min(area.width, right - area.left);
      area.height = std::min(area.height, bottom - area.top);
      const double contrast = DrawnContrast(capture, area);
      if (contrast < 4.5) illegible << label->Name() << " drawn at " << contrast << ":1\n";
    }
    return illegible.str();
  }

  // The form's colour where no control stands.
  std::string FormBackground() const {
    UpdateWindow(Form());
    return Name(CaptureClient(Form()).At(5, 5));
  }

  // Tells the form that the setting changed, as the system tells every
  // window when a contrast theme is switched on or off.
  void SwitchHighContrast(bool on) {
    high_contrast_ = on;
    SendMessageW(Form(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    PumpMessages();
  }

  TempDir dir_;
  WorkingDirectory working_directory_{dir_.path()};
  TForm1* form_ = nullptr;

 private:
  bool high_contrast_ = false;
  std::unique_ptr<forms::TApplication> application_;
};

// The run is set up as it says (system_colors.cmake): the system's window
// colour, as "R G B".
void ExpectTheRunsColors() {
  const char* expected = std::getenv("SUMMA_EXPECT_WINDOW_COLOR");
  if (expected == nullptr) return;
  int red = -1, green = -1, blue = -1;
  std::istringstream(expected) >> red >> green >> blue;
  ASSERT_EQ(SystemColor(COLOR_WINDOW), Name(Rgb(red, green, blue)))
      << "the run is not set up as it says";
}

// Deliberate breaks this caught: the window text colour taken from the
// system (the numbers white on green under a dark contrast theme's colours,
// 1.47:1), the labels kept filling under high contrast without visual
// styles, and the form's brush kept designed under high contrast.
TEST_F(Colors, TheDesignWithoutHighContrastTheSystemsWithIt) {
  ExpectTheRunsColors();
  Start(false);
  EXPECT_EQ(FormBackground(), kMoneyGreen);
  for (const forms::TLabel* label : Labels()) {
    SCOPED_TRACE(label->Name());
    const bool description = label == form_->Label3;
    const LabelColors colors = ColorsOf(label);
    EXPECT_EQ(colors.text, description ? "#808000" : kBlack);
    if (!colors.transparent) {
      EXPECT_EQ(colors.fill, description ? "#ffffff" : "#ffff00");
    }
  }
  // The description's olive on green is the design's own pair.
  EXPECT_EQ(IllegibleTexts({form_->Label1, form_->Label2, form_->Label4}), "");
  TearDown();

  Start(true);
  EXPECT_EQ(FormBackground(), SystemColor(COLOR_WINDOW));
  for (const forms::TLabel* label : Labels()) {
    SCOPED_TRACE(label->Name());
    const LabelColors colors = ColorsOf(label);
    EXPECT_EQ(colors.text, SystemColor(COLOR_WINDOWTEXT));
    EXPECT_TRUE(colors.transparent) << "a fill of its own";
  }
  EXPECT_EQ(IllegibleTexts(Labels()), "");
  EXPECT_EQ(Texts(), kLabels12And30);
}

// A contrast theme switched on, its colours changed, and switched off
// again: each followed at once, the texts kept. Deliberate breaks this
// caught: WM_SETTINGCHANGE not handled (the form stayed designed), the
// form's brush not made again (the old window colour stayed behind the new
// text colour), and WM_SYSCOLORCHANGE not handled.
TEST_F(Colors, ASwitchWhileRunningRedrawsTheFormInTheNewColors) {
  Start(false);
  SwitchHighContrast(true);
  EXPECT_EQ(FormBackground(), SystemColor(COLOR_WINDOW));
  EXPECT_EQ(ColorsOf(form_->Label4).text, SystemColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(IllegibleTexts(Labels()), "");
  EXPECT_EQ(Texts(), kLabels12And30);

  // Colours a dark contrast theme gives, sent round as the system does.
  const SystemColorsScope restored;
  const int elements[] = {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_BTNFACE, COLOR_BTNTEXT};
  const COLORREF night_sky[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 238, 50)};
  ASSERT_TRUE(SetSysColors(4, elements, night_sky));
  SendMessageW(Form(), WM_SYSCOLORCHANGE, 0, 0);
  PumpMessages();
  EXPECT_EQ(FormBackground(), kBlack);
  for (const forms::TLabel* label : Labels())
    EXPECT_EQ(ColorsOf(label).text, "#ffffff") << label->Name();
  EXPECT_EQ(IllegibleTexts(Labels()), "");

  SwitchHighContrast(false);
  EXPECT_EQ(FormBackground(), kMoneyGreen);
  EXPECT_EQ(ColorsOf(form_->Label1).text, kBlack);
  EXPECT_EQ(IllegibleTexts({form_->Label1, form_->Label2, form_->Label4}), "");
  EXPECT_EQ(Texts(), kLabels12And30);
}

}  // namespace
}  // namespace summa::test
