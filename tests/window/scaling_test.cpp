// At 192 pixels per inch the window is the 96 pixels per inch one doubled:
// position, client area, every control's place and font. Autosized labels
// measure text in a font twice the size, whose line height may round a pixel
// off the double.
#include "scaling_test.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <map>

#include "window_fixture.h"

namespace {

struct Layout {
  QPoint position;
  QSize client;
  std::map<QString, QRect> controls;
  std::map<QString, int> font_pixels;
  std::map<QString, int> line_height;
};

Layout LayoutAt(int pixels_per_inch) {
  const SummaWindow window(pixels_per_inch);
  Layout layout{window.Form()->pos(), window.Form()->size(), {}, {}, {}};
  for (const QWidget* child : window.Form()->findChildren<QWidget*>()) {
    layout.controls[child->objectName()] = child->geometry();
    layout.font_pixels[child->objectName()] = child->font().pixelSize();
    layout.line_height[child->objectName()] = QFontMetrics(child->font()).height();
  }
  return layout;
}

QRect Doubled(const QRect& rect) { return {rect.topLeft() * 2, rect.size() * 2}; }

}  // namespace

void ScalingTest::cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }

void ScalingTest::doubledAt192() {
  const Layout at96 = LayoutAt(96);
  const Layout at192 = LayoutAt(192);

  QCOMPARE(at192.position, at96.position * 2);
  QCOMPARE(at192.client, at96.client * 2);
  QCOMPARE(at192.controls.size(), std::size_t{5});
  QCOMPARE(at192.controls.size(), at96.controls.size());
  for (const auto& [name, rect] : at96.controls) {
    const QRect scaled = at192.controls.at(name);
    const QRect expected = Doubled(rect);
    QVERIFY2(at192.font_pixels.at(name) == 2 * at96.font_pixels.at(name), qPrintable(name));
    QVERIFY2(scaled.topLeft() == expected.topLeft(), qPrintable(name));
    if (name == "Button1") {
      QCOMPARE(scaled.size(), expected.size());
      continue;
    }
    // As wide within a pixel or two; a pixel of height per line at most.
    const int lines = rect.height() / at96.line_height.at(name);
    const QString row = QString("%1: %2x%3 against %4x%5")
                            .arg(name)
                            .arg(scaled.width())
                            .arg(scaled.height())
                            .arg(expected.width())
                            .arg(expected.height());
    QVERIFY2(std::abs(scaled.width() - expected.width()) <= 2, qPrintable(row));
    QVERIFY2(std::abs(scaled.height() - expected.height()) <= lines, qPrintable(row));
  }
}
