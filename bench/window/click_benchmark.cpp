// summa_window_click_bench PRESS_TOOL [CLICKS] [TOOL_RUNS]: in a temporary
// directory holding "12 30", times a click on Button1 against the headless
// press tool PRESS_TOOL (summa-press) doing the same press. The click is
// timed from the delivery of the mouse release, as the window system hands it
// to the window, until its handling returns: the button redrawn up, the
// labels set and sized, "otvet.txt" written and closed. The tool is timed
// from its spawn until it has exited: start, press, the labels' texts
// printed. Clicks and tool runs take turns; medians are compared.
//
// Beside that, not judged: the sum action alone inside this process, with
// the labels' texts kept in strings (what the tool does once started), the
// share of the click that is Qt redrawing the released button, and the
// labels' repaint that follows the click.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "Unit1.h"
#include "backend_qt.h"
#include "child_process.h"
#include "sum_action.h"

namespace {

// The display summa-press uses: the three texts, kept.
class StringDisplay final : public summa::SumDisplay {
 public:
  void ShowFirstNumber(std::string_view text) override { first_ = text; }
  void ShowSecondNumber(std::string_view text) override { second_ = text; }
  void ShowSum(std::string_view text) override { sum_ = text; }
  const std::string& Sum() const { return sum_; }

 private:
  std::string first_, second_, sum_;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Mouse events with their own clock, far enough apart that no two clicks
// make a double click.
class Mouse {
 public:
  Mouse(QWindow& window, QPoint at) : window_(window), at_(at) {}
  void Press() { Send(Qt::LeftButton, QEvent::MouseButtonPress); }
  void Release() { Send(Qt::NoButton, QEvent::MouseButtonRelease); }

 private:
  void Send(Qt::MouseButtons held, QEvent::Type type) {
    timestamp_ += 1000;
    qt_handleMouseEvent(&window_, at_, window_.mapToGlobal(at_), held, Qt::LeftButton, type,
                        Qt::NoModifier, timestamp_);
  }

  QWindow& window_;
  QPoint at_;
  int timestamp_ = 0;
};

double Microseconds(const QElapsedTimer& timer) {
  return static_cast<double>(timer.nsecsElapsed()) / 1000.0;
}

// One run of the press tool in the current directory, from its spawn until
// it has exited; nothing when it failed or printed other labels.
std::optional<double> RunPressTool(const char* tool) {
  const auto run = summa::bench::RunChild(tool, nullptr);
  if (!run || !run->succeeded || run->output != "12\n30\nСумма=42\n") return std::nullopt;
  return run->elapsed_us;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PRESS_TOOL [CLICKS] [TOOL_RUNS]\n", argv[0]);
    return 2;
  }
  const char* tool = argv[1];
  const int presses = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2000;
  const int tool_runs = std::clamp(argc > 3 ? std::atoi(argv[3]) : 200, 1, presses);
  const int tool_every = presses / tool_runs;
  QTemporaryDir directory;
  if (!directory.isValid() || !QDir::setCurrent(directory.path())) return 1;
  QFile input("zifra.txt");
  if (!input.open(QIODevice::WriteOnly) || input.write("12 30") != 5) return 1;
  input.close();

  forms::TApplication application(forms::qt::CreateBackend({}));
  forms::Application->CreateForm(Form1);
  Form1->Show();
  QWidget* form = forms::qt::NativeWidget(Form1->Peer());
  QWidget* button = forms::qt::NativeWidget(Form1->Button1->Peer());
  const auto* sum_label = qobject_cast<QLabel*>(forms::qt::NativeWidget(Form1->Label4->Peer()));
  if (!QTest::qWaitForWindowExposed(form)) return 1;
  Mouse mouse(*form->windowHandle(), button->mapTo(form, button->rect().center()));

  std::vector<double> click_us, repainted_us, redraw_us, press_us, tool_us;
  StringDisplay display;
  for (int i = 0; i < presses; ++i) {
    // Each press must really write the result: it starts without one.
    QFile::remove("otvet.txt");
    Form1->Label4->SetCaption("Label4");
    mouse.Press();
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    mouse.Release();
    click_us.push_back(Microseconds(timer));
    QCoreApplication::processEvents();
    repainted_us.push_back(Microseconds(timer));
    if (sum_label->text() != "Сумма=42" || !QFile::exists("otvet.txt")) {
      std::fprintf(stderr, "click %d did not press\n", i);
      return 1;
    }

    // The share of the click that is Qt redrawing the released button.
    timer.start();
    button->repaint();
    redraw_us.push_back(Microseconds(timer));

    QFile::remove("otvet.txt");
    timer.start();
    summa::RunSumAction(display);
    press_us.push_back(Microseconds(timer));
    if (display.Sum() != "Сумма=42" || !QFile::exists("otvet.txt")) return 1;

    if (i % tool_every != 0 || static_cast<int>(tool_us.size()) == tool_runs) continue;
    QFile::remove("otvet.txt");
    const std::optional<double> run = RunPressTool(tool);
    if (!run || !QFile::exists("otvet.txt")) {
      std::fprintf(stderr, "%s did not press\n", tool);
      return 1;
    }
    tool_us.push_back(*run);
  }

  const double click = Median(click_us), tool_run = Median(tool_us);
  const double press = Median(press_us);
  const double ratio = click / tool_run;
  std::printf("a press, median of %d clicks and %zu runs of the press tool\n", presses,
              tool_us.size());
  std::printf("  press tool, spawn to exit:   %.1f us\n", tool_run);
  std::printf("  click until labels and file: %.1f us\n", click);
  std::printf("  click ratio %.3f against the press tool (goal at most 1.2): %s\n", ratio,
              ratio <= 1.2 ? "met" : "missed");
  // Inside one process the click is measured against the sum action alone;
  // most of the difference is Qt's, which redraws the released button before
  // it reports the click.
  std::printf("  in this process (not judged): the sum action alone %.1f us, click ratio %.2f\n",
              press, click / press);
  std::printf("    of the click, Qt redrawing the released button: %.1f us\n", Median(redraw_us));
  std::printf("    click until the labels are repainted too:       %.1f us\n",
              Median(repainted_us));
  return 0;
}
