// Presses of Button1 in a fresh working directory: what the labels and
// "otvet.txt" hold afterwards, and what a failure's box shows.
#include "press_test.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <functional>

#include "forms.h"
#include "window_fixture.h"

namespace {

const QStringList kDesignTexts = {"Label1", "Label2", "Label4"};

// A press of the button by a route other than a click on the window: none
// of them passes the window system's modality.
using PressRoute = std::function<void(QPushButton&)>;

// Each result label holds one word: one line as wide as the word, from the
// designed left and top.
void VerifySizedToText(const SummaWindow& window, const char* name, const QPoint& designed) {
  const QLabel* label = window.Label(name);
  const QFontMetrics metrics(label->font());
  const QRect expected(designed, QSize(metrics.horizontalAdvance(label->text()), metrics.height()));
  QVERIFY2(label->geometry() == expected, name);
}

}  // namespace

void PressTest::cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }

void PressTest::succeeds_data() {
  QTest::addColumn<QByteArray>("input");
  QTest::addColumn<QStringList>("labels");
  QTest::addColumn<QByteArray>("output");
  QTest::addColumn<bool>("sum_past_edge");

  QTest::newRow("12 and 30") << QByteArray("12 30") << QStringList{"12", "30", "Сумма=42"}
                             << ResultFileBytes("12", "30", "42") << false;
  QTest::newRow("long sum") << QByteArray("-2147483648\r\n-2147483648")
                            << QStringList{"-2147483648", "-2147483648", "Сумма=-4294967296"}
                            << ResultFileBytes("-2147483648", "-2147483648", "-4294967296") << true;
}

void PressTest::succeeds() {
  QFETCH(QByteArray, input);
  QFETCH(QStringList, labels);
  QFETCH(QByteArray, output);
  QFETCH(bool, sum_past_edge);
  WorkingDirectory directory;
  directory.Write("zifra.txt", input);
  SummaWindow window;
  const int start_sum_width = window.Label("Label4")->width();

  window.Press();

  QCOMPARE(ResultTexts(window), labels);
  QCOMPARE(directory.Read("otvet.txt"), std::optional(output));
  VerifySizedToText(window, "Label1", {416, 432});
  VerifySizedToText(window, "Label2", {416, 504});
  VerifySizedToText(window, "Label4", {776, 464});
  if (sum_past_edge) {
    // Wider than before from the same left edge, so further past the client
    // area's edge, where it is clipped.
    const QLabel* sum = window.Label("Label4");
    QVERIFY(sum->width() > start_sum_width);
    QVERIFY(sum->geometry().right() >= window.Form()->width());
  }
}

void PressTest::spaceBarPresses() {
  WorkingDirectory directory;
  directory.Write("zifra.txt", "5 7");
  SummaWindow window;
  QCOMPARE(QApplication::focusWidget(), window.Button());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  QCOMPARE(ResultTexts(window), (QStringList{"5", "7", "Сумма=12"}));
  // Enter is not the button's key outside a dialog.
  directory.Write("zifra.txt", "1 1");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCOMPARE(window.Label("Label4")->text(), "Сумма=12");
}

void PressTest::failureShowsBox_data() {
  QTest::addColumn<QByteArray>("input");  // null: no "zifra.txt"
  QTest::addColumn<bool>("output_is_directory");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("labels");

  // Stops at opening the input: labels unchanged, no output.
  QTest::newRow("missing input") << QByteArray() << false << "File not found." << kDesignTexts;
  // Stops at the reads' check: labels unchanged, no output.
  QTest::newRow("malformed token")
      << QByteArray("12 x") << false << "Invalid numeric input." << kDesignTexts;
  // Stops at opening the output: labels already show the new values, and
  // the directory in the output's place is untouched.
  QTest::newRow("output is a directory") << QByteArray("12 30") << true << "File access denied."
                                         << QStringList{"12", "30", "Сумма=42"};
}

void PressTest::failureShowsBox() {
  QFETCH(QByteArray, input);
  QFETCH(bool, output_is_directory);
  QFETCH(QString, text);
  QFETCH(QStringList, labels);
  WorkingDirectory directory;
  if (!input.isNull()) directory.Write("zifra.txt", input);
  if (output_is_directory) directory.MakeDirectory("otvet.txt");
  SummaWindow window;

  const SeenBox box = PressClosingBox(window);

  QVERIFY(box.seen);
  QCOMPARE(box.text, text);
  QCOMPARE(box.title, QString::fromStdString(forms::Application->Title()));
  QCOMPARE(box.icon, QMessageBox::Critical);
  QCOMPARE(box.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
  QCOMPARE(ResultTexts(window), labels);
  QCOMPARE(directory.IsDirectory("otvet.txt"), output_is_directory);
  if (!output_is_directory) QCOMPARE(directory.Read("otvet.txt"), std::nullopt);
}

void PressTest::boxBlocksTheWindow() {
  WorkingDirectory directory;
  SummaWindow window;
  bool button_reached = false;
  const SeenBox box = PressClosingBox(window, [&](QMessageBox&) {
    // A press that got through would now succeed.
    directory.Write("zifra.txt", "1 2");
    window.Press();
    button_reached = window.Label("Label1")->text() != "Label1";
  });
  QVERIFY(box.seen);
  QVERIFY(!button_reached);
  QVERIFY(box.owned_by_form);
  QVERIFY(box.application_modal);
  QCOMPARE(ResultTexts(window), kDesignTexts);
}

void PressTest::boxBlocksEveryRoute_data() {
  QTest::addColumn<PressRoute>("press");
  // What a screen reader or an automation tool sends.
  QTest::newRow("accessible press action") << PressRoute([](QPushButton& button) {
    QAccessible::queryAccessibleInterface(&button)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
  });
  QTest::newRow("click()") << PressRoute([](QPushButton& button) { button.click(); });
  QTest::newRow("animateClick()") << PressRoute([](QPushButton& button) { button.animateClick(); });
}

// While the box is open a press by any route is ignored: the labels keep
// their texts and no second sum action runs (it would now succeed and write
// "otvet.txt"). Once the box is closed the same route presses.
void PressTest::boxBlocksEveryRoute() {
  QFETCH(PressRoute, press);
  WorkingDirectory directory;
  SummaWindow window;
  QStringList under_box;
  bool written_under_box = true;
  const SeenBox box = PressClosingBox(window, [&](QMessageBox&) {
    directory.Write("zifra.txt", "1 2");
    press(*window.Button());
    // Animated clicks land a little later.
    QTest::qWait(400);
    under_box = ResultTexts(window);
    written_under_box = directory.Read("otvet.txt").has_value();
  });
  QVERIFY(box.seen);
  QCOMPARE(under_box, kDesignTexts);
  QVERIFY(!written_under_box);
  QCOMPARE(ResultTexts(window), kDesignTexts);

  press(*window.Button());
  const QStringList sum{"1", "2", "Сумма=3"};
  // Waits, then compares, so that a failure shows both sides. (QTRY_COMPARE
  // does both, but Qt 6.8's narrows a long to an int inside: a warning.)
  static_cast<void>(QTest::qWaitFor([&] { return ResultTexts(window) == sum; }));
  QCOMPARE(ResultTexts(window), sum);
  QCOMPARE(directory.Read("otvet.txt"), std::optional(ResultFileBytes("1", "2", "3")));
}

void PressTest::pressAfterBoxSucceeds() {
  WorkingDirectory directory;
  SummaWindow window;
  QVERIFY(PressClosingBox(window).seen);
  // Focus is back on the button, and the window takes the next press.
  QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == window.Button(); }));
  QCOMPARE(QApplication::activeWindow(), window.Form());
  directory.Write("zifra.txt", "12 30");
  window.Press();
  QCOMPARE(ResultTexts(window), (QStringList{"12", "30", "Сумма=42"}));
  QCOMPARE(directory.Read("otvet.txt"), std::optional(ResultFileBytes("12", "30", "42")));
}

void PressTest::keysOnFormReachBox_data() {
  QTest::addColumn<Qt::Key>("key");
  QTest::newRow("Return") << Qt::Key_Return;
  QTest::newRow("Enter") << Qt::Key_Enter;
  QTest::newRow("Escape") << Qt::Key_Escape;
  QTest::newRow("Space") << Qt::Key_Space;
}

// A compositor may leave the keyboard on the blocked form (sway does after
// a click on it): a key the box answers to, typed there through the window
// system, still closes the box, and the next press works.
void PressTest::keysOnFormReachBox() {
  QFETCH(Qt::Key, key);
  WorkingDirectory directory;
  SummaWindow window;
  bool closed_by_key = false;
  const SeenBox box = PressClosingBox(window, [&](QMessageBox& open) {
    QTest::keyClick(window.Form()->windowHandle(), key);
    closed_by_key = !open.isVisible();
  });
  QVERIFY(box.seen);
  QVERIFY(closed_by_key);
  directory.Write("zifra.txt", "2 3");
  window.Press();
  QCOMPARE(ResultTexts(window), (QStringList{"2", "3", "Сумма=5"}));
}

void PressTest::boxUndoesFrameButtons_data() {
  QTest::addColumn<Qt::WindowState>("state");
  QTest::newRow("minimised") << Qt::WindowMinimized;
  QTest::newRow("maximised") << Qt::WindowMaximized;
}

// Qt's own frame on Wayland offers minimise and maximise on the box too, and
// asks for them through the box's window: the box comes back as it was,
// still the open modal box, and its OK still closes it.
void PressTest::boxUndoesFrameButtons() {
  QFETCH(Qt::WindowState, state);
  WorkingDirectory directory;
  SummaWindow window;
  bool back = false;
  const SeenBox box = PressClosingBox(window, [&](QMessageBox& open) {
    const QSize size = open.size();
    open.windowHandle()->setWindowState(state);
    back = QTest::qWaitFor([&] {
      return open.isVisible() && open.windowState() == Qt::WindowNoState &&
             open.windowHandle()->windowState() == Qt::WindowNoState && open.size() == size &&
             QApplication::activeModalWidget() == &open;
    });
  });
  QVERIFY(box.seen);
  QVERIFY(back);
  QVERIFY(QApplication::activeModalWidget() == nullptr);
}
