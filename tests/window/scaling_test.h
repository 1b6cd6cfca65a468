// The layout on screens of other pixels per inch: laid out for them through
// the backend's options, and on a real X server whose font DPI is set as
// desktops set it.
#pragma once

#include <QObject>

class ScalingTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();
  void scaled_data();
  void scaled();
};

// Runs on a real X server with a window manager; the environment variable
// SUMMA_SCREEN_DPI names the font DPI the server was given.
class ScreenScalingTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();
  void scaledOnScreen();
  void boxShowsCaptionWhole();
};

// Runs as a client of a real Wayland compositor (on_wayland.sh); the
// environment variable SUMMA_WAYLAND_SCALE names the output's scale.
class WaylandScalingTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();
  void laidOutAt96ScaledByCompositor();
  void boxShowsCaptionWhole();
};
