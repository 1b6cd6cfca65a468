// A small form for the rules that the program's own form cannot show: four
// labels and a button, whose click runs what the test gives it.
#pragma once

#include <functional>
#include <string_view>

#include "forms.h"

namespace summa::test {

// "A", "B" and "C" (autosized, word wrapped), "Fixed" (not autosized) and
// the button "Go", which runs GoClick.
extern const forms::FormDesign kTestDesign;

class TestForm : public forms::TForm {
 public:
  explicit TestForm(const forms::FormDesign& design = kTestDesign);

  forms::TLabel& Label(std::string_view name) const { return *Field<forms::TLabel>(name); }
  forms::TButton& Go() const { return *Field<forms::TButton>("Go"); }

  // What a click on Go runs.
  std::function<void(TestForm& form)> on_go;
};

}  // namespace summa::test
