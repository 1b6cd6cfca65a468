// The realized window against its design: every setting of the form and of
// each control reaches the widgets, and the start state is as designed.
#include "design_test.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QImageReader>
#include <QTest>
#include <QTimer>

#include "application_title.h"
#include "backend_qt.h"
#include "form_design.h"
#include "window_fixture.h"

namespace {

// The length goes along because a string_view need not end in a null.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A designed colour; the window text colour the design leaves to the system
// is the black it was designed in, over the design's own backgrounds.
QColor Designed(const forms::Color& color) {
  if (color.kind == forms::Color::Kind::kWindowText) return Qt::black;
  return QColor(color.red, color.green, color.blue);
}

// The kind of face, with serifs or without, goes as the style hint.
void VerifyFont(const QFont& font, const forms::FontDesign& design) {
  // A failed QCOMPARE returns from this helper alone: the test is marked failed, but the calling
  // test function runs on.
  QCOMPARE(font.family(), FromUtf8(design.family));
  // The design gives heights as negative numbers, Qt as positive pixels: -32 in the design is a
  // pixel size of 32.
  QCOMPARE(font.pixelSize(), -design.height);
  QCOMPARE(font.bold(), design.bold);
  QCOMPARE(font.italic(), design.italic);
  const QFont::StyleHint hint = design.kind == forms::FontKind::kRoman   ? QFont::Serif
                                : design.kind == forms::FontKind::kSwiss ? QFont::SansSerif
                                                                         : QFont::AnyStyle;
  QCOMPARE(font.styleHint(), hint);
}

}  // namespace

// Runs after each test function and each data row, so a window left behind fails the test that
// left it instead of disturbing the next one.
void DesignTest::cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }

void DesignTest::form() {
  const forms::FormDesign& design = forms::TFORM1;
  SummaWindow window;
  QWidget* form = window.Form();
  QCOMPARE(form->windowTitle(), FromUtf8(design.caption));
  QCOMPARE(form->frameGeometry(), QRect(design.left, design.top, design.width, design.height));
  QCOMPARE(form->palette().color(QPalette::Window), Designed(design.color));
  QVERIFY(form->autoFillBackground());
  VerifyFont(form->font(), design.font);
  QVERIFY(form->windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
  QVERIFY(form->windowFlags().testFlag(Qt::WindowSystemMenuHint));
  QCOMPARE(form->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  // The icon, for the window and the application, is the 32x32 one, pixel
  // for pixel what Qt's own reader makes of the icon file.
  QCOMPARE(form->windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
  QCOMPARE(QApplication::windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
  QImageReader reader(QStringLiteral(":/summa/mainicon.ico"));
  const QImage read = reader.read();
  QVERIFY2(!read.isNull(), qPrintable(reader.errorString()));
  const auto pixels = [](const QIcon& icon) {
    return icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
  };
  const QImage expected = read.convertToFormat(QImage::Format_ARGB32);
  QCOMPARE(pixels(form->windowIcon()), expected);
  QCOMPARE(pixels(QApplication::windowIcon()), expected);
  const std::string title = summa::ApplicationTitle(
      QCoreApplication::applicationFilePath().toStdString(),
      [](std::string_view utf8) { return QString::fromUtf8(utf8).toLower().toStdString(); });
  QCOMPARE(forms::Application->Title(), title);
  QCOMPARE(QCoreApplication::applicationName(), QString::fromStdString(title));
}

void DesignTest::controls_data() {
  QTest::addColumn<int>("index");
  for (std::size_t i = 0; i < forms::TFORM1.controls.size(); ++i) {
    const forms::ControlDesign& control = forms::TFORM1.controls[i];
    // No widget stands for this kind, and controls() fails on a row whose widget it can't find.
    if (control.kind == forms::ControlKind::kXPManifest) continue;
    // The row carries the position in the full design array, counting skipped entries. newRow
    // copies the name, so the temporary string may end here.
    QTest::newRow(std::string(control.name).c_str()) << static_cast<int>(i);
  }
}

void DesignTest::controls() {
  QFETCH(int, index);
  const forms::ControlDesign& design = forms::TFORM1.controls[static_cast<std::size_t>(index)];
  SummaWindow window;
  QWidget* widget = window.Form()->findChild<QWidget*>(FromUtf8(design.name));
  QVERIFY(widget != nullptr);
  QCOMPARE(widget->parentWidget(), window.Form());
  VerifyFont(widget->font(), design.font);
  QCOMPARE(widget->focusPolicy(), design.tab_order >= 0 ? Qt::StrongFocus : Qt::NoFocus);
  const QPoint designed_position(design.left, design.top);

  if (design.kind == forms::ControlKind::kButton) {
    auto* button = qobject_cast<QPushButton*>(widget);
    QVERIFY(button != nullptr);
    QCOMPARE(button->text(), FromUtf8(design.caption));
    QCOMPARE(button->geometry(), QRect(designed_position, QSize(design.width, design.height)));
    // The system's face, with the text colour the system gives it.
    QVERIFY(design.color == forms::clBtnFace);
    QCOMPARE(button->palette().color(QPalette::Button),
             QApplication::palette().color(QPalette::Button));
    QCOMPARE(button->palette().color(QPalette::ButtonText),
             QApplication::palette().color(QPalette::ButtonText));
    return;
  }

  auto* label = qobject_cast<QLabel*>(widget);
  QVERIFY(label != nullptr);
  QCOMPARE(label->text(), FromUtf8(design.caption));
  QCOMPARE(label->textFormat(), Qt::PlainText);
  QCOMPARE(label->wordWrap(), design.word_wrap);
  QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
  QCOMPARE(label->palette().color(QPalette::Window), Designed(design.color));
  QCOMPARE(label->palette().color(QPalette::WindowText), Designed(design.font.color));
  // Autosized: the caption wrapped at the designed width, from the designed
  // left and top.
  QVERIFY(design.auto_size);
  const QRect wrapped = QFontMetrics(label->font())
                            .boundingRect(QRect(0, 0, design.width, 100000),
                                          Qt::AlignLeft | Qt::TextWordWrap, label->text());
  QCOMPARE(label->geometry(), QRect(designed_position, wrapped.size()));
}

void DesignTest::startState() {
  SummaWindow window;
  QCOMPARE(ResultTexts(window), (QStringList{"Label1", "Label2", "Label4"}));
  // The description wraps over several lines.
  const QLabel* description = window.Label("Label3");
  QVERIFY2(description->height() >= 3 * QFontMetrics(description->font()).lineSpacing(),
           qPrintable(QString::number(description->height())));
  // It and Label4 reach past the client area's right edge, where they clip.
  const int client_width = window.Form()->width();
  // QRect::right() is left + width - 1. In a client area 800 wide the last visible column is 799,
  // so a right of 800 is already one pixel outside.
  QVERIFY(description->geometry().right() >= client_width);
  QVERIFY(window.Label("Label4")->geometry().right() >= client_width);
  // Button1 is first in tab order and has the focus.
  QCOMPARE(QApplication::focusWidget(), window.Button());
}

void DesignTest::runsUntilClosed() {
  SummaWindow window;
  bool timed_out = false;
  // A zero timer fires only once Run() is processing events, so the close reaches a running loop.
  QTimer::singleShot(0, window.Form(), [&] { window.Form()->close(); });
  // Ends a loop that the close did not end, so the test fails after five seconds instead of
  // hanging. With the form as context, Qt drops the timer when the form is destroyed, and the
  // captured local is not touched later.
  QTimer::singleShot(5000, window.Form(), [&] {
    timed_out = true;
    QCoreApplication::quit();
  });
  forms::Application->Run();
  QVERIFY(!timed_out);
  QVERIFY(!window.Form()->isVisible());
}
