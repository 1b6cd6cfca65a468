// What keeps the failure box answerable, in sight and with its caption
// whole on the window systems it meets, where a plain modal QMessageBox is
// not: each workaround with the reason for it and the test that shows it.
// Made by the Qt backend around the box it shows (RunUntilAnswered).
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <vector>

class QEvent;
class QMessageBox;
class QShortcut;
class QWindow;

namespace forms::qt {

// Keeps a shown message box answerable and in sight, wherever the window
// system puts the keyboard and whatever its frame offers.
//
// A compositor may give the keyboard to the blocked form when it is clicked
// (sway does), and Qt drops every key that reaches a blocked window: the
// keys a message box answers to (Enter, Escape, Space) are the box's
// wherever the keyboard is. Qt's own frame on Wayland draws minimise and
// maximise on every window, whatever its flags, and asks for them through
// the box's window, which is the only place where a minimise shows (Wayland
// never reports it back). A compositor keeps a minimised window out of
// sight until something brings it back, which would leave the form blocked
// with nothing on screen. So the box undoes both: maximised, it is
// restored; minimised, it is shown afresh.
//
// Tests: window.wayland.sway.*.session (Enter after a click on the form),
// window.x11_box (the same under openbox), window.wayland.weston.*.session
// (a minimise on Qt's frame).
class BoxKeeper final : public QObject {
 public:
  explicit BoxKeeper(QMessageBox& box);
  ~BoxKeeper() override;
  BoxKeeper(const BoxKeeper&) = delete;
  BoxKeeper& operator=(const BoxKeeper&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void UndoLater(Qt::WindowStates state);
  void Deliver(Qt::Key key);
  void Undo();

  QMessageBox& box_;
  std::vector<QShortcut*> shortcuts_;  // the box's children
  Qt::WindowStates asked_;
};

// Brings the box back over the form when the blocked form has taken the
// focus (a click on it, or under sway also the pointer moving onto it).
// Compositors that keep a child above its parent never let that happen
// (Weston, GNOME, KDE, every X11 window manager tried: the box keeps the
// focus), but sway raises a floating form over its box, which then vanishes
// behind it. Shown afresh, the box is mapped above the form again, with the
// keyboard. Once per activation of the form, after the box has had the
// focus back; and a compositor that hands the focus straight back to the
// form time after time (within 100 ms of the box's, more than three times
// running) is given up on, so the two cannot take turns for ever.
//
// Tests: window.wayland.sway.1.floating and window.wayland.sway.1.5.floating
// (a click on the floating form, the box back above it). No compositor here
// hands the focus straight back, so the rule that gives up is not tested.
class BoxRaiser final : public QObject {
 public:
  explicit BoxRaiser(QMessageBox& box);

 private:
  void FocusMoved(QWindow* focus);
  void ShowAfresh();

  QMessageBox& box_;
  bool shown_afresh_ = false;
  int straight_back_ = 0;      // activations of the form just after the box's
  QElapsedTimer box_focused_;  // since the box last took the focus
};

// Widens the box, which Qt makes only as wide as its text, so that a frame
// shows its caption whole: Qt's own frame (Weston, GNOME) and openbox cut a
// caption that does not fit between the frame's icon and its buttons (Qt's
// frame centres the caption, so room for both goes on each side). The room
// is reckoned in lines of the caption's font, in which the frame's icon
// and buttons grow with the screen's density as the caption does; the
// caption is measured in bold, as frames commonly draw it.
//
// Tests: ScreenScalingTest::boxShowsCaptionWhole (window.screen.*, under
// openbox at 96, 144 and 192 pixels per inch) and
// WaylandScalingTest::boxShowsCaptionWhole (window.wayland.*.layout).
void WidenForCaption(QMessageBox& box);

}  // namespace forms::qt
