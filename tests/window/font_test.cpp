// The faces drawn for the designed families: the description wraps inside
// its designed height and ends above the button, the number labels come out
// within a few pixels of their designed size, at 96 and at higher pixels per
// inch, and every bold or italic is a face of its own, not one made up from
// the regular face.
#include "font_test.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

#include "backend.h"
#include "form_design.h"
#include "window_fixture.h"

namespace {

int Scaled(int value, int pixels_per_inch) {
  return forms::Scale(value, pixels_per_inch, forms::TFORM1.pixels_per_inch);
}

const forms::ControlDesign& DesignOf(std::string_view name) {
  for (const forms::ControlDesign& control : forms::TFORM1.controls) {
    if (control.name == name) return control;
  }
  qFatal("no control %s in the design", name.data());
}

QString Row(const char* name, const QSize& actual, const QSize& expected) {
  return QString("%1: %2x%3 against %4x%5")
      .arg(name)
      .arg(actual.width())
      .arg(actual.height())
      .arg(expected.width())
      .arg(expected.height());
}

}  // namespace

void FontTest::cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }

void FontTest::layoutAsDesigned_data() {
  QTest::addColumn<int>("pixels_per_inch");
  QTest::newRow("96") << 96;
  QTest::newRow("144") << 144;
  QTest::newRow("192") << 192;
}

void FontTest::layoutAsDesigned() {
  QFETCH(int, pixels_per_inch);
  const SummaWindow window(pixels_per_inch);

  const QRect description = window.Label("Label3")->geometry();
  const QRect button = window.Button()->geometry();
  const forms::ControlDesign& designed = DesignOf("Label3");
  const QString row =
      Row("Label3", description.size(),
          {Scaled(designed.width, pixels_per_inch), Scaled(designed.height, pixels_per_inch)});
  QVERIFY2(description.bottom() < button.top(), qPrintable(row));
  QVERIFY2(description.width() <= Scaled(designed.width, pixels_per_inch), qPrintable(row));
  // No more lines than the designed height holds, the last one perhaps in
  // part: the face's line height may differ a little from the design's.
  const int line_height = QFontMetrics(window.Label("Label3")->font()).height();
  const int room = Scaled(designed.height, pixels_per_inch);
  QVERIFY2(description.height() / line_height <= (room + line_height - 1) / line_height,
           qPrintable(row));

  // Two pixels either way at 96 pixels per inch, scaled.
  const int slack = Scaled(2, pixels_per_inch);
  for (const char* name : {"Label1", "Label2", "Label4"}) {
    const forms::ControlDesign& design = DesignOf(name);
    const QSize expected(Scaled(design.width, pixels_per_inch),
                         Scaled(design.height, pixels_per_inch));
    const QSize actual = window.Label(name)->size();
    QVERIFY2(std::abs(actual.width() - expected.width()) <= slack &&
                 std::abs(actual.height() - expected.height()) <= slack,
             qPrintable(Row(name, actual, expected)));
  }
}

void FontTest::facesAreReal() {
  const SummaWindow window;
  for (const QWidget* widget : window.Form()->findChildren<QWidget*>()) {
    const QFont& font = widget->font();
    const QFontInfo face(font);
    const QString row =
        QString("%1: %2 %3").arg(widget->objectName(), face.family(), face.styleName());
    const QFont drawn = QFontDatabase::font(face.family(), face.styleName(), 12);
    QVERIFY2(drawn.bold() == font.bold(), qPrintable(row));
    QVERIFY2(drawn.italic() == font.italic(), qPrintable(row));
  }
}
