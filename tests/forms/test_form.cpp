// The test form's design and handler.
#include "test_form.h"

namespace summa::test {

namespace {

constexpr forms::FontDesign kFont = {.family = "Sans",
                                     .height = -20,
                                     .bold = false,
                                     .italic = false,
                                     .color = forms::clWindowText,
                                     .charset = forms::FontCharset::kDefault,
                                     .pitch = forms::FontPitch::kVariable,
                                     .kind = forms::FontKind::kSwiss};

// The name doubles as the caption, so an autosized "A" measures 10 by 20, not the 100 by 30 given
// here. The values are positional and must follow ControlDesign's field order.
forms::ControlDesign Label(std::string_view name, int top, bool auto_size) {
  return {name,  forms::ControlKind::kLabel,
          10,    top,
          100,   30,
          name,  forms::clWhite,
          kFont, auto_size,
          true,  -1,
          ""};
}

}  // namespace

// Go stays last, because the focus test copies the last control as its button template.
const forms::FormDesign kTestDesign = {
    .name = "Test",
    .class_name = "TTest",
    .caption = "Test",
    .left = 0,
    .top = 0,
    .width = 400,
    .height = 300,
    .color = forms::clWhite,
    .font = kFont,
    .pixels_per_inch = 96,
    .text_height = 13,
    .sizeable = true,
    .controls =
        {
            Label("A", 10, true),
            Label("B", 50, true),
            Label("C", 90, true),
            Label("Fixed", 130, false),
            {"Go", forms::ControlKind::kButton, 10, 200, 150, 40, "Go", forms::clBtnFace, kFont,
             false, false, 0, "GoClick"},
        },
};

TestForm::TestForm(const forms::FormDesign& design) : TForm(nullptr, design) {
  // The name must match the one in Go's design entry. on_go is looked up at each click, so a test
  // may set it after construction; unset, a click does nothing.
  Publish("GoClick", [this](forms::TObject* /*sender*/) {
    if (on_go) on_go(*this);
  });
}

}  // namespace summa::test
