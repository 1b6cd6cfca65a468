// The fonts as drawn: the faces the machine has for the designed families
// keep the layout as designed.
#pragma once

#include <QObject>

class FontTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();
  void layoutAsDesigned_data();
  void layoutAsDesigned();
  void facesAreReal();
  void installedFamilyWins_data();
  void installedFamilyWins();
};
