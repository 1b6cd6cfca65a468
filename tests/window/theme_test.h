// The window on a desktop with a dark theme, and with the desktop asking for
// high contrast: run by with_desktop_theme.sh (on_screen.sh around it).
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class ThemeTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanup();
  void designedInADarkTheme();
  void systemColorsInHighContrast_data();
  void systemColorsInHighContrast();
  void failureBoxInTheSystemsColors_data();
  void failureBoxInTheSystemsColors();
  void switchWhileRunning();

 private:
  QString theme_;
  QByteArray kdeglobals_;  // the desktop's colours as the run began
};
