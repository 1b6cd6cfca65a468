// The settings portal's contrast preference: the asynchronous first reads
// and the signal that tells of each change.
#include "settings_portal.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QMetaType>
#include <utility>

namespace forms::qt {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kContrast = QStringLiteral("contrast");
const QString kGnome = QStringLiteral("org.gnome.desktop.a11y.interface");
const QString kGnomeHighContrast = QStringLiteral("high-contrast");
const QString kReadOne = QStringLiteral("ReadOne");
const QString kRead = QStringLiteral("Read");
// A portal that has to be started first may take seconds; the form is
// drawn meanwhile, and switches when the answer comes.
constexpr int kAnswerMilliseconds = 10000;

// The portal wraps a value in one variant (ReadOne, SettingChanged) or two
// (Read).
QVariant Unwrapped(QVariant value) {
  while (value.metaType() == QMetaType::fromType<QDBusVariant>())
    value = value.value<QDBusVariant>().variant();
  return value;
}

}  // namespace

// Listening first, so that no change between the question and its answer
// is missed. From any sender: naming the portal would cost a round trip to
// the bus for its owner before the window opens.
PortalContrast::PortalContrast(std::function<void()> changed) : changed_(std::move(changed)) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  bus.connect(QString(), kPath, kInterface, QStringLiteral("SettingChanged"), this,
              SLOT(SettingChanged(QString, QString, QDBusVariant)));
  Ask(kReadOne, kAppearance, kContrast);
  Ask(kReadOne, kGnome, kGnomeHighContrast);
}

// ReadOne came with version 2 of the portal; older ones know only Read. A
// setting the portal does not have is an error too, and says nothing.
void PortalContrast::Ask(const QString& method, const QString& name_space, const QString& key) {
  QDBusMessage question = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
  question << name_space << key;
  auto* answer = new QDBusPendingCallWatcher(
      QDBusConnection::sessionBus().asyncCall(question, kAnswerMilliseconds), this);
  connect(answer, &QDBusPendingCallWatcher::finished, this,
          [this, method, name_space, key](QDBusPendingCallWatcher* call) {
            call->deleteLater();
            const QDBusPendingReply<QDBusVariant> reply = *call;
            if (!reply.isError()) {
              Take(name_space, key, reply.value().variant());
            } else if (reply.error().type() == QDBusError::UnknownMethod && method == kReadOne) {
              Ask(kRead, name_space, key);
            }
          });
}

void PortalContrast::SettingChanged(const QString& name_space, const QString& key,
                                    const QDBusVariant& value) {
  Take(name_space, key, value.variant());
}

// contrast is a number, 1 for higher contrast; GNOME's switch a boolean.
void PortalContrast::Take(const QString& name_space, const QString& key, const QVariant& value) {
  const QVariant setting = Unwrapped(value);
  const bool before = Higher();
  if (name_space == kAppearance && key == kContrast) {
    appearance_ = setting.metaType() == QMetaType::fromType<uint>() && setting.toUInt() == 1;
  } else if (name_space == kGnome && key == kGnomeHighContrast) {
    gnome_ = setting.metaType() == QMetaType::fromType<bool>() && setting.toBool();
  }
  if (Higher() != before && changed_) changed_();
}

}  // namespace forms::qt
