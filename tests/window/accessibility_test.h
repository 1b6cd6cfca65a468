// What a screen reader meets: the form, its labels, the button and the
// failure box, through Qt's accessibility interfaces.
#pragma once

#include <QObject>

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();
  void form();
  void labelsBeforeAndAfterPress();
  void button();
  void failureBox();
};
