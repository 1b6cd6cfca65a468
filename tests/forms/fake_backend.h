// A backend without a toolkit: it records what the forms code asks of it, as
// one line per call in the order of the calls, and keeps each control's last
// state, so that tests read the rules of forms.cpp off what it was told.
// Text is measured by a fixed rule (FakeTextSize), so that sizes are known
// in advance.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend.h"
#include "forms.h"

namespace summa::test {

// The fixed measure: each character (code point) is half the font's height
// wide, a line is the font's height high; words are wrapped at the width, and
// a word wider than the width widens the result.
forms::Size FakeTextSize(std::string_view utf8, const forms::FontDesign& font, int width);

// The system's colours a fake backend reports unless told others: a light
// theme, no high contrast.
inline constexpr forms::SystemColors kLightSystem = {.window = {255, 255, 255},
                                                     .window_text = {0, 0, 0},
                                                     .button_face = {240, 240, 240},
                                                     .button_text = {0, 0, 0},
                                                     .high_contrast = false};

// A colour as "#rrggbb", for what the backend records.
std::string ColorText(const forms::Rgb& color);

// What the backend was asked, shared by it and the test.
struct Recorder {
  // "Label1.SetText 12", "Form1.Announce 12, 30", "ShowErrorBox File not
  // found.|summa" and so on.
  std::vector<std::string> calls;
  // Runs while the failure box is open, as a user does things meanwhile.
  std::function<void()> while_box_open;

  // The calls whose line starts with the prefix.
  std::vector<std::string> CallsStartingWith(std::string_view prefix) const;
};

class FakeControl final : public forms::ControlPeer {
 public:
  FakeControl(Recorder& recorder, const forms::ControlDesign& scaled,
              std::function<void()> on_click);

  void SetText(std::string_view utf8) override;
  void SetBounds(const forms::Rect& bounds) override;
  void SetFont(const forms::FontDesign& scaled) override;
  forms::Size MeasureText(std::string_view utf8, int width) const override;
  int LineWidth(std::string_view utf8, const forms::FontDesign& font) const override;
  void SetFocus() override;
  void SetColors(const forms::ControlColors& colors) override;

  // A click, as the toolkit delivers it; nothing for a label.
  void Click() const;

  const std::string& Name() const { return name_; }
  const std::string& Text() const { return text_; }
  const forms::Rect& Bounds() const { return bounds_; }
  const forms::FontDesign& Font() const { return font_; }
  // The colours it was told last; nothing before the first.
  const std::optional<forms::ControlColors>& DrawnIn() const { return colors_; }

 private:
  Recorder& recorder_;
  std::string name_;
  std::string text_;
  forms::Rect bounds_;
  forms::FontDesign font_;
  std::optional<forms::ControlColors> colors_;
  std::function<void()> on_click_;
};

class FakeForm final : public forms::FormPeer {
 public:
  FakeForm(Recorder& recorder, const forms::FormDesign& design, int pixels_per_inch,
           const forms::SystemColors& system, forms::DensityChanged on_density_changed,
           forms::ColorsChanged on_colors_changed);

  std::unique_ptr<forms::ControlPeer> CreateControl(const forms::ControlDesign& scaled,
                                                    std::function<void()> on_click) override;
  void Show() override;
  int PixelsPerInch() const override { return pixels_per_inch_; }
  void Announce(std::string_view utf8) override;
  forms::SystemColors Colors() const override { return system_; }
  void SetColors(const forms::ControlColors& colors) override;

  // The window has moved to a screen of this density.
  void MoveToDensity(int pixels_per_inch);
  // The system's colours are these now (a theme switched), as the toolkit
  // reports it.
  void SwitchColors(const forms::SystemColors& system);
  // The colours the window was told last; nothing before the first.
  const std::optional<forms::ControlColors>& DrawnIn() const { return colors_; }
  // The control made for that design name; fails the test when there is none.
  FakeControl& Control(std::string_view name) const;

 private:
  Recorder& recorder_;
  std::string name_;
  int pixels_per_inch_;
  forms::SystemColors system_;
  std::optional<forms::ControlColors> colors_;
  forms::DensityChanged on_density_changed_;
  forms::ColorsChanged on_colors_changed_;
  std::vector<FakeControl*> controls_;  // owned by the forms code
};

class FakeBackend final : public forms::Backend {
 public:
  FakeBackend(Recorder& recorder, int pixels_per_inch, const forms::SystemColors& system);

  std::string ApplicationTitle() const override { return "summa"; }
  int ScreenPixelsPerInch() const override { return pixels_per_inch_; }
  std::unique_ptr<forms::FormPeer> CreateForm(const forms::FormDesign& design, int pixels_per_inch,
                                              std::string_view application_title,
                                              forms::DensityChanged on_density_changed,
                                              forms::ColorsChanged on_colors_changed) override;
  void RunMessageLoop(forms::FormPeer& main_form) override;
  void CancelMouseCapture() override;
  void ShowErrorBox(std::string_view text, std::string_view caption) override;

  // The form made last.
  FakeForm& Form() const;

 private:
  Recorder& recorder_;
  int pixels_per_inch_;
  forms::SystemColors system_;
  FakeForm* form_ = nullptr;  // owned by the forms code
};

// The application object on a fake backend: forms::Application while it
// lives.
class FakeApplication {
 public:
  explicit FakeApplication(int pixels_per_inch = 96,
                           const forms::SystemColors& system = kLightSystem)
      : application_(MakeBackend(pixels_per_inch, system)) {}

  Recorder& recorder() { return recorder_; }
  FakeBackend& backend() const { return *backend_; }
  forms::TApplication& application() { return application_; }

 private:
  std::unique_ptr<FakeBackend> MakeBackend(int pixels_per_inch, const forms::SystemColors& system) {
    auto backend = std::make_unique<FakeBackend>(recorder_, pixels_per_inch, system);
    backend_ = backend.get();
    return backend;
  }

  Recorder recorder_;
  FakeBackend* backend_ = nullptr;  // owned by application_
  forms::TApplication application_;
};

}  // namespace summa::test
