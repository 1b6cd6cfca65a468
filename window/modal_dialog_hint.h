// Tells GNOME's compositor that a window is a modal dialog of its parent,
// for the Qt versions that cannot say so themselves.
#pragma once

#include <QObject>
#include <memory>

class QWindow;

namespace forms::qt {

// Marks a shown Qt window on Wayland as a modal dialog through GNOME's own
// shell protocol (gtk_shell1, which mutter offers): mutter then centres it
// over its parent and keeps it above as GNOME's dialogs are, where it would
// otherwise place it beside the parent as an ordinary window. Qt from 6.8
// says the same through the dialog protocol (xdg_wm_dialog_v1) where the
// compositor offers that; Qt 6.4 has no word for it.
//
// Make it right after the window is first shown, before its first frame is
// drawn: the compositor places a window when it maps it. While it lives it
// marks the window again each time the window is shown afresh (a new map,
// placed anew). Does nothing on any other platform, on a compositor without
// gtk_shell1 (version 4 or later), or where the window's Wayland surface
// cannot be had.
class ModalDialogHint final : public QObject {
 public:
  explicit ModalDialogHint(QWindow& window);
  ModalDialogHint(const ModalDialogHint&) = delete;
  ModalDialogHint& operator=(const ModalDialogHint&) = delete;
  ModalDialogHint(ModalDialogHint&&) = delete;
  ModalDialogHint& operator=(ModalDialogHint&&) = delete;
  ~ModalDialogHint() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Connection;
  void Mark();

  QWindow& window_;
  std::unique_ptr<Connection> connection_;  // none where nothing is to be told
  bool marked_ = false;                     // the window's surface since its last show
};

}  // namespace forms::qt
