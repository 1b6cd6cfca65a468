// summa_screenshots BEFORE.png AFTER.png: starts the program as its entry
// does, on the display it is given, saves the screen's picture of the window
// (frame included, where a window manager draws one), clicks Button1 the way
// the window system delivers a click, and saves the picture after the press.
// The press runs in the current directory.
#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cstdio>

#include "Unit1.h"
#include "backend_qt.h"

namespace {

// Time for the window manager to frame the window and for painting to end.
constexpr int kSettleMilliseconds = 500;

bool SaveWindowPicture(const QWidget& form, const char* path) {
  QTest::qWait(kSettleMilliseconds);
  const QRect frame = form.frameGeometry();
  const QPixmap picture =
      form.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  if (picture.save(QString::fromLocal8Bit(path))) return true;
  std::fprintf(stderr, "summa_screenshots: cannot write %s\n", path);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: summa_screenshots BEFORE.png AFTER.png\n");
    return 2;
  }
  forms::TApplication application;
  forms::Application->Initialize();
  forms::Application->CreateForm(Form1);
  Form1->Show();
  QWidget* form = forms::qt::NativeWidget(Form1->Peer());
  QWidget* button = forms::qt::NativeWidget(Form1->Button1->Peer());
  if (!QTest::qWaitForWindowExposed(form)) {
    std::fprintf(stderr, "summa_screenshots: the window was never shown\n");
    return 1;
  }
  if (!SaveWindowPicture(*form, argv[1])) return 1;
  const QPoint centre = button->mapTo(form, button->rect().center());
  QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, centre);
  if (!SaveWindowPicture(*form, argv[2])) return 1;
  std::printf("%s\n%s\n%s\n", Form1->Label1->Caption().c_str(), Form1->Label2->Caption().c_str(),
              Form1->Label4->Caption().c_str());
  return 0;
}
