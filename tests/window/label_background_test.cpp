// Label backgrounds as drawn: with visual styles in effect the form's green
// shows behind every label; under the classic style each label fills its
// rectangle with its own colour.
#include "label_background_test.h"

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QTest>

#include "backend_qt.h"
#include "window_fixture.h"

namespace {

const QColor kMoneyGreen(192, 220, 192);
const QColor kYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);

// Switches the application's style for a scope.
class StyleScope {
 public:
  explicit StyleScope(const QString& name) : previous_(QApplication::style()->name()) {
    QApplication::setStyle(name);
  }
  ~StyleScope() { QApplication::setStyle(previous_); }

 private:
  QString previous_;
};

}  // namespace

void LabelBackgroundTest::cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }

void LabelBackgroundTest::background_data() {
  QTest::addColumn<QString>("style");
  QTest::addColumn<bool>("styled");
  QTest::addColumn<QColor>("number_background");
  QTest::addColumn<QColor>("description_background");

  QTest::newRow("visual styles") << "Fusion" << true << kMoneyGreen << kMoneyGreen;
  QTest::newRow("classic") << "Windows" << false << kYellow << kWhite;
}

void LabelBackgroundTest::background() {
  QFETCH(QString, style);
  QFETCH(bool, styled);
  QFETCH(QColor, number_background);
  QFETCH(QColor, description_background);
  const StyleScope scope(style);
  QCOMPARE(forms::qt::VisualStylesInEffect(), styled);
  SummaWindow window;

  const QImage image = window.Form()->grab().toImage();
  // Just inside each label's top left corner, above the glyphs.
  const auto background = [&](const char* name) {
    return image.pixelColor(window.Label(name)->geometry().topLeft() + QPoint(1, 1));
  };
  for (const char* name : {"Label1", "Label2", "Label4"})
    QVERIFY2(background(name) == number_background, name);
  QCOMPARE(background("Label3"), description_background);
  // Outside the labels the form is green either way.
  QCOMPARE(image.pixelColor(5, 5), kMoneyGreen);
}
