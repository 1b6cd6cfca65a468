// A small stand-in for the window class library the program is written
// against: components owned by their owner, forms loaded from design data,
// labels, buttons, and the application object that runs the message loop and
// shows failures. The toolkit behind it is a Backend (backend.h).
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "backend.h"
#include "form_design.h"

namespace forms {

class TObject {
 public:
  virtual ~TObject() = default;
};

// A component is owned by its owner, which frees it (and everything it
// owns) when it is freed itself.
class TComponent : public TObject {
 public:
  TComponent(TComponent* owner, std::string_view name);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  const std::string& Name() const { return name_; }
  TComponent* Owner() const { return owner_; }
  const std::vector<std::unique_ptr<TComponent>>& Components() const { return components_; }
  TComponent* FindComponent(std::string_view name) const;

 protected:
  // Takes ownership; returns the component for convenience.
  template <class T>
  T* Insert(std::unique_ptr<T> component) {
    T* raw = component.get();
    components_.push_back(std::move(component));
    return raw;
  }
  // Frees the owned components, newest first.
  void DestroyComponents();

 private:
  TComponent* owner_;
  std::string name_;
  std::vector<std::unique_ptr<TComponent>> components_;
};

class TForm;

// A visible control on a form, realized by a ControlPeer.
class TControl : public TComponent {
 public:
  TControl(TForm& form, const ControlDesign& design, int pixels_per_inch);

  const ControlDesign& Design() const { return design_; }
  const TForm& Form() const { return form_; }
  // The design scaled to the screen.
  const ControlDesign& Scaled() const { return scaled_; }
  const Rect& Bounds() const { return bounds_; }
  const std::string& Caption() const { return caption_; }
  ControlPeer& Peer() const { return *peer_; }
  // Lays the control out afresh from its design for the form's new density:
  // font, place and size as a fresh start there gives them.
  virtual void Rescale(const TForm& form);
  // Draws the control in the colours the design gives it with these system
  // colours (form_colors.h).
  void Recolor(const SystemColors& system);

 protected:
  void SetBounds(const Rect& bounds);
  void SetCaptionText(std::string_view text);
  // Runs an event handler, unless a failure box is open; a failure leaving
  // the handler goes to the application. What the handler wrote into the
  // form's labels is announced to screen readers when it ends.
  void Dispatch(const std::function<void()>& handler);

 private:
  TForm& form_;
  const ControlDesign& design_;
  ControlDesign scaled_;
  Rect bounds_;
  std::string caption_;

 protected:
  std::unique_ptr<ControlPeer> peer_;
};

// The lines a text is broken into when wrapped at width in font, as the
// toolkits wrap it: at spaces, a word wider than the width on a line of its
// own, at a line break always. A line keeps the spaces at which it breaks.
// peer measures the lines (ControlPeer::LineWidth).
std::vector<std::string> WrapLines(const ControlPeer& peer, std::string_view text,
                                   const FontDesign& font, int width);

// The width to wrap a word-wrapped label's text at on a screen of another
// density than the design's, so that it keeps the lines it has in the
// design (at the designed width, in the designed font): its scaled width,
// or more where one of those lines needs more in the scaled font, as a line
// can, since text does not widen exactly in proportion to its font; or,
// where that width lets a line take the next word, the least width that
// holds each designed line. Where no width keeps them all, the widened one,
// which keeps the text from taking more lines than designed.
int WrapWidthKeepingDesignedLines(const ControlPeer& peer, std::string_view text,
                                  const ControlDesign& design, const ControlDesign& scaled);

// A label: sizes itself to its text (word wrapped, keeping left and top).
class TLabel : public TControl {
 public:
  TLabel(TForm& form, const ControlDesign& design, int pixels_per_inch);
  void SetCaption(std::string_view text);
  // Also sizes the label to its current text again, from its designed width.
  void Rescale(const TForm& form) override;
  // Whether the caption was set since the last call; clears the mark.
  bool TakeWritten();

 private:
  void AdjustBounds();

  bool written_ = false;
};

class TButton : public TControl {
 public:
  TButton(TForm& form, const ControlDesign& design, int pixels_per_inch);
  // What a click or the space bar runs.
  std::function<void(TObject* sender)> OnClick;
  // Runs OnClick as the toolkit does for a click.
  void Click();
};

// Brings the visual styles of the system into the program; no run-time duty.
class TXPManifest : public TComponent {
 public:
  TXPManifest(TComponent* owner, std::string_view name) : TComponent(owner, name) {}
};

// A form: a top-level window whose controls are created from its design.
class TForm : public TComponent {
 public:
  TForm(TComponent* owner, const FormDesign& design);

  const FormDesign& Design() const { return design_; }
  int PixelsPerInch() const { return pixels_per_inch_; }
  // The system's colours the form is drawn for.
  const SystemColors& Colors() const { return system_colors_; }
  FormPeer& Peer() const { return *peer_; }
  void Show();

  // Around an event handler of one of its controls: the first forgets which
  // labels were written before, the second has screen readers speak the
  // captions written since, in design order, when there are any. So a user
  // hears what an action changed without moving the focus, as a sighted
  // user sees it.
  void ForgetWrittenLabels();
  void AnnounceWrittenLabels();

 protected:
  // The component of the design with this name and class; a mismatch is a
  // fault of the build, reported at start-up.
  template <class T>
  T* Field(std::string_view name) const {
    if (T* component = dynamic_cast<T*>(FindComponent(name))) return component;
    throw std::logic_error("form has no component " + std::string(name));
  }
  // Connects the handler to every control whose design names it.
  void Publish(std::string_view method, const std::function<void(TObject* sender)>& handler);

 private:
  void CreateComponents();
  // The window has moved to a screen of another density.
  void Rescale(int pixels_per_inch);
  // The system's colours may have changed: the form and every control are
  // drawn afresh in what the design gives them with these, their texts kept.
  void Recolor(const SystemColors& system);

  const FormDesign& design_;
  std::unique_ptr<FormPeer> peer_;
  int pixels_per_inch_;
  SystemColors system_colors_;
};

// The application object: owns the forms, runs the message loop, and shows
// every failure that leaves an event handler.
class TApplication : public TComponent {
 public:
  // With the toolkit this build was made for (defined beside the backends,
  // so that the rest of this file links without any toolkit).
  TApplication();
  // With a backend of the caller's choice, e.g. one laid out for another
  // screen.
  explicit TApplication(std::unique_ptr<Backend> backend);
  ~TApplication() override;

  void Initialize() {}
  // Creates a form owned by the application; the first becomes the main form.
  template <class T>
  void CreateForm(T*& reference) {
    reference = Insert(std::make_unique<T>(this));
    if (main_form_ == nullptr) main_form_ = reference;
  }
  // Shows the main form and runs the message loop until it is closed.
  void Run();

  const std::string& Title() const { return title_; }
  TForm* MainForm() const { return main_form_; }
  Backend& Platform() const { return *backend_; }

  void HandleException(const std::exception& failure);
  void ShowFailureMessage(const std::exception& failure);
  // Whether a failure box is open. Event handlers do not run meanwhile, by
  // whatever route the event comes (a click, a screen reader's action, a
  // message sent by another program): a press must never run under the box
  // of the one before.
  bool ShowingFailure() const { return showing_failure_; }

 private:
  std::unique_ptr<Backend> backend_;
  std::string title_;
  TForm* main_form_ = nullptr;
  bool showing_failure_ = false;
};

// The one application object, alive from its construction to its end.
extern TApplication* Application;

}  // namespace forms
