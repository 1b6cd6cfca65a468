// summa-press: one press of the sum button in the current directory, with
// the console for a window. Prints the texts of Label1, Label2 and Label4
// (UTF-8, one per line) as they stand after the press; a failure also prints
// the text its message box would show to stderr.
//
// Exit status: 0 the press succeeded, 1 it failed (the box text is on
// stderr), 2 the tool could not print all of that (stdout closed, a full
// device), whatever the press did; then a message says why on stderr.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "io_error.h"
#include "os_file.h"
#include "sum_action.h"

namespace {

constexpr int kPressFailed = 1;
constexpr int kCouldNotPrint = 2;

// Writes the text and a line end, and pushes it out at once, so that a
// failure shows here and not unnoticed at exit. The stream's error flag is
// asked too: some C runtimes report a failed write only there.
bool PrintLines(std::FILE* stream, const std::string& text) {
  const bool written = std::fprintf(stream, "%s\n", text.c_str()) >= 0;
  return std::fflush(stream) == 0 && written && std::ferror(stream) == 0;
}

class ConsoleDisplay final : public summa::SumDisplay {
 public:
  void ShowFirstNumber(std::string_view text) override { label1_ = text; }
  void ShowSecondNumber(std::string_view text) override { label2_ = text; }
  void ShowSum(std::string_view text) override { label4_ = text; }

  bool Print() const { return PrintLines(stdout, label1_ + '\n' + label2_ + '\n' + label4_); }

 private:
  // The labels' captions until a press reaches them.
  std::string label1_ = "Label1";
  std::string label2_ = "Label2";
  std::string label4_ = "Label4";
};

}  // namespace

int main() {
  summa::os::PrepareProcess();
  ConsoleDisplay display;
  std::string box_text;
  try {
    summa::RunSumAction(display);
  } catch (const summa::Exception& failure) {
    box_text = summa::FailureBoxText(failure.Message());
  }
  // The box text goes out even when the labels could not.
  const bool labels_printed = display.Print();
  const int labels_error = errno;
  const bool box_printed = box_text.empty() || PrintLines(stderr, box_text);
  if (!labels_printed || !box_printed) {
    const int error = labels_printed ? errno : labels_error;
    std::fprintf(stderr, "summa-press: cannot print the result: %s\n", std::strerror(error));
    return kCouldNotPrint;
  }
  return box_text.empty() ? 0 : kPressFailed;
}
