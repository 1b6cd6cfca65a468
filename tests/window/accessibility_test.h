// What a screen reader meets: the form, its labels, the button, the failure
// box and what a press announces, through Qt's accessibility interfaces.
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

// What a press announces, as Qt's bridge to the accessibility bus gets it:
// on a real X server, where the bridge is, made active as a screen reader
// makes it.
class ScreenAnnouncementTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();
  void pressAnnounced();
  void failedPressAnnounced_data();
  void failedPressAnnounced();
};
