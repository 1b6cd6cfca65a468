// summa-press: one press of the sum button in the current directory, with
// the console for a window. Prints the texts of Label1, Label2 and Label4
// (UTF-8, one per line) as they stand after the press; a failure also prints
// the text its message box would show to stderr and exits with 1.
#include <cstdio>
#include <string>

#include "io_error.h"
#include "sum_action.h"

namespace {

class ConsoleDisplay final : public summa::SumDisplay {
 public:
  void ShowFirstNumber(std::string_view text) override { label1_ = text; }
  void ShowSecondNumber(std::string_view text) override { label2_ = text; }
  void ShowSum(std::string_view text) override { label4_ = text; }

  void Print() const {
    std::printf("%s\n%s\n%s\n", label1_.c_str(), label2_.c_str(), label4_.c_str());
  }

 private:
  // The labels' captions until a press reaches them.
  std::string label1_ = "Label1";
  std::string label2_ = "Label2";
  std::string label4_ = "Label4";
};

}  // namespace

int main() {
  ConsoleDisplay display;
  try {
    summa::RunSumAction(display);
  } catch (const summa::Exception& failure) {
    display.Print();
    std::fprintf(stderr, "%s\n", summa::FailureBoxText(failure.Message()).c_str());
    return 1;
  }
  display.Print();
  return 0;
}
