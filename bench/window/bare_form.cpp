// The honest floor of start-up: the program's window written directly
// against Qt, with nothing between: the same top-level window, place, size,
// colours, frame fitting, controls, texts, fonts (with the same replacement
// faces) and autosized labels, and a button that does nothing. No
// class-library stand-in, no design table, no icon.
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <QWindow>
#include <limits>

#include "expose_marker.h"

namespace {

// Builds one top-level window with four labels and a button, then runs the Qt loop until the first
// expose ends it. The labels are measured and placed before the window shows, so layout is part of
// the measured start. The outer size is settled later by an event filter, since frame margins are
// known only once a native window exists. The expose marker goes in after the application object
// and before the window is shown.
const QString kDescription = QStringLiteral(
    "Программа, которая  складывает числа из текстового файла и записывает результат в другой "
    "текстовый файл");

// The families are tried in order, so the replacement is used where the first face is not
// installed. One flag switches bold and italic together.
QFont Font(const char* family, const char* replacement, int pixels, bool bold_italic) {
  QFont font;
  font.setFamilies({QString::fromLatin1(family), QString::fromLatin1(replacement)});
  font.setPixelSize(pixels);
  font.setBold(bold_italic);
  font.setItalic(bold_italic);
  return font;
}

void AddLabel(QWidget& window, const QString& text, const QRect& designed, const QFont& font,
              const QColor& background, const QColor& colour) {
  auto* label = new QLabel(text, &window);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setFocusPolicy(Qt::NoFocus);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, background);
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  // Only the designed width limits the text; the height is practically unbounded, so wrapped lines
  // are not cut short. Label1, designed as 119x37, wraps at 119 pixels, and its final size comes
  // from the measured text, with just the top-left corner kept.
  const QRect room(0, 0, designed.width(), std::numeric_limits<int>::max() / 2);
  const QRect used =
      QFontMetrics(font).boundingRect(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
  label->setGeometry(QRect(designed.topLeft(), used.size()));
}

// Fits the client area to the frame, once the window manager reports one,
// so that the outer size is 870x640.
class FrameFit final : public QObject {
 public:
  // The window is the parent and so deletes the filter.
  explicit FrameFit(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

 private:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Show &&
        type != QEvent::WindowActivate)
      return false;
    const QWindow* handle = window_.windowHandle();
    const QMargins frame = handle == nullptr ? QMargins() : handle->frameMargins();
    // Without a native window or reported margins the filter stays installed and tries again at
    // the next of these events.
    if (frame.isNull()) return false;
    // Removed before resizing, because the resize raises another Resize event that would come back
    // here. With margins of 1 left, 1 right, 30 top and 1 bottom, the client area becomes 868x609.
    window_.removeEventFilter(this);
    window_.resize(870 - frame.left() - frame.right(), 640 - frame.top() - frame.bottom());
    return false;
  }

  QWidget& window_;
};

}  // namespace

int main() {
  // QApplication keeps references to argc and argv, so both must outlive it.
  int argc = 1;
  char name[] = "bare_form";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  QuitOnFirstExpose();

  QWidget window;
  window.setObjectName(QStringLiteral("Form1"));
  window.setWindowTitle(QStringLiteral("Form1"));
  window.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  window.setFont(Font("MS Sans Serif", "DejaVu Sans", 11, false));
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, QColor(192, 220, 192));
  window.setPalette(palette);
  window.setAutoFillBackground(true);
  window.move(192, 113);
  window.resize(870, 640);
  new FrameFit(window);

  const QFont numbers = Font("MS Sans Serif", "DejaVu Sans", 32, true);
  const QColor text = QApplication::palette().color(QPalette::WindowText);
  const QColor yellow(255, 255, 0);
  AddLabel(window, QStringLiteral("Label1"), {416, 432, 119, 37}, numbers, yellow, text);
  AddLabel(window, QStringLiteral("Label2"), {416, 504, 121, 37}, numbers, yellow, text);
  AddLabel(window, kDescription, {256, 48, 724, 216},
           Font("Garamond", "Liberation Serif", 48, true), QColor(255, 255, 255),
           QColor(128, 128, 0));
  AddLabel(window, QStringLiteral("Label4"), {776, 464, 121, 37}, numbers, yellow, text);

  auto* button = new QPushButton(QStringLiteral("Внимание! Нахожу сумму чисел "), &window);
  button->setFont(Font("MS Sans Serif", "DejaVu Sans", 32, false));
  button->setGeometry(264, 312, 665, 81);
  button->setFocusPolicy(Qt::StrongFocus);

  window.show();
  window.activateWindow();
  button->setFocus(Qt::OtherFocusReason);
  return QApplication::exec();
}
