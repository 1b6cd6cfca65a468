// The layout on a screen of 192 pixels per inch.
#pragma once

#include <QObject>

class ScalingTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();
  void doubledAt192();
};
