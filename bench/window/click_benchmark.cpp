// summa_window_click_bench [PRESSES]: in a temporary directory holding
// "12 30", times a click on Button1 against the headless press that
// summa-press makes (the sum action with the labels' texts kept in strings).
// The click is timed from the delivery of the mouse release, as the window
// system hands it to the window, until its handling returns: the button
// redrawn up, the labels set and sized, "otvet.txt" written and closed. The
// labels' repaint that follows, and the share of the button's redraw, are
// reported, not judged. Both run in turns in one process; medians are
// compared.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Unit1.h"
#include "backend_qt.h"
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

}  // namespace

int main(int argc, char** argv) {
  const int presses = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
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

  std::vector<double> click_us, repainted_us, redraw_us, press_us;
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
  }

  const double click = Median(click_us), press = Median(press_us);
  const double ratio = click / press;
  std::printf("a press, median of %d each\n", presses);
  std::printf("  headless press:              %.1f us\n", press);
  std::printf("  click until labels and file: %.1f us\n", click);
  std::printf("  of it, the button's redraw:  %.1f us (not judged)\n", Median(redraw_us));
  std::printf("  click until repainted:       %.1f us (not judged)\n", Median(repainted_us));
  std::printf("  click ratio %.3f (goal at most 1.2): %s\n", ratio,
              ratio <= 1.2 ? "met" : "missed");
  return 0;
}
