// The window as a desktop's theme leaves it: in a dark theme the designed
// colours with black numbers, the button in the theme's own colours; with
// the desktop asking for high contrast (the settings portal), the system's
// colours everywhere; a switch while it runs followed at once, texts kept;
// the failure box in the system's colours throughout. The colours are
// asserted as the widgets hold them, and measured once as drawn: every
// text the theme can touch at least 4.5:1 against what lies behind it.
#include "theme_test.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QTest>
#include <cmath>

#include "backend_qt.h"
#include "window_fixture.h"

namespace {

const QColor kMoneyGreen(192, 220, 192);
const QColor kYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);
const QColor kOlive(128, 128, 0);
const QColor kBlack(0, 0, 0);
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kGnomeAccessibility = QStringLiteral("org.gnome.desktop.a11y.interface");
const char* const kNumberLabels[] = {"Label1", "Label2", "Label4"};

// Breeze's light colours, as a switch to Breeze Light writes them.
constexpr char kBreezeLight[] =
    "[General]\nColorScheme=BreezeLight\n"
    "[Colors:Window]\nBackgroundNormal=239,240,241\nForegroundNormal=35,38,41\n"
    "[Colors:View]\nBackgroundNormal=255,255,255\nForegroundNormal=35,38,41\n"
    "[Colors:Button]\nBackgroundNormal=252,252,252\nForegroundNormal=35,38,41\n"
    "[Colors:Selection]\nBackgroundNormal=61,174,233\nForegroundNormal=255,255,255\n"
    "[Colors:Tooltip]\nBackgroundNormal=247,247,247\nForegroundNormal=35,38,41\n";

// Asks the stand-in for the settings portal (with_desktop_theme.sh).
bool AskPortal(const QString& method, const QList<QVariant>& arguments) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.portal.Desktop"),
                                     QStringLiteral("/org/freedesktop/portal/desktop"),
                                     QStringLiteral("summa.test.SettingsStandIn"), method);
  call.setArguments(arguments);
  const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
  if (reply.type() == QDBusMessage::ReplyMessage) return true;
  qWarning("the settings portal's stand-in: %s", qPrintable(reply.errorMessage()));
  return false;
}

// A setting changed, as the portal signals it when the user switches.
bool ChangeSetting(const QString& name_space, const QString& key, const QVariant& value) {
  return AskPortal(QStringLiteral("Change"),
                   {name_space, key, QVariant::fromValue(QDBusVariant(value))});
}

QString KdeGlobalsPath() { return qEnvironmentVariable("XDG_CONFIG_HOME") + "/kdeglobals"; }

// KDE's colours switched: kdeglobals written anew, and the portal's news of
// the colour scheme, which Qt's KDE theme follows.
bool SwitchKdeColors(const QByteArray& kdeglobals, const QString& scheme) {
  QFile file(KdeGlobalsPath());
  if (!file.open(QIODevice::WriteOnly) || file.write(kdeglobals) != kdeglobals.size()) return false;
  file.close();
  return ChangeSetting(QStringLiteral("org.kde.kdeglobals.General"), QStringLiteral("ColorScheme"),
                       scheme);
}

QColor SystemColor(QPalette::ColorRole role) { return QApplication::palette().color(role); }

// WCAG 2.x: relative luminance and the contrast ratio of two colours.
double Luminance(const QColor& color) {
  const auto linear = [](int channel) {
    const double value = channel / 255.0;
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(color.red()) + 0.7152 * linear(color.green()) +
         0.0722 * linear(color.blue());
}

double Contrast(const QColor& a, const QColor& b) {
  const double first = Luminance(a), second = Luminance(b);
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The contrast of a text as drawn in the area: the background is the
// colour most of its pixels have, the text the colour of most contrast
// with it among those that cover a fiftieth of the rest (antialiasing lies
// between the two and covers less).
double DrawnContrast(const QImage& image, const QRect& area) {
  QHash<QRgb, int> counts;
  const QRect inside = area & image.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) ++counts[image.pixel(x, y) | 0xFF000000];
  }
  QRgb background = 0;
  for (auto entry = counts.cbegin(); entry != counts.cend(); ++entry)
    if (entry.value() > counts.value(background)) background = entry.key();
  const int rest = static_cast<int>(inside.width() * inside.height()) - counts.value(background);
  double most = 1.0;
  for (auto entry = counts.cbegin(); entry != counts.cend(); ++entry) {
    if (entry.key() == background || entry.value() * 50 < rest) continue;
    most = std::max(most, Contrast(QColor(entry.key()), QColor(background)));
  }
  return most;
}

// The drawn contrast of each named text on the form: the labels' own
// rectangles, the button's face within its frame and focus mark.
void VerifyDrawnContrast(const SummaWindow& window, const QList<const char*>& labels) {
  const QImage image = window.Form()->grab().toImage();
  QList<QPair<QString, double>> drawn;
  for (const char* name : labels)
    drawn.append({name, DrawnContrast(image, window.Label(name)->geometry())});
  drawn.append(
      {"Button1", DrawnContrast(image, window.Button()->geometry().adjusted(10, 10, -10, -10))});
  for (const auto& [name, contrast] : drawn) {
    const QString said = QStringLiteral("%1 drawn at %2:1").arg(name).arg(contrast, 0, 'f', 2);
    qInfo("%s", qPrintable(said));
    QVERIFY2(contrast >= 4.5, qPrintable(said));
  }
}

// The form as the design has it, the button as the system's.
void VerifyDesigned(const SummaWindow& window) {
  QCOMPARE(window.Form()->palette().color(QPalette::Window), kMoneyGreen);
  for (const char* name : kNumberLabels) {
    const QPalette palette = window.Label(name)->palette();
    QVERIFY2(palette.color(QPalette::WindowText) == kBlack, name);
    QVERIFY2(palette.color(QPalette::Window) == kYellow, name);
  }
  const QPalette description = window.Label("Label3")->palette();
  QCOMPARE(description.color(QPalette::WindowText), kOlive);
  QCOMPARE(description.color(QPalette::Window), kWhite);
  QCOMPARE(window.Button()->palette().color(QPalette::Button), SystemColor(QPalette::Button));
  QCOMPARE(window.Button()->palette().color(QPalette::ButtonText),
           SystemColor(QPalette::ButtonText));
}

// Everything in the system's colours, no label filling its rectangle.
void VerifySystemOnly(const SummaWindow& window) {
  QCOMPARE(window.Form()->palette().color(QPalette::Window), SystemColor(QPalette::Window));
  for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) {
    const QLabel* label = window.Label(name);
    QVERIFY2(label->palette().color(QPalette::WindowText) == SystemColor(QPalette::WindowText),
             name);
    QVERIFY2(!label->autoFillBackground(), name);
  }
  QCOMPARE(window.Button()->palette().color(QPalette::Button), SystemColor(QPalette::Button));
  QCOMPARE(window.Button()->palette().color(QPalette::ButtonText),
           SystemColor(QPalette::ButtonText));
}

// Waits for the form to take the system's window colour, or to leave it.
bool WaitForSystemWindow(const SummaWindow& window, bool system) {
  return QTest::qWaitFor([&] {
    return (window.Form()->palette().color(QPalette::Window) == SystemColor(QPalette::Window)) ==
           system;
  });
}

}  // namespace

// The run is set up as it says: Qt took the desktop's dark palette.
void ThemeTest::initTestCase() {
  theme_ = qEnvironmentVariable("SUMMA_DESKTOP_THEME");
  QVERIFY2(!theme_.isEmpty(), "run by with_desktop_theme.sh");
  qInfo("%s: application palette window %s, text %s, button %s, button text %s", qPrintable(theme_),
        qPrintable(SystemColor(QPalette::Window).name()),
        qPrintable(SystemColor(QPalette::WindowText).name()),
        qPrintable(SystemColor(QPalette::Button).name()),
        qPrintable(SystemColor(QPalette::ButtonText).name()));
  if (theme_ == QLatin1String("breeze-dark")) {
    QCOMPARE(SystemColor(QPalette::Window), QColor(42, 46, 50));
    QFile file(KdeGlobalsPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    kdeglobals_ = file.readAll();
  } else {
    // Adwaita's dark window colour, through Qt's GTK platform theme.
    QCOMPARE(SystemColor(QPalette::Window), QColor(50, 50, 50));
  }
}

void ThemeTest::cleanup() {
  QVERIFY(AskPortal(QStringLiteral("SetVersion"), {2u}));
  QVERIFY(ChangeSetting(kAppearance, QStringLiteral("contrast"), 0u));
  QVERIFY(ChangeSetting(kGnomeAccessibility, QStringLiteral("high-contrast"), false));
  QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void ThemeTest::designedInADarkTheme() {
  const WorkingDirectory directory;
  directory.Write("zifra.txt", "12 30");
  SummaWindow window;
  window.Press();
  QCOMPARE(ResultTexts(window), (QStringList{"12", "30", "Сумма=42"}));
  VerifyDesigned(window);
  VerifyDrawnContrast(window, {"Label1", "Label2", "Label4"});
}

void ThemeTest::systemColorsInHighContrast_data() {
  QTest::addColumn<uint>("portal_version");
  QTest::addColumn<QString>("name_space");
  QTest::addColumn<QString>("key");
  QTest::addColumn<QVariant>("value");
  QTest::newRow("the portal's contrast") << 2u << kAppearance << "contrast" << QVariant(1u);
  QTest::newRow("a portal without ReadOne") << 1u << kAppearance << "contrast" << QVariant(1u);
  QTest::newRow("GNOME's own switch, through the portal")
      << 1u << kGnomeAccessibility << "high-contrast" << QVariant(true);
}

// Asked for at start: the first answer comes once the form is up.
void ThemeTest::systemColorsInHighContrast() {
  QFETCH(uint, portal_version);
  QFETCH(QString, name_space);
  QFETCH(QString, key);
  QFETCH(QVariant, value);
  QVERIFY(AskPortal(QStringLiteral("SetVersion"), {portal_version}));
  QVERIFY(ChangeSetting(name_space, key, value));
  const WorkingDirectory directory;
  directory.Write("zifra.txt", "12 30");
  SummaWindow window;
  QVERIFY2(WaitForSystemWindow(window, true), "the form never took the system's colours");
  window.Press();
  QCOMPARE(ResultTexts(window), (QStringList{"12", "30", "Сумма=42"}));
  VerifySystemOnly(window);
  VerifyDrawnContrast(window, {"Label1", "Label2", "Label3", "Label4"});
}

void ThemeTest::failureBoxInTheSystemsColors_data() {
  QTest::addColumn<uint>("contrast");
  QTest::newRow("no preference") << 0u;
  QTest::newRow("high contrast") << 1u;
}

// The box is a window of its own, which takes nothing of the form's colours:
// it has the palette the system gives a message box (a platform theme may
// give one of its own, as Qt's GTK theme does), in each colour group.
void ThemeTest::failureBoxInTheSystemsColors() {
  QFETCH(uint, contrast);
  QVERIFY(ChangeSetting(kAppearance, QStringLiteral("contrast"), contrast));
  const WorkingDirectory directory;
  SummaWindow window;
  QVERIFY(WaitForSystemWindow(window, contrast == 1));
  QPalette drawn, system;
  const SeenBox seen = PressClosingBox(window, [&](QMessageBox& box) {
    drawn = box.palette();
    system = QApplication::palette(&box);
  });
  QVERIFY(seen.seen);
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    for (const QPalette::ColorRole role :
         {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText}) {
      QVERIFY2(
          drawn.color(group, role) == system.color(group, role),
          qPrintable(QStringLiteral("group %1, role %2: %3, the system's %4")
                         .arg(group)
                         .arg(role)
                         .arg(drawn.color(group, role).name(), system.color(group, role).name())));
    }
  }
}

// Contrast on and off, and on KDE a switch of the colour scheme, each
// followed without a restart; the labels keep the texts of the press.
void ThemeTest::switchWhileRunning() {
  const WorkingDirectory directory;
  directory.Write("zifra.txt", "12 30");
  SummaWindow window;
  window.Press();
  const QStringList texts{"12", "30", "Сумма=42"};

  QVERIFY(ChangeSetting(kAppearance, QStringLiteral("contrast"), 1u));
  QVERIFY2(WaitForSystemWindow(window, true), "high contrast switched on, not followed");
  VerifySystemOnly(window);
  QCOMPARE(ResultTexts(window), texts);

  QVERIFY(ChangeSetting(kAppearance, QStringLiteral("contrast"), 0u));
  QVERIFY2(WaitForSystemWindow(window, false), "high contrast switched off, not followed");
  VerifyDesigned(window);
  QCOMPARE(ResultTexts(window), texts);

  if (theme_ != QLatin1String("breeze-dark")) return;
  const QColor dark_button = SystemColor(QPalette::Button);
  QVERIFY(SwitchKdeColors(kBreezeLight, QStringLiteral("BreezeLight")));
  const bool switched = QTest::qWaitFor([&] {
    return SystemColor(QPalette::Button) != dark_button &&
           window.Button()->palette().color(QPalette::Button) == SystemColor(QPalette::Button);
  });
  QCOMPARE(SystemColor(QPalette::Button), QColor(252, 252, 252));
  QVERIFY2(switched, "the button kept the dark theme's face");
  VerifyDesigned(window);
  QCOMPARE(ResultTexts(window), texts);
  QVERIFY(SwitchKdeColors(kdeglobals_, QStringLiteral("BreezeDark")));
  QVERIFY(QTest::qWaitFor([] { return SystemColor(QPalette::Window) == QColor(42, 46, 50); }));
}
