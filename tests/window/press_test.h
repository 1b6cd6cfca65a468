// Presses of Button1: results in the labels and in "otvet.txt", and the
// failure box.
#pragma once

#include <QObject>

class PressTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();
  void succeeds_data();
  void succeeds();
  void spaceBarPresses();
  void failureShowsBox_data();
  void failureShowsBox();
  void boxBlocksTheWindow();
  void boxBlocksEveryRoute_data();
  void boxBlocksEveryRoute();
  void pressAfterBoxSucceeds();
  void keysOnFormReachBox_data();
  void keysOnFormReachBox();
  void boxUndoesFrameButtons_data();
  void boxUndoesFrameButtons();
};
