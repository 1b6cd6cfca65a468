// The start-up baseline: a bare Qt program that opens an empty top-level
// window of the program's size and place, and nothing else. With the
// argument "text" the window also holds one label in the program's number
// font, sized to its text before the window shows, as the program's labels
// are: the share of start-up that text and fonts take.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

#include "expose_marker.h"

int main(int argc, char** argv) {
  const bool with_text = argc > 1 && std::strcmp(argv[1], "text") == 0;
  int qt_argc = 1;
  char name[] = "bare";
  char* qt_argv[] = {name, nullptr};
  QApplication application(qt_argc, qt_argv);
  QuitOnFirstExpose();
  QWidget window;
  window.move(192, 113);
  window.resize(870, 640);
  if (with_text) {
    auto* label = new QLabel(QStringLiteral("Label1"), &window);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(32);
    font.setBold(true);
    font.setItalic(true);
    label->setFont(font);
    label->move(416, 432);
    label->adjustSize();
  }
  window.show();
  return QApplication::exec();
}
