// The failure box's workarounds for window systems (box_workarounds.h).
#include "box_workarounds.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSpacerItem>
#include <QWindow>
#include <utility>

namespace forms::qt {

namespace {

constexpr qint64 kStraightBackMilliseconds = 100;
constexpr int kMostStraightBack = 3;

}  // namespace

// --- BoxKeeper ---

BoxKeeper::BoxKeeper(QMessageBox& box) : box_(box) {
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space}) {
    auto* shortcut = new QShortcut(QKeySequence(key), &box);
    shortcut->setContext(Qt::ApplicationShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, key] { Deliver(key); });
    shortcuts_.push_back(shortcut);
  }
  // Queued: the state changes in the middle of the frame's own event
  // handling.
  connect(box.windowHandle(), &QWindow::windowStateChanged, this, &BoxKeeper::UndoLater);
  box.installEventFilter(this);
}

BoxKeeper::~BoxKeeper() { box_.removeEventFilter(this); }

// The new state reaches the window and the widget in turn, and not always
// both: on Wayland a minimise is the window's alone, for a moment (the
// compositor never tells it back, so the window is soon normal again), and
// Qt 6.8 passes a window's change on to its widget only after the window
// has announced it. Either one calls for the undo.
bool BoxKeeper::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &box_ && event->type() == QEvent::WindowStateChange) UndoLater(box_.windowState());
  return false;
}

void BoxKeeper::UndoLater(Qt::WindowStates state) {
  asked_ |= state;
  QMetaObject::invokeMethod(this, &BoxKeeper::Undo, Qt::QueuedConnection);
}

// The key as the box would have had it: to its focused button (the first
// while none has the focus yet), which passes what it does not take to the
// box. Meanwhile the shortcuts are off, or they would take the key again.
void BoxKeeper::Deliver(Qt::Key key) {
  for (QShortcut* shortcut : shortcuts_) shortcut->setEnabled(false);
  QWidget* focus = box_.focusWidget();
  if (focus == nullptr && !box_.buttons().isEmpty()) focus = box_.buttons().first();
  const QPointer<QWidget> target = focus != nullptr ? focus : &box_;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  if (!target.isNull()) QCoreApplication::sendEvent(target, &release);
  for (QShortcut* shortcut : shortcuts_) shortcut->setEnabled(true);
}

// Back to the normal state, and on screen again after a minimise, from the
// states asked for since the last undo. A widget whose own state is still
// normal takes no showNormal(), but shows afresh after a hide().
void BoxKeeper::Undo() {
  const Qt::WindowStates state = std::exchange(asked_, {}) | box_.windowState();
  if ((state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) == 0) return;
  if ((state & Qt::WindowMinimized) != 0) box_.hide();
  box_.showNormal();
}

// --- BoxRaiser ---

BoxRaiser::BoxRaiser(QMessageBox& box) : box_(box) {
  connect(qApp, &QGuiApplication::focusWindowChanged, this, &BoxRaiser::FocusMoved);
}

void BoxRaiser::FocusMoved(QWindow* focus) {
  if (focus == box_.windowHandle()) {
    box_focused_.start();
    return;
  }
  if (focus == nullptr || !box_.isVisible()) return;
  if (shown_afresh_ && !box_focused_.isValid()) return;  // the box not yet back
  const bool straight_back =
      box_focused_.isValid() && box_focused_.elapsed() < kStraightBackMilliseconds;
  straight_back_ = straight_back ? straight_back_ + 1 : 0;
  if (straight_back_ > kMostStraightBack) return;
  // Queued: the focus is still moving.
  QMetaObject::invokeMethod(this, &BoxRaiser::ShowAfresh, Qt::QueuedConnection);
}

void BoxRaiser::ShowAfresh() {
  if (!box_.isVisible() || QGuiApplication::focusWindow() == box_.windowHandle()) return;
  shown_afresh_ = true;
  box_focused_.invalidate();
  box_.hide();
  box_.show();
  box_.activateWindow();
}

// --- WidenForCaption ---

void WidenForCaption(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  QFont caption_font = box.font();
  caption_font.setBold(true);
  const QFontMetrics metrics(caption_font);
  constexpr int kLinesBesideCaption = 12;
  const QMargins margins = grid->contentsMargins();
  const int width = metrics.horizontalAdvance(box.windowTitle()) +
                    kLinesBesideCaption * metrics.height() - margins.left() - margins.right();
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(),
                0, 1, grid->columnCount());
}

}  // namespace forms::qt
