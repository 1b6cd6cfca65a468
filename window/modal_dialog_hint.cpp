// The modal-dialog mark for GNOME's compositor: gtk_shell1's
// gtk_surface1.set_modal, sent on a queue of its own over Qt's Wayland
// connection. Three requests are sent (get_gtk_surface, set_modal,
// release); the others are declared because a request's number on the wire
// is its place in the list, and the events so that the connection can read
// them. None is handled.
#include "modal_dialog_hint.h"

#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>
#include <cstdint>
#include <cstring>

namespace forms::qt {

namespace {

// The requests sent, by their numbers on the wire.
constexpr std::uint32_t kGetGtkSurface = 0;
constexpr std::uint32_t kSetModal = 1;
constexpr std::uint32_t kRelease = 5;
// gtk_surface1.release came in version 4: without it a surface could be
// marked once only, and the box is shown afresh at times.
constexpr std::uint32_t kLowestVersion = 4;

// The two interfaces as libwayland reads them: message names, argument
// signatures (a leading number is the version a message came in) and the
// interfaces of object arguments. libwayland takes the type lists as
// writable, so the tables live in one object made on first use.
struct GtkShellProtocol {
  const wl_interface* no_types[6] = {};
  const wl_interface* get_gtk_surface_types[2] = {&surface, &wl_surface_interface};
  wl_message shell_requests[1] = {{"get_gtk_surface", "no", get_gtk_surface_types}};
  wl_message shell_events[1] = {{"capabilities", "u", no_types}};
  wl_message surface_requests[6] = {
      {"set_dbus_properties", "?s?s?s?s?s?s", no_types},
      {"set_modal", "", no_types},
      {"unset_modal", "", no_types},
      {"present", "u", no_types},
      {"request_focus", "3?s", no_types},
      {"release", "4", no_types},
  };
  wl_message surface_events[2] = {{"configure", "a", no_types},
                                  {"configure_edges", "2a", no_types}};
  wl_interface shell = {"gtk_shell1", kLowestVersion, 1, shell_requests, 1, shell_events};
  wl_interface surface = {"gtk_surface1", kLowestVersion, 6, surface_requests, 2, surface_events};

  static GtkShellProtocol& Get() {
    static GtkShellProtocol protocol;
    return protocol;
  }
};

void* NativeResource(const QByteArray& name, QWindow* window) {
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  if (native == nullptr) return nullptr;
  return window != nullptr ? native->nativeResourceForWindow(name, window)
                           : native->nativeResourceForIntegration(name);
}

wl_proxy* AsProxy(void* object) { return static_cast<wl_proxy*>(object); }

}  // namespace

// A private event queue over Qt's connection, so that Qt's own dispatching
// never meets these objects, and gtk_shell1 bound on it.
struct ModalDialogHint::Connection {
  wl_display* display = nullptr;
  wl_event_queue* queue = nullptr;
  wl_display* display_on_queue = nullptr;  // a wrapper: requests made through it use the queue
  wl_registry* registry = nullptr;
  wl_proxy* shell = nullptr;

  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  explicit Connection(wl_display* qts) : display(qts), queue(wl_display_create_queue(qts)) {
    display_on_queue = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(AsProxy(display_on_queue), queue);
    registry = wl_display_get_registry(display_on_queue);
    static const wl_registry_listener kListener = {&Connection::Global, &Connection::GlobalGone};
    wl_registry_add_listener(registry, &kListener, this);
    wl_display_roundtrip_queue(display, queue);
  }

  ~Connection() {
    if (shell != nullptr) wl_proxy_destroy(shell);
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(display_on_queue);
    wl_event_queue_destroy(queue);
  }

  // Marks the window's current surface: a gtk_surface1 lives just long
  // enough to carry the mark, which the compositor keeps for the window.
  void Mark(wl_surface* surface) const {
    wl_proxy* gtk_surface =
        wl_proxy_marshal_flags(shell, kGetGtkSurface, &GtkShellProtocol::Get().surface,
                               wl_proxy_get_version(shell), 0, nullptr, surface);
    wl_proxy_marshal_flags(gtk_surface, kSetModal, nullptr, wl_proxy_get_version(gtk_surface), 0);
    wl_proxy_marshal_flags(gtk_surface, kRelease, nullptr, wl_proxy_get_version(gtk_surface),
                           WL_MARSHAL_FLAG_DESTROY);
    wl_display_flush(display);
  }

  static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t version) {
    auto* self = static_cast<Connection*>(data);
    if (self->shell != nullptr || std::strcmp(interface, GtkShellProtocol::Get().shell.name) != 0 ||
        version < kLowestVersion) {
      return;
    }
    self->shell =
        AsProxy(wl_registry_bind(registry, name, &GtkShellProtocol::Get().shell, kLowestVersion));
  }
  static void GlobalGone(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}
};

ModalDialogHint::ModalDialogHint(QWindow& window) : window_(window) {
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
  auto* display = static_cast<wl_display*>(NativeResource("wl_display", nullptr));
  if (display == nullptr) return;
  auto connection = std::make_unique<Connection>(display);
  if (connection->shell == nullptr) return;
  connection_ = std::move(connection);

  if (window.isVisible()) Mark();
  window.installEventFilter(this);
}

ModalDialogHint::~ModalDialogHint() { window_.removeEventFilter(this); }

void ModalDialogHint::Mark() {
  if (auto* surface = static_cast<wl_surface*>(NativeResource("surface", &window_))) {
    connection_->Mark(surface);
    marked_ = true;
  }
}

// Each show maps the window afresh, with a new surface, and the compositor
// places it again. The new surface exists only once the show is under way
// (visibleChanged comes before it), so the mark goes with the first expose
// after a show, which comes before Qt draws the window's first frame.
bool ModalDialogHint::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && connection_ != nullptr) {
    if (event->type() == QEvent::Hide) {
      marked_ = false;
    } else if (event->type() == QEvent::Expose && !marked_ && window_.isExposed()) {
      Mark();
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace forms::qt
