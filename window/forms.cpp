// The class-library stand-in: ownership, loading forms from their design,
// label autosizing, colours, focus, event dispatch, what screen readers are
// told after an event, and the failure box.
#include "forms.h"

#include <algorithm>
#include <utility>

#include "form_colors.h"
#include "io_error.h"

namespace forms {

TApplication* Application = nullptr;

int Scale(int value, int pixels_per_inch, int designed_pixels_per_inch) {
  const long long product = static_cast<long long>(value) * pixels_per_inch;
  const long long half = designed_pixels_per_inch / 2;
  return static_cast<int>(product >= 0 ? (product + half) / designed_pixels_per_inch
                                       : (product - half) / designed_pixels_per_inch);
}

Size OuterSize(const FormDesign& design, int pixels_per_inch, Size designed_frame, Size frame) {
  const int designed = design.pixels_per_inch;
  return {Scale(design.width - designed_frame.width, pixels_per_inch, designed) + frame.width,
          Scale(design.height - designed_frame.height, pixels_per_inch, designed) + frame.height};
}

namespace {

ControlDesign ScaledControl(const ControlDesign& design, int pixels_per_inch, int designed) {
  ControlDesign scaled = design;
  scaled.left = Scale(design.left, pixels_per_inch, designed);
  scaled.top = Scale(design.top, pixels_per_inch, designed);
  scaled.width = Scale(design.width, pixels_per_inch, designed);
  scaled.height = Scale(design.height, pixels_per_inch, designed);
  scaled.font.height = Scale(design.font.height, pixels_per_inch, designed);
  return scaled;
}

}  // namespace

// --- Line breaks ---

// Greedy, as the toolkits wrap: a line takes the next word while the line
// with it, and the spaces after it, fits (LineWidth knows whether those
// spaces count). The spaces before a paragraph's first word belong to its
// first line.
std::vector<std::string> WrapLines(const ControlPeer& peer, std::string_view text,
                                   const FontDesign& font, int width) {
  std::vector<std::string> lines;
  std::size_t paragraph_start = 0;
  for (;;) {
    const std::size_t paragraph_end = std::min(text.find('\n', paragraph_start), text.size());
    const std::string_view paragraph =
        text.substr(paragraph_start, paragraph_end - paragraph_start);
    std::string line;
    bool paragraph_begins = true;
    std::size_t at = 0;
    while (at < paragraph.size()) {
      const std::size_t word_start = paragraph.find_first_not_of(' ', at);
      if (word_start == std::string_view::npos) break;
      const std::size_t word_end = std::min(paragraph.find(' ', word_start), paragraph.size());
      const std::size_t next_word =
          std::min(paragraph.find_first_not_of(' ', word_end), paragraph.size());
      // The word with the spaces before it, unless it starts a line after a break.
      const std::string_view gap = paragraph.substr(at, word_start - at);
      const std::string_view word = paragraph.substr(word_start, word_end - word_start);
      const std::string_view spaces_after = paragraph.substr(word_end, next_word - word_end);
      std::string candidate = line.empty() && !paragraph_begins
                                  ? std::string(word)
                                  : line + std::string(gap) + std::string(word);
      paragraph_begins = false;
      if (!line.empty() && peer.LineWidth(candidate + std::string(spaces_after), font) > width) {
        lines.push_back(line + std::string(gap));
        line = std::string(word);
      } else {
        line = std::move(candidate);
      }
      at = word_end;
    }
    lines.push_back(std::move(line));
    if (paragraph_end == text.size()) break;
    paragraph_start = paragraph_end + 1;
  }
  return lines;
}

// Widening the scaled width keeps each designed line whole, but may let a
// line take the next word where the new font is relatively narrower: then
// the least width that holds every designed line, if that keeps them.
int WrapWidthKeepingDesignedLines(const ControlPeer& peer, std::string_view text,
                                  const ControlDesign& design, const ControlDesign& scaled) {
  const std::vector<std::string> designed = WrapLines(peer, text, design.font, design.width);
  int needed = 0;
  for (const std::string& line : designed)
    needed = std::max(needed, peer.LineWidth(line, scaled.font));
  const int widened = std::max(scaled.width, needed);
  for (const int width : {widened, needed}) {
    if (WrapLines(peer, text, scaled.font, width) == designed) return width;
  }
  return widened;
}

// --- TComponent ---

TComponent::TComponent(TComponent* owner, std::string_view name) : owner_(owner), name_(name) {}

TComponent::~TComponent() { DestroyComponents(); }

void TComponent::DestroyComponents() {
  while (!components_.empty()) components_.pop_back();
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  for (const auto& component : components_) {
    if (component->Name() == name) return component.get();
  }
  return nullptr;
}

// --- TControl, TLabel, TButton ---

TControl::TControl(TForm& form, const ControlDesign& design, int pixels_per_inch)
    : TComponent(&form, design.name),
      form_(form),
      design_(design),
      scaled_(ScaledControl(design, pixels_per_inch, form.Design().pixels_per_inch)),
      bounds_{scaled_.left, scaled_.top, scaled_.width, scaled_.height},
      caption_(design.caption) {}

void TControl::Rescale(const TForm& form) {
  scaled_ = ScaledControl(design_, form.PixelsPerInch(), form.Design().pixels_per_inch);
  peer_->SetFont(scaled_.font);
  SetBounds({scaled_.left, scaled_.top, scaled_.width, scaled_.height});
}

void TControl::Recolor(const SystemColors& system) {
  peer_->SetColors(ControlColorsOf(design_, system));
}

void TControl::SetBounds(const Rect& bounds) {
  bounds_ = bounds;
  peer_->SetBounds(bounds);
}

void TControl::SetCaptionText(std::string_view text) {
  caption_ = text;
  peer_->SetText(text);
}

void TControl::Dispatch(const std::function<void()>& handler) {
  if (Application->ShowingFailure()) return;
  form_.ForgetWrittenLabels();
  try {
    handler();
  } catch (const std::exception& failure) {
    // Labels written before the failure are news too; the box comes after.
    form_.AnnounceWrittenLabels();
    Application->HandleException(failure);
    return;
  }
  form_.AnnounceWrittenLabels();
}

TLabel::TLabel(TForm& form, const ControlDesign& design, int pixels_per_inch)
    : TControl(form, design, pixels_per_inch) {
  peer_ = form.Peer().CreateControl(Scaled(), nullptr);
  Recolor(form.Colors());
  AdjustBounds();
}

void TLabel::SetCaption(std::string_view text) {
  SetCaptionText(text);
  AdjustBounds();
  written_ = true;
}

void TLabel::Rescale(const TForm& form) {
  TControl::Rescale(form);
  AdjustBounds();
}
bool TLabel::TakeWritten() { return std::exchange(written_, false); }

// At another density than the design's, a word-wrapped label is wrapped
// where its designed lines still fit.
void TLabel::AdjustBounds() {
  if (!Design().auto_size) return;
  const Rect& current = Bounds();
  int width = current.width;
  if (Design().word_wrap && Form().PixelsPerInch() != Form().Design().pixels_per_inch) {
    width = std::max(width, WrapWidthKeepingDesignedLines(Peer(), Caption(), Design(), Scaled()));
  }
  const Size size = Peer().MeasureText(Caption(), width);
  SetBounds({current.left, current.top, size.width, size.height});
}

TButton::TButton(TForm& form, const ControlDesign& design, int pixels_per_inch)
    : TControl(form, design, pixels_per_inch) {
  peer_ = form.Peer().CreateControl(Scaled(), [this] { Click(); });
  Recolor(form.Colors());
}

void TButton::Click() {
  Dispatch([this] {
    if (OnClick) OnClick(this);
  });
}

// --- TForm ---

// The screen's density is a first guess; the window may know its own.
TForm::TForm(TComponent* owner, const FormDesign& design)
    : TComponent(owner, design.name),
      design_(design),
      peer_(Application->Platform().CreateForm(
          design, Application->Platform().ScreenPixelsPerInch(), Application->Title(),
          [this](int pixels_per_inch) { Rescale(pixels_per_inch); },
          [this](const SystemColors& system) { Recolor(system); })),
      pixels_per_inch_(peer_->PixelsPerInch()),
      system_colors_(peer_->Colors()) {
  peer_->SetColors(FormColors(design_, system_colors_));
  CreateComponents();
}

void TForm::Rescale(int pixels_per_inch) {
  pixels_per_inch_ = pixels_per_inch;
  for (const auto& component : Components()) {
    if (auto* control = dynamic_cast<TControl*>(component.get())) control->Rescale(*this);
  }
}

// A report of the colours the form already has changes nothing, so that
// nothing flickers when a system tells of a change that left them alone.
void TForm::Recolor(const SystemColors& system) {
  if (system == system_colors_) return;
  system_colors_ = system;
  peer_->SetColors(FormColors(design_, system_colors_));
  for (const auto& component : Components()) {
    if (auto* control = dynamic_cast<TControl*>(component.get())) control->Recolor(system);
  }
}

void TForm::CreateComponents() {
  for (const ControlDesign& control : design_.controls) {
    switch (control.kind) {
      case ControlKind::kLabel:
        Insert(std::make_unique<TLabel>(*this, control, pixels_per_inch_));
        break;
      case ControlKind::kButton:
        Insert(std::make_unique<TButton>(*this, control, pixels_per_inch_));
        break;
      case ControlKind::kXPManifest:
        Insert(std::make_unique<TXPManifest>(this, control.name));
        break;
    }
  }
}

void TForm::Publish(std::string_view method, const std::function<void(TObject* sender)>& handler) {
  for (const auto& component : Components()) {
    auto* button = dynamic_cast<TButton*>(component.get());
    if (button != nullptr && button->Design().on_click == method) button->OnClick = handler;
  }
}

void TForm::ForgetWrittenLabels() {
  for (const auto& component : Components()) {
    if (auto* label = dynamic_cast<TLabel*>(component.get())) label->TakeWritten();
  }
}

// The components are in design order. The captions are read as one
// announcement, a pause between them.
void TForm::AnnounceWrittenLabels() {
  std::string announcement;
  for (const auto& component : Components()) {
    auto* label = dynamic_cast<TLabel*>(component.get());
    if (label == nullptr || !label->TakeWritten() || label->Caption().empty()) continue;
    if (!announcement.empty()) announcement += ", ";
    announcement += label->Caption();
  }
  if (!announcement.empty()) peer_->Announce(announcement);
}

void TForm::Show() {
  peer_->Show();
  // The first control in tab order takes the focus.
  TControl* first = nullptr;
  for (const auto& component : Components()) {
    auto* control = dynamic_cast<TControl*>(component.get());
    if (control == nullptr || control->Design().tab_order < 0) continue;
    if (first == nullptr || control->Design().tab_order < first->Design().tab_order)
      first = control;
  }
  if (first != nullptr) first->Peer().SetFocus();
}

// --- TApplication ---

TApplication::TApplication(std::unique_ptr<Backend> backend)
    : TComponent(nullptr, "Application"),
      backend_(std::move(backend)),
      title_(backend_->ApplicationTitle()) {
  Application = this;
}

TApplication::~TApplication() {
  // The forms' native windows go before the toolkit itself.
  DestroyComponents();
  if (Application == this) Application = nullptr;
}

void TApplication::Run() {
  if (main_form_ == nullptr) return;
  main_form_->Show();
  backend_->RunMessageLoop(main_form_->Peer());
}

void TApplication::HandleException(const std::exception& failure) {
  backend_->CancelMouseCapture();
  ShowFailureMessage(failure);
}

void TApplication::ShowFailureMessage(const std::exception& failure) {
  // Cleared however the box ends, even by a failure of the toolkit.
  struct Showing {
    bool& flag;
    explicit Showing(bool& f) : flag(f) { flag = true; }
    ~Showing() { flag = false; }
    Showing(const Showing&) = delete;
    Showing& operator=(const Showing&) = delete;
  } showing(showing_failure_);
  backend_->ShowErrorBox(summa::FailureBoxText(failure.what()), title_);
}

}  // namespace forms
