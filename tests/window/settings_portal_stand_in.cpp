// summa_settings_portal [NAMESPACE KEY VALUE]...: a stand-in for the
// desktop's settings portal on the session bus, for the window's tests.
//
// It owns org.freedesktop.portal.Desktop and answers ReadOne, Read and
// ReadAll of org.freedesktop.portal.Settings (version 2) with the settings
// it was started with; a VALUE of digits is an unsigned 32-bit number, as
// the portal's appearance settings are, "true" and "false" a boolean, as
// GNOME's own settings are, anything else a string. The tests
// drive it through an interface of its own, summa.test.SettingsStandIn:
// Change(s namespace, s key, v value) stores a setting and signals
// SettingChanged, as a portal does when the user switches a theme;
// SetVersion(u) makes it answer as that version of the portal (version 1
// has no ReadOne). Each call it answers is written to standard error.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMap>
#include <QStringList>
#include <QVariant>
#include <cstdio>
#include <utility>

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kStandIn = QStringLiteral("summa.test.SettingsStandIn");

using Namespaces = QMap<QString, QVariantMap>;

QVariant Variant(const QVariant& value) { return QVariant::fromValue(QDBusVariant(value)); }

class SettingsPortal final : public QDBusVirtualObject {
 public:
  explicit SettingsPortal(Namespaces settings) : settings_(std::move(settings)) {}

  QString introspect(const QString& /*path*/) const override {
    return QStringLiteral(
        "<interface name=\"org.freedesktop.portal.Settings\">"
        "<method name=\"ReadOne\"><arg type=\"s\" direction=\"in\"/>"
        "<arg type=\"s\" direction=\"in\"/><arg type=\"v\" direction=\"out\"/></method>"
        "<method name=\"Read\"><arg type=\"s\" direction=\"in\"/>"
        "<arg type=\"s\" direction=\"in\"/><arg type=\"v\" direction=\"out\"/></method>"
        "<method name=\"ReadAll\"><arg type=\"as\" direction=\"in\"/>"
        "<arg type=\"a{sa{sv}}\" direction=\"out\"/></method>"
        "<signal name=\"SettingChanged\"><arg type=\"s\"/><arg type=\"s\"/><arg type=\"v\"/>"
        "</signal><property name=\"version\" type=\"u\" access=\"read\"/></interface>"
        "<interface name=\"summa.test.SettingsStandIn\">"
        "<method name=\"Change\"><arg type=\"s\" direction=\"in\"/>"
        "<arg type=\"s\" direction=\"in\"/><arg type=\"v\" direction=\"in\"/></method>"
        "<method name=\"SetVersion\"><arg type=\"u\" direction=\"in\"/></method></interface>");
  }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    std::fprintf(stderr, "settings portal: %s.%s\n", qPrintable(message.interface()),
                 qPrintable(message.member()));
    connection.send(Answer(message, connection));
    return true;
  }

 private:
  QDBusMessage Answer(const QDBusMessage& message, const QDBusConnection& connection) {
    const QList<QVariant> arguments = message.arguments();
    const QString& member = message.member();
    const QString interface = message.interface();
    if (interface == kSettings && member == QLatin1String("ReadOne") && version_ >= 2)
      return Setting(message, false);
    if (interface == kSettings && member == QLatin1String("Read")) return Setting(message, true);
    if (interface == kSettings && member == QLatin1String("ReadAll"))
      return message.createReply(QVariant::fromValue(Matching(arguments.value(0).toStringList())));
    if (interface == QLatin1String("org.freedesktop.DBus.Properties") &&
        member == QLatin1String("Get") && arguments.value(1).toString() == QLatin1String("version"))
      return message.createReply(Variant(version_));
    if (interface == kStandIn && member == QLatin1String("Change")) {
      const QString name_space = arguments.value(0).toString();
      const QString key = arguments.value(1).toString();
      const QVariant value = arguments.value(2).value<QDBusVariant>().variant();
      settings_[name_space][key] = value;
      QDBusMessage changed = QDBusMessage::createSignal(kPath, kSettings, "SettingChanged");
      changed << name_space << key << Variant(value);
      connection.send(changed);
      return message.createReply();
    }
    if (interface == kStandIn && member == QLatin1String("SetVersion")) {
      version_ = arguments.value(0).toUInt();
      return message.createReply();
    }
    return message.createErrorReply(QDBusError::UnknownMethod, "no method " + member);
  }

  // Read wraps the value in a variant of its own, as the portal always has.
  QDBusMessage Setting(const QDBusMessage& message, bool wrapped_twice) const {
    const QString name_space = message.arguments().value(0).toString();
    const QString key = message.arguments().value(1).toString();
    const auto found = settings_.constFind(name_space);
    if (found == settings_.constEnd() || !found->contains(key)) {
      return message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                      "no setting " + name_space + " " + key);
    }
    const QVariant value = Variant(found->value(key));
    return message.createReply(wrapped_twice ? Variant(value) : value);
  }

  // The namespaces asked for: by name, by a name ending in "*" for all that
  // begin so, or all when none is named.
  Namespaces Matching(const QStringList& patterns) const {
    Namespaces found;
    for (auto entry = settings_.constBegin(); entry != settings_.constEnd(); ++entry) {
      bool wanted = patterns.isEmpty();
      for (const QString& pattern : patterns) {
        wanted = wanted || pattern == entry.key() ||
                 (pattern.endsWith('*') && entry.key().startsWith(pattern.chopped(1)));
      }
      if (wanted) found.insert(entry.key(), entry.value());
    }
    return found;
  }

  Namespaces settings_;
  uint version_ = 2;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  qDBusRegisterMetaType<Namespaces>();
  const QStringList arguments = QCoreApplication::arguments().mid(1);
  if (arguments.size() % 3 != 0) {
    std::fputs("usage: summa_settings_portal [NAMESPACE KEY VALUE]...\n", stderr);
    return 2;
  }
  Namespaces settings;
  for (qsizetype i = 0; i < arguments.size(); i += 3) {
    const QString& text = arguments[i + 2];
    bool number = false;
    const uint value = text.toUInt(&number);
    QVariant setting(text);
    if (number) setting = value;
    if (text == QLatin1String("true") || text == QLatin1String("false"))
      setting = text == QLatin1String("true");
    settings[arguments[i]][arguments[i + 1]] = setting;
  }
  SettingsPortal portal(settings);
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.registerVirtualObject(kPath, &portal) ||
      !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
    std::fprintf(stderr, "summa_settings_portal: cannot take the portal's name: %s\n",
                 qPrintable(bus.lastError().message()));
    return 1;
  }
  return QCoreApplication::exec();
}
