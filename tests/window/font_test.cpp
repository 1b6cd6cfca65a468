// The faces drawn for the designed families: the description keeps the four
// lines it has at 96 and ends above the button, the number labels come out
// within a few pixels of their designed size, at 96 and at higher pixels per
// inch, and every bold or italic is a face of its own, not one made up from
// the regular face. Where a designed family is installed, it is drawn.
#include "font_test.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>
#include <QtEndian>
#include <limits>
#include <vector>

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
  qFatal("no control %.*s in the design", static_cast<int>(name.size()), name.data());
}

QString Row(const char* name, const QSize& actual, const QSize& expected) {
  return QString("%1: %2x%3 against %4x%5")
      .arg(name)
      .arg(actual.width())
      .arg(actual.height())
      .arg(expected.width())
      .arg(expected.height());
}

// The line each word of the label's text lands on as the label draws it
// (word wrapped at its width): the text up to the word and the spaces after
// it takes that many lines.
std::vector<int> LineOfEachWord(const QLabel& label) {
  const QFontMetrics metrics(label.font());
  const QString text = label.text();
  const QRect room(0, 0, label.width(), std::numeric_limits<int>::max() / 2);
  std::vector<int> lines;
  qsizetype at = 0;
  while (at < text.size()) {
    qsizetype end = text.indexOf(u' ', at);
    if (end < 0) end = text.size();
    while (end < text.size() && text[end] == u' ') ++end;
    at = end;
    const QRect used =
        metrics.boundingRect(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text.left(at));
    lines.push_back((used.height() + metrics.height() / 2) / metrics.height());
  }
  return lines;
}

// A TrueType font file whose family is renamed: every family and full name
// record of its name table is overwritten in place with the new name, which
// must not be longer than the names it replaces. Empty when the file is
// missing or is no such font.
QByteArray RenamedFont(const QString& path, const QString& family) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray font = file.readAll();
  auto* bytes = reinterpret_cast<uchar*>(font.data());
  const auto u16 = [&](qsizetype at) { return qFromBigEndian<quint16>(bytes + at); };
  const auto u32 = [&](qsizetype at) { return qFromBigEndian<quint32>(bytes + at); };
  if (font.size() < 12) return {};
  qsizetype table = -1;
  for (qsizetype i = 0, tables = u16(4); i < tables && 12 + 16 * (i + 1) <= font.size(); ++i) {
    if (font.mid(12 + 16 * i, 4) == "name") table = u32(12 + 16 * i + 8);
  }
  if (table < 0 || table + 6 > font.size()) return {};
  const qsizetype strings = table + u16(table + 4);
  int renamed = 0;
  for (qsizetype i = 0, records = u16(table + 2); i < records; ++i) {
    const qsizetype record = table + 6 + 12 * i;
    const quint16 platform = u16(record), name_id = u16(record + 6);
    if (name_id != 1 && name_id != 4 && name_id != 16 && name_id != 21) continue;
    // Macintosh names are one byte a character; the others UTF-16.
    QByteArray text = platform == 1 ? family.toLatin1() : QByteArray();
    if (platform != 1) {
      for (const QChar c : family) text.append(char(c.unicode() >> 8)).append(char(c.unicode()));
    }
    const qsizetype at = strings + u16(record + 10);
    if (text.size() > u16(record + 8) || at + text.size() > font.size()) return {};
    std::copy(text.begin(), text.end(), bytes + at);
    qToBigEndian<quint16>(static_cast<quint16>(text.size()), bytes + record + 8);
    ++renamed;
  }
  return renamed > 0 ? font : QByteArray();
}

// An application font for a scope.
class InstalledFont {
 public:
  explicit InstalledFont(const QByteArray& data)
      : id_(QFontDatabase::addApplicationFontFromData(data)) {}
  ~InstalledFont() { QFontDatabase::removeApplicationFont(id_); }
  InstalledFont(const InstalledFont&) = delete;
  InstalledFont& operator=(const InstalledFont&) = delete;
  QStringList Families() const { return QFontDatabase::applicationFontFamilies(id_); }

 private:
  int id_;
};

}  // namespace

void FontTest::cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }

void FontTest::layoutAsDesigned_data() {
  QTest::addColumn<int>("pixels_per_inch");
  for (const int pixels_per_inch : {96, 120, 144, 168, 192})
    QTest::newRow(qPrintable(QString::number(pixels_per_inch))) << pixels_per_inch;
}

void FontTest::layoutAsDesigned() {
  QFETCH(int, pixels_per_inch);
  std::vector<int> at96;
  {
    const SummaWindow window(96);
    at96 = LineOfEachWord(*window.Label("Label3"));
  }
  QCOMPARE(at96.back(), 4);
  const SummaWindow window(pixels_per_inch);

  const QRect description = window.Label("Label3")->geometry();
  const QRect button = window.Button()->geometry();
  const forms::ControlDesign& designed = DesignOf("Label3");
  const QString row =
      Row("Label3", description.size(),
          {Scaled(designed.width, pixels_per_inch), Scaled(designed.height, pixels_per_inch)});
  QVERIFY2(description.bottom() < button.top(), qPrintable(row));
  // The lines it has at 96, each word on the line it has there.
  QVERIFY2(LineOfEachWord(*window.Label("Label3")) == at96, qPrintable(row));
  const int line_height = QFontMetrics(window.Label("Label3")->font()).height();
  QVERIFY2(description.height() / line_height == at96.back(), qPrintable(row));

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

void FontTest::installedFamilyWins_data() {
  QTest::addColumn<QString>("family");
  QTest::addColumn<QString>("label");
  QTest::newRow("Garamond") << "Garamond"
                            << "Label3";
  QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                 << "Label1";
}

// A monospaced face, far from either replacement, installed under the
// designed family's name.
void FontTest::installedFamilyWins() {
  QFETCH(QString, family);
  QFETCH(QString, label);
  const QByteArray data =
      RenamedFont("/usr/share/fonts/truetype/dejavu/DejaVuSansMono-BoldOblique.ttf", family);
  QVERIFY2(!data.isEmpty(), "no DejaVu Sans Mono Bold Oblique to rename");
  const InstalledFont installed(data);
  QCOMPARE(installed.Families(), QStringList{family});
  const SummaWindow window;
  QCOMPARE(QFontInfo(window.Label(label.toStdString())->font()).family(), family);
}
