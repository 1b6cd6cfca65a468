// The recording backend.
#include "fake_backend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <utility>

namespace summa::test {

namespace {

std::string BoundsText(const forms::Rect& bounds) {
  return std::to_string(bounds.left) + "," + std::to_string(bounds.top) + " " +
         std::to_string(bounds.width) + "x" + std::to_string(bounds.height);
}

// Code points: every byte but UTF-8's continuation bytes.
int Characters(std::string_view utf8) {
  // Masking with 0xC0 leaves only the top two bits, so a negative char compares correctly too.
  // "Сумма=3" is 12 bytes and counts as 7, since the second byte of each Cyrillic letter is
  // skipped.
  return static_cast<int>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string ColorsText(const forms::ControlColors& colors) {
  return ColorText(colors.text) + " on " +
         (colors.background ? ColorText(*colors.background) : std::string("none"));
}

}  // namespace

std::string ColorText(const forms::Rgb& color) {
  // Room for "#", six hex digits and the terminating null. The zero padding keeps the width fixed,
  // so {49, 54, 59} gives "#31363b" and a zero component still takes two digits.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", color.red, color.green, color.blue);
  return text;
}

forms::Size FakeTextSize(std::string_view utf8, const forms::FontDesign& font, int width) {
  // The sign of the font height is dropped, so -16 and 16 measure alike. Halving is whole-number
  // division: a height of 13 gives characters 6 wide.
  const int line_height = std::abs(font.height);
  const int space = line_height / 2;
  int widest = 0;
  int line = 0;  // width of the line so far
  int lines = 1;
  std::size_t start = 0;
  // "<=" lets an empty text through once, as one empty word, so it measures 0 wide and one line
  // high. The pass that reaches the end sets start to size + 1, which ends the loop.
  while (start <= utf8.size()) {
    std::size_t end = utf8.find(' ', start);
    if (end == std::string_view::npos) end = utf8.size();
    const int word = space * Characters(utf8.substr(start, end - start));
    // The first word of a line never wraps, however wide it is. At height 16, "ab cd" has two
    // words of 16 and a space of 8: at width 40 it stays on one line (40x16), at width 30 it takes
    // two (16x32). The sum is kept apart from width, so the largest int can be passed as width
    // without overflow.
    if (line > 0 && line + space + word > width) {
      ++lines;
      line = word;
    } else {
      line += (line > 0 ? space : 0) + word;
    }
    widest = std::max(widest, line);
    start = end + 1;
  }
  return {widest, lines * line_height};
}

std::vector<std::string> Recorder::CallsStartingWith(std::string_view prefix) const {
  std::vector<std::string> found;
  for (const std::string& call : calls) {
    if (call.starts_with(prefix)) found.push_back(call);
  }
  return found;
}

// --- FakeControl ---

FakeControl::FakeControl(Recorder& recorder, const forms::ControlDesign& scaled,
                         std::function<void()> on_click)
    : recorder_(recorder),
      name_(scaled.name),
      text_(scaled.caption),
      bounds_{scaled.left, scaled.top, scaled.width, scaled.height},
      font_(scaled.font),
      on_click_(std::move(on_click)) {
  // The caption, bounds and font given here are already the control's state, but only the bounds
  // are recorded; no SetText or SetFont line stands for them.
  recorder_.calls.push_back(name_ + ".Create " + BoundsText(bounds_));
}

void FakeControl::SetText(std::string_view utf8) {
  text_ = utf8;
  recorder_.calls.push_back(name_ + ".SetText " + text_);
}

void FakeControl::SetBounds(const forms::Rect& bounds) {
  bounds_ = bounds;
  recorder_.calls.push_back(name_ + ".SetBounds " + BoundsText(bounds));
}

// Only the height is recorded, but the whole font is kept. MeasureText uses it from here on, so a
// new font has to be sent before the text is measured again.
void FakeControl::SetFont(const forms::FontDesign& scaled) {
  font_ = scaled;
  recorder_.calls.push_back(name_ + ".SetFont " + std::to_string(scaled.height));
}

forms::Size FakeControl::MeasureText(std::string_view utf8, int width) const {
  return FakeTextSize(utf8, font_, width);
}

// The text on one line: a width no line of it passes.
int FakeControl::LineWidth(std::string_view utf8, const forms::FontDesign& font) const {
  // Measures in the font passed in, not in the one the control was last given.
  return FakeTextSize(utf8, font, std::numeric_limits<int>::max()).width;
}

void FakeControl::SetFocus() { recorder_.calls.push_back(name_ + ".SetFocus"); }

void FakeControl::SetColors(const forms::ControlColors& colors) {
  colors_ = colors;
  recorder_.calls.push_back(name_ + ".SetColors " + ColorsText(colors));
}

void FakeControl::Click() const {
  // An empty std::function throws when called, hence the check. The handler runs to its end before
  // Click returns, so a test can read the results on the next line.
  if (on_click_) on_click_();
}

// --- FakeForm ---

FakeForm::FakeForm(Recorder& recorder, const forms::FormDesign& design, int pixels_per_inch,
                   const forms::SystemColors& system, forms::DensityChanged on_density_changed,
                   forms::ColorsChanged on_colors_changed)
    : recorder_(recorder),
      name_(design.name),
      pixels_per_inch_(pixels_per_inch),
      system_(system),
      on_density_changed_(std::move(on_density_changed)),
      on_colors_changed_(std::move(on_colors_changed)) {}

std::unique_ptr<forms::ControlPeer> FakeForm::CreateControl(const forms::ControlDesign& scaled,
                                                            std::function<void()> on_click) {
  auto control = std::make_unique<FakeControl>(recorder_, scaled, std::move(on_click));
  // The caller owns the control; this pointer only lets Control find it, and is good for as long
  // as the caller keeps it.
  controls_.push_back(control.get());
  return control;
}

void FakeForm::Show() { recorder_.calls.push_back(name_ + ".Show"); }

void FakeForm::Announce(std::string_view utf8) {
  recorder_.calls.push_back(name_ + ".Announce " + std::string(utf8));
}

void FakeForm::SetColors(const forms::ControlColors& colors) {
  colors_ = colors;
  recorder_.calls.push_back(name_ + ".SetColors " + ColorsText(colors));
}

void FakeForm::SwitchColors(const forms::SystemColors& system) {
  // Stored before the callback runs, so that Colors() already gives the new colours if asked from
  // inside it. The switch itself records nothing; any lines that follow come from what the
  // callback does.
  system_ = system;
  on_colors_changed_(system);
}

void FakeForm::MoveToDensity(int pixels_per_inch) {
  // Set first for the same reason: PixelsPerInch() must give the new density while the callback
  // lays the form out.
  pixels_per_inch_ = pixels_per_inch;
  on_density_changed_(pixels_per_inch);
}

FakeControl& FakeForm::Control(std::string_view name) const {
  // Searched in order of creation, so of two controls with the same name the first made is
  // returned.
  for (FakeControl* control : controls_) {
    if (control->Name() == name) return *control;
  }
  throw std::out_of_range("no control " + std::string(name));
}

// --- FakeBackend ---

FakeBackend::FakeBackend(Recorder& recorder, int pixels_per_inch, const forms::SystemColors& system)
    : recorder_(recorder), pixels_per_inch_(pixels_per_inch), system_(system) {}

std::unique_ptr<forms::FormPeer> FakeBackend::CreateForm(const forms::FormDesign& design,
                                                         int pixels_per_inch,
                                                         std::string_view /*application_title*/,
                                                         forms::DensityChanged on_density_changed,
                                                         forms::ColorsChanged on_colors_changed) {
  // The form gets its own copy of the system colours. SwitchColors changes that copy alone, and a
  // form made later starts again from the backend's.
  auto form =
      std::make_unique<FakeForm>(recorder_, design, pixels_per_inch, system_,
                                 std::move(on_density_changed), std::move(on_colors_changed));
  form_ = form.get();
  return form;
}

void FakeBackend::RunMessageLoop(forms::FormPeer& /*main_form*/) {
  // Returns at once without delivering events, so a test goes on after Run and clicks the controls
  // itself.
  recorder_.calls.emplace_back("RunMessageLoop");
}

void FakeBackend::CancelMouseCapture() { recorder_.calls.emplace_back("CancelMouseCapture"); }

void FakeBackend::ShowErrorBox(std::string_view text, std::string_view caption) {
  // Recorded before the callback, so whatever is done while the box is open lands after this line.
  // The box counts as closed when the callback returns.
  recorder_.calls.push_back("ShowErrorBox " + std::string(text) + "|" + std::string(caption));
  if (recorder_.while_box_open) recorder_.while_box_open();
}

FakeForm& FakeBackend::Form() const {
  if (form_ == nullptr) throw std::logic_error("no form was made");
  return *form_;
}

}  // namespace summa::test
