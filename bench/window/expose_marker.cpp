// The first-expose marker, as an application-wide event filter: it sees the
// expose event of every window before the window itself does.
#include "expose_marker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>
#include <cstdio>

namespace {

class ExposeMarker final : public QObject {
 public:
  using QObject::QObject;

 private:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Expose) return false;
    const auto* window = qobject_cast<QWindow*>(watched);
    if (window == nullptr || !window->isExposed()) return false;
    std::fputs("exposed\n", stdout);
    std::fflush(stdout);
    QCoreApplication::instance()->removeEventFilter(this);
    QCoreApplication::exit(0);
    return false;
  }
};

}  // namespace

void QuitOnFirstExpose() {
  QCoreApplication* application = QCoreApplication::instance();
  application->installEventFilter(new ExposeMarker(application));
}
