// At N pixels per inch the window opens where it was designed, its outer size
// and every control's place, size and font are the design's scaled by N / 96,
// and the client area is what the frame leaves of the outer size. Autosized
// labels measure text in a font of the scaled size, whose line height may
// round a pixel off the scaled one. On Wayland the compositor scales: the
// form is laid out at 96 and drawn at the output's scale.
#include "scaling_test.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTest>
#include <QVersionNumber>
#include <QWindow>
#include <cmath>
#include <map>

#include "backend.h"
#include "form_design.h"
#include "window_fixture.h"

namespace {

struct Layout {
  QPoint position;  // of the frame
  QSize client;
  QMargins frame;
  std::map<QString, QRect> controls;
  std::map<QString, int> font_pixels;
  std::map<QString, int> line_height;
};

Layout LayoutOf(const SummaWindow& window) {
  const QWidget* form = window.Form();
  Layout layout{form->frameGeometry().topLeft(),
                form->size(),
                form->windowHandle()->frameMargins(),
                {},
                {},
                {}};
  for (const QWidget* child : form->findChildren<QWidget*>()) {
    layout.controls[child->objectName()] = child->geometry();
    layout.font_pixels[child->objectName()] = child->font().pixelSize();
    layout.line_height[child->objectName()] = QFontMetrics(child->font()).height();
  }
  return layout;
}

int Scaled(int value, int pixels_per_inch) {
  return forms::Scale(value, pixels_per_inch, forms::TFORM1.pixels_per_inch);
}

QRect Scaled(const QRect& rect, int pixels_per_inch) {
  return {Scaled(rect.x(), pixels_per_inch), Scaled(rect.y(), pixels_per_inch),
          Scaled(rect.width(), pixels_per_inch), Scaled(rect.height(), pixels_per_inch)};
}

// The window's own geometry at pixels_per_inch: the designed position
// unscaled, the outer size scaled, the client area inside the frame.
void VerifyWindow(const Layout& layout, int pixels_per_inch) {
  const forms::FormDesign& design = forms::TFORM1;
  QCOMPARE(layout.position, QPoint(design.left, design.top));
  const QSize outer(Scaled(design.width, pixels_per_inch), Scaled(design.height, pixels_per_inch));
  const QMargins& frame = layout.frame;
  QCOMPARE(layout.client,
           outer - QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
}

// Every control against the same control at 96 pixels per inch, scaled.
void VerifyControls(const Layout& layout, const Layout& at96, int pixels_per_inch) {
  QCOMPARE(layout.controls.size(), std::size_t{5});
  QCOMPARE(layout.controls.size(), at96.controls.size());
  for (const auto& [name, rect] : at96.controls) {
    const QRect actual = layout.controls.at(name);
    const QRect expected = Scaled(rect, pixels_per_inch);
    QVERIFY2(layout.font_pixels.at(name) == Scaled(at96.font_pixels.at(name), pixels_per_inch),
             qPrintable(name));
    QVERIFY2(actual.topLeft() == expected.topLeft(), qPrintable(name));
    if (name == "Button1") {
      QCOMPARE(actual.size(), expected.size());
      continue;
    }
    // As wide within a pixel or two; a pixel of height per line at most.
    const int lines = rect.height() / at96.line_height.at(name);
    const QString row = QString("%1: %2x%3 against %4x%5")
                            .arg(name)
                            .arg(actual.width())
                            .arg(actual.height())
                            .arg(expected.width())
                            .arg(expected.height());
    QVERIFY2(std::abs(actual.width() - expected.width()) <= 2, qPrintable(row));
    QVERIFY2(std::abs(actual.height() - expected.height()) <= lines, qPrintable(row));
  }
}

}  // namespace

void ScalingTest::cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }

void ScalingTest::scaled_data() {
  QTest::addColumn<int>("pixels_per_inch");
  QTest::newRow("96") << 96;
  QTest::newRow("144") << 144;
  QTest::newRow("192") << 192;
}

void ScalingTest::scaled() {
  QFETCH(int, pixels_per_inch);
  const Layout at96 = LayoutOf(SummaWindow(96));
  const Layout layout = LayoutOf(SummaWindow(pixels_per_inch));
  VerifyWindow(layout, pixels_per_inch);
  VerifyControls(layout, at96, pixels_per_inch);
}

namespace {

// The failure box is wide enough for a frame to show its caption whole: the
// caption in the box's font made bold, and on each side the room Qt's own
// frame takes at 96 pixels per inch beside a centred caption (its icon on
// the left, 63 pixels, its three buttons on the right, 70), scaled.
void VerifyBoxShowsCaptionWhole(int pixels_per_inch) {
  WorkingDirectory directory;
  const SummaWindow window(0);
  int box_width = 0;
  int needed = 0;
  const SeenBox box = PressClosingBox(window, [&](QMessageBox& open) {
    QFont bold = open.font();
    bold.setBold(true);
    box_width = open.width();
    needed =
        QFontMetrics(bold).horizontalAdvance(open.windowTitle()) + 2 * Scaled(70, pixels_per_inch);
  });
  QVERIFY(box.seen);
  qInfo("at %d pixels per inch: box %d wide, caption and frame need %d", pixels_per_inch, box_width,
        needed);
  QVERIFY2(
      box_width >= needed,
      qPrintable(QStringLiteral("box %1 wide, caption and frame %2").arg(box_width).arg(needed)));
}

}  // namespace

void ScreenScalingTest::cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }

void ScreenScalingTest::scaledOnScreen() {
  const int pixels_per_inch = qEnvironmentVariableIntValue("SUMMA_SCREEN_DPI");
  QVERIFY2(pixels_per_inch > 0, "SUMMA_SCREEN_DPI is not set");
  // The controls at 96, laid out alike on the same screen.
  const Layout at96 = LayoutOf(SummaWindow(96));
  const SummaWindow window(0);
  QCOMPARE(forms::Application->Platform().ScreenPixelsPerInch(), pixels_per_inch);
  // Once the window manager has framed the window, the form fits itself.
  const QWindow* handle = window.Form()->windowHandle();
  QVERIFY(QTest::qWaitFor([&] { return !handle->frameMargins().isNull(); }));
  const QSize scaled(Scaled(forms::TFORM1.width, pixels_per_inch),
                     Scaled(forms::TFORM1.height, pixels_per_inch));
  // Waits, then compares, so that a failure shows both sides. (QTRY_COMPARE
  // does both, but Qt 6.8's narrows a long to an int inside: a warning.)
  static_cast<void>(
      QTest::qWaitFor([&] { return window.Form()->frameGeometry().size() == scaled; }));
  QCOMPARE(window.Form()->frameGeometry().size(), scaled);
  const Layout layout = LayoutOf(window);
  const QMargins& frame = layout.frame;
  qInfo("at %d pixels per inch: frame %d,%d,%d,%d, client %dx%d", pixels_per_inch, frame.left(),
        frame.top(), frame.right(), frame.bottom(), layout.client.width(), layout.client.height());
  VerifyWindow(layout, pixels_per_inch);
  VerifyControls(layout, at96, pixels_per_inch);
  // The description ends above the button.
  QVERIFY(layout.controls.at("Label3").bottom() < layout.controls.at("Button1").top());
}

void ScreenScalingTest::boxShowsCaptionWhole() {
  VerifyBoxShowsCaptionWhole(qEnvironmentVariableIntValue("SUMMA_SCREEN_DPI"));
}

void WaylandScalingTest::cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }

// Qt reports 96 pixels per inch on Wayland at every scale and draws the
// window at the output's scale: the form must neither scale itself on top
// (twice the size) nor be drawn at 1 and enlarged by the compositor. From
// 6.5 Qt takes a fractional scale as it is (the compositors the tests run
// at fractions offer it); Qt 6.4 draws at the next whole scale, which the
// compositor shrinks. The ratio may come a moment after the window shows.
void WaylandScalingTest::laidOutAt96ScaledByCompositor() {
  const double scale = qEnvironmentVariable("SUMMA_WAYLAND_SCALE").toDouble();
  QVERIFY2(scale > 0, "SUMMA_WAYLAND_SCALE is not set");
  QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
  const double ratio = QLibraryInfo::version() >= QVersionNumber(6, 5) ? scale : std::ceil(scale);
  const Layout at96 = LayoutOf(SummaWindow(96));
  const SummaWindow window(0);
  QCOMPARE(forms::Application->Platform().ScreenPixelsPerInch(), 96);
  const bool settled =
      QTest::qWaitFor([&] { return qFuzzyCompare(window.Form()->devicePixelRatio(), ratio); });
  QVERIFY2(settled, qPrintable(QStringLiteral("device pixel ratio %1, not %2")
                                   .arg(window.Form()->devicePixelRatio())
                                   .arg(ratio)));
  const Layout layout = LayoutOf(window);
  VerifyControls(layout, at96, 96);
  QVERIFY(layout.controls.at("Label3").bottom() < layout.controls.at("Button1").top());
}

// In logical pixels, at 96 pixels per inch whatever the scale.
void WaylandScalingTest::boxShowsCaptionWhole() { VerifyBoxShowsCaptionWhole(96); }
