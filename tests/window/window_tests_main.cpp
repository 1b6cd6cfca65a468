// Runs the window tests. A first argument naming a test class runs only that
// class; the remaining arguments go to QTest.
#include <QApplication>
#include <QTest>
#include <memory>
#include <vector>

#include "accessibility_test.h"
#include "backend_qt.h"
#include "design_test.h"
#include "font_test.h"
#include "label_background_test.h"
#include "press_test.h"
#include "scaling_test.h"
#include "theme_test.h"

int main(int argc, char** argv) {
  forms::qt::PrepareApplication();
  QApplication application(argc, argv);
  QStringList arguments = QApplication::arguments();
  QString only;
  if (arguments.size() > 1 && !arguments[1].startsWith('-')) only = arguments.takeAt(1);

  std::vector<std::unique_ptr<QObject>> tests;
  tests.push_back(std::make_unique<DesignTest>());
  tests.push_back(std::make_unique<PressTest>());
  tests.push_back(std::make_unique<LabelBackgroundTest>());
  tests.push_back(std::make_unique<ScalingTest>());
  tests.push_back(std::make_unique<FontTest>());
  tests.push_back(std::make_unique<AccessibilityTest>());
  // Only on a real X server or Wayland compositor, run by on_screen.sh or
  // on_wayland.sh (and with_desktop_theme.sh).
  if (!only.isEmpty()) {
    tests.push_back(std::make_unique<ScreenScalingTest>());
    tests.push_back(std::make_unique<ScreenAnnouncementTest>());
    tests.push_back(std::make_unique<WaylandScalingTest>());
    tests.push_back(std::make_unique<ThemeTest>());
  }

  int failures = 0;
  bool ran = false;
  for (const auto& test : tests) {
    if (!only.isEmpty() && only != test->metaObject()->className()) continue;
    ran = true;
    failures += QTest::qExec(test.get(), arguments);
  }
  if (!ran) qCritical("no test class %s", qPrintable(only));
  return ran ? failures : 1;
}
