// Where the forms code puts the controls, on a backend that records: labels
// sized to their text from the design, the layout at a new density as a
// fresh start there gives it, the window's outer size there, and the first
// focus by tab order.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "fake_backend.h"
#include "form_design.h"
#include "test_form.h"

namespace summa::test {
namespace {

using forms::Rect;
using forms::Scale;

// What every control of the form was told last: its bounds and its font.
struct Placed {
  std::string name;
  Rect bounds;
  int font_height;
  friend bool operator==(const Placed&, const Placed&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Placed& p) {
    return out << p.name << " " << p.bounds.left << "," << p.bounds.top << " " << p.bounds.width
               << "x" << p.bounds.height << " font " << p.font_height;
  }
};

std::vector<Placed> Layout(const FakeForm& peer, const forms::FormDesign& design) {
  std::vector<Placed> placed;
  for (const forms::ControlDesign& control : design.controls) {
    if (control.kind == forms::ControlKind::kXPManifest) continue;
    const FakeControl& fake = peer.Control(control.name);
    placed.push_back({std::string(control.name), fake.Bounds(), fake.Font().height});
  }
  return placed;
}

// The program's form as the design says it opens at a density: place and
// font scaled, each autosized label as wide and high as its caption in that
// font wrapped at its scaled width, the rest as designed.
std::vector<Placed> Designed(const forms::FormDesign& design, int ppi) {
  std::vector<Placed> placed;
  for (const forms::ControlDesign& control : design.controls) {
    if (control.kind == forms::ControlKind::kXPManifest) continue;
    forms::FontDesign font = control.font;
    font.height = Scale(font.height, ppi, design.pixels_per_inch);
    Rect bounds = {Scale(control.left, ppi, design.pixels_per_inch),
                   Scale(control.top, ppi, design.pixels_per_inch),
                   Scale(control.width, ppi, design.pixels_per_inch),
                   Scale(control.height, ppi, design.pixels_per_inch)};
    if (control.auto_size) {
      const forms::Size text = FakeTextSize(control.caption, font, bounds.width);
      bounds.width = text.width;
      bounds.height = text.height;
    }
    placed.push_back({std::string(control.name), bounds, font.height});
  }
  return placed;
}

// Deliberate breaks this caught: AdjustBounds left out at creation (labels
// kept their designed boxes), and the label measured at its unscaled width.
TEST(LayoutTest, LabelsOpenSizedToTheirCaptionsFromTheDesign) {
  for (const int ppi : {96, 120, 192}) {
    SCOPED_TRACE("pixels per inch " + std::to_string(ppi));
    FakeApplication fake(ppi);
    forms::TForm form(nullptr, forms::TFORM1);
    EXPECT_EQ(Layout(fake.backend().Form(), forms::TFORM1), Designed(forms::TFORM1, ppi));
  }
}

// A caption set later resizes the label from where it is; a label that is
// not autosized keeps its box. Deliberate break this caught: SetCaption
// without AdjustBounds.
TEST(LayoutTest, ANewCaptionResizesAnAutosizedLabelOnly) {
  FakeApplication fake;
  TestForm form;
  const Rect fixed = fake.backend().Form().Control("Fixed").Bounds();
  const Rect before = fake.backend().Form().Control("A").Bounds();
  form.Label("A").SetCaption("a much longer caption");
  form.Label("Fixed").SetCaption("a much longer caption");

  const forms::Size text = FakeTextSize("a much longer caption",
                                        fake.backend().Form().Control("A").Font(), before.width);
  EXPECT_EQ(fake.backend().Form().Control("A").Bounds(),
            (Rect{before.left, before.top, text.width, text.height}));
  EXPECT_EQ(fake.backend().Form().Control("Fixed").Bounds(), fixed);
}

// Moved to a screen of another density, the form lays itself out as if it
// had opened there, with no text set again and nothing announced; and back.
// Deliberate breaks this caught: the controls laid out before the form took
// the new density (the old layout kept), the labels not measured again
// (their designed boxes at the new density), and the font not sent.
TEST(LayoutTest, ANewDensityLaysTheFormOutAsAFreshStartThere) {
  const std::vector<std::pair<int, int>> moves = {{96, 192}, {120, 144}, {192, 96}, {144, 120}};
  for (const auto& [from, to] : moves) {
    SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(to));
    FakeApplication fake(from);
    forms::TForm form(nullptr, forms::TFORM1);
    fake.recorder().calls.clear();
    fake.backend().Form().MoveToDensity(to);
    EXPECT_EQ(form.PixelsPerInch(), to);
    EXPECT_EQ(Layout(fake.backend().Form(), forms::TFORM1), Designed(forms::TFORM1, to));
    for (const std::string& call : fake.recorder().calls) {
      EXPECT_EQ(call.find(".SetText"), std::string::npos) << call;
      EXPECT_EQ(call.find(".Announce"), std::string::npos) << call;
    }
    fake.backend().Form().MoveToDensity(from);
    EXPECT_EQ(Layout(fake.backend().Form(), forms::TFORM1), Designed(forms::TFORM1, from));
  }
}

// The window's outer size at a density, as both backends reckon it. With
// the frames the system draws at 96 and at the density (Win32's, as Wine
// draws them), the designed client area scales inside the frame there; with
// none (Qt, which sees the frame only as drawn now), the whole outer size
// scales. At 96 either gives the designed 870x640.
TEST(OuterSizeTest, TheDesignedClientAreaScalesInsideTheFrameThere) {
  const forms::Size no_frame = {0, 0};
  const forms::Size frame96 = {8, 27};
  const struct {
    int pixels_per_inch;
    forms::Size designed_frame, frame;
    forms::Size outer;
  } rows[] = {
      {96, frame96, {8, 27}, {870, 640}},
      {120, frame96, {10, 33}, {10 + 1078, 33 + 766}},  // client 862x613 by 5/4, rounded
      {144, frame96, {10, 38}, {10 + 1293, 38 + 920}},  // by 3/2, rounded to nearest
      {192, frame96, {10, 47}, {10 + 1724, 47 + 1226}},
      {96, no_frame, no_frame, {870, 640}},
      {120, no_frame, no_frame, {1088, 800}},  // 1087.5 rounded up
      {144, no_frame, no_frame, {1305, 960}},
      {192, no_frame, no_frame, {1740, 1280}},
  };
  for (const auto& row : rows) {
    const forms::Size outer =
        forms::OuterSize(forms::TFORM1, row.pixels_per_inch, row.designed_frame, row.frame);
    EXPECT_TRUE(outer == row.outer)
        << row.pixels_per_inch << " pixels per inch, frame " << row.frame.width << "x"
        << row.frame.height << ": " << outer.width << "x" << outer.height << ", expected "
        << row.outer.width << "x" << row.outer.height;
  }
}

// Deliberate breaks this caught: the first control in design order focused
// instead of the lowest tab order, "<=" instead of "<" (the later of two
// equal ones), and controls of tab order -1 considered.
TEST(FocusTest, ShowFocusesTheLowestTabOrderOnce) {
  struct Case {
    const char* name;
    std::vector<int> tab_orders;  // of the buttons B0, B1, ... in design order
    const char* focused;          // empty: none
  };
  const std::vector<Case> cases = {
      {"one focusable control", {0}, "B0"},
      {"lowest first, whatever the design order", {2, 1, 3}, "B1"},
      {"equal orders: the first in the design", {1, 1}, "B0"},
      {"-1 takes no focus", {-1, 5}, "B1"},
      {"none focusable: no focus", {-1, -1}, ""},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    forms::FormDesign design = kTestDesign;
    design.controls.clear();
    std::vector<std::string> names(row.tab_orders.size());
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = "B" + std::to_string(i);
    for (std::size_t i = 0; i < row.tab_orders.size(); ++i) {
      forms::ControlDesign button = kTestDesign.controls.back();
      button.name = names[i];
      button.tab_order = row.tab_orders[i];
      design.controls.push_back(button);
    }
    FakeApplication fake;
    forms::TForm form(nullptr, design);
    fake.recorder().calls.clear();
    form.Show();
    std::vector<std::string> expected = {"Test.Show"};
    if (*row.focused != '\0') expected.push_back(std::string(row.focused) + ".SetFocus");
    EXPECT_EQ(fake.recorder().calls, expected);
  }
}

}  // namespace
}  // namespace summa::test
