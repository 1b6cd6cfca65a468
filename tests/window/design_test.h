// The realized window against its design.
#pragma once

#include <QObject>

class DesignTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();
  void form();
  void controls_data();
  void controls();
  void startState();
  void runsUntilClosed();
};
