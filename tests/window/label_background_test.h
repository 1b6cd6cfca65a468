// The labels' background with and without visual styles in effect.
#pragma once

#include <QObject>

class LabelBackgroundTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();
  void background_data();
  void background();
};
