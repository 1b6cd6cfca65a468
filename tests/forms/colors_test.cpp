// Which colours the program's form is drawn in, on a backend that records:
// the design's in a light and in a dark theme, the system's with high
// contrast, and a theme switched while it runs, either way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Unit1.h"
#include "fake_backend.h"

namespace summa::test {
namespace {

// Breeze Dark's window, view and button colours.
constexpr forms::SystemColors kDarkSystem = {.window = {42, 46, 50},
                                             .window_text = {252, 252, 252},
                                             .button_face = {49, 54, 59},
                                             .button_text = {252, 252, 252},
                                             .high_contrast = false};
// Two contrast themes: a dark one (white on black, yellow button text) and
// a light one.
constexpr forms::SystemColors kNightSky = {.window = {0, 0, 0},
                                           .window_text = {255, 255, 255},
                                           .button_face = {0, 0, 0},
                                           .button_text = {255, 238, 50},
                                           .high_contrast = true};
constexpr forms::SystemColors kDesert = {.window = {255, 250, 239},
                                         .window_text = {61, 61, 61},
                                         .button_face = {255, 250, 239},
                                         .button_text = {32, 32, 32},
                                         .high_contrast = true};

// What the window and each control were told last, one line each, in
// design order: "Label1 #000000 on #ffff00".
std::vector<std::string> Drawn(const FakeForm& form) {
  const auto line = [](const std::string& name, const std::optional<forms::ControlColors>& colors) {
    if (!colors) return name + " never told";
    return name + " " + ColorText(colors->text) + " on " +
           (colors->background ? ColorText(*colors->background) : "none");
  };
  std::vector<std::string> lines = {line("Form1", form.DrawnIn())};
  for (const forms::ControlDesign& control : forms::TFORM1.controls) {
    if (control.kind == forms::ControlKind::kXPManifest) continue;
    lines.push_back(line(std::string(control.name), form.Control(control.name).DrawnIn()));
  }
  return lines;
}

// As designed: the green form, black numbers on their yellow, the olive
// description on its white, the button the system's.
std::vector<std::string> Designed(const std::string& button) {
  return {"Form1 #000000 on #c0dcc0",  "Label1 #000000 on #ffff00", "Label2 #000000 on #ffff00",
          "Label3 #808000 on #ffffff", "Label4 #000000 on #ffff00", "Button1 " + button};
}

// Everything in the system's colours, the labels without a fill.
std::vector<std::string> SystemOnly(const std::string& window, const std::string& labels,
                                    const std::string& button) {
  return {"Form1 " + window,  "Label1 " + labels, "Label2 " + labels,
          "Label3 " + labels, "Label4 " + labels, "Button1 " + button};
}

// Deliberate breaks this caught: the window text colour taken from the
// system (white numbers in the dark theme), the button's text taken as the
// designed black (on a dark face), high contrast ignored for the labels'
// fill, and the form's background left designed in high contrast.
TEST(ColorsTest, TheDesignOutsideHighContrastTheSystemsWithin) {
  const struct {
    const char* name;
    forms::SystemColors system;
    std::vector<std::string> drawn;
  } rows[] = {
      {"light", kLightSystem, Designed("#000000 on #f0f0f0")},
      {"dark", kDarkSystem, Designed("#fcfcfc on #31363b")},
      {"dark contrast theme", kNightSky,
       SystemOnly("#ffffff on #000000", "#ffffff on none", "#ffee32 on #000000")},
      {"light contrast theme", kDesert,
       SystemOnly("#3d3d3d on #fffaef", "#3d3d3d on none", "#202020 on #fffaef")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    FakeApplication fake(96, row.system);
    fake.application().CreateForm(Form1);
    EXPECT_EQ(Drawn(fake.backend().Form()), row.drawn);
    Form1 = nullptr;
  }
}

// A switch while the program runs is followed at once, either way and
// again, with the labels' texts and places kept and nothing announced; a
// report of the colours the form already has changes nothing. Deliberate
// breaks this caught: the switch not passed on to the controls (only the
// window recoloured), and the form keeping the colours it first had (the
// switch back drew nothing).
TEST(ColorsTest, ASwitchWhileRunningRecoloursKeepingTheTexts) {
  FakeApplication fake(96, kLightSystem);
  fake.application().CreateForm(Form1);
  FakeForm& form = fake.backend().Form();
  Form1->Label1->SetCaption("12");
  Form1->Label4->SetCaption("Сумма=42");
  const forms::Rect sum_bounds = form.Control("Label4").Bounds();

  const struct {
    const char* name;
    forms::SystemColors system;
    std::vector<std::string> drawn;
  } switches[] = {
      {"to a contrast theme", kNightSky,
       SystemOnly("#ffffff on #000000", "#ffffff on none", "#ffee32 on #000000")},
      {"back", kLightSystem, Designed("#000000 on #f0f0f0")},
      {"to a dark theme", kDarkSystem, Designed("#fcfcfc on #31363b")},
      {"to another contrast theme", kDesert,
       SystemOnly("#3d3d3d on #fffaef", "#3d3d3d on none", "#202020 on #fffaef")},
  };
  for (const auto& row : switches) {
    SCOPED_TRACE(row.name);
    fake.recorder().calls.clear();
    form.SwitchColors(row.system);
    EXPECT_EQ(Drawn(form), row.drawn);
    EXPECT_EQ(Form1->Colors(), row.system);
    EXPECT_EQ(form.Control("Label1").Text(), "12");
    EXPECT_EQ(form.Control("Label4").Text(), "Сумма=42");
    EXPECT_EQ(form.Control("Label4").Bounds(), sum_bounds);
    for (const std::string& call : fake.recorder().calls)
      EXPECT_NE(call.find(".SetColors"), std::string::npos) << call;
  }
  fake.recorder().calls.clear();
  form.SwitchColors(kDesert);
  EXPECT_EQ(fake.recorder().calls, std::vector<std::string>{});
  Form1 = nullptr;
}

}  // namespace
}  // namespace summa::test
