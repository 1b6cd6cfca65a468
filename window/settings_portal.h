// The desktop's contrast preference, as its settings portal tells every
// toolkit over the session bus (org.freedesktop.portal.Settings): the
// appearance setting "contrast" (1: higher contrast), and GNOME's own
// high-contrast switch, which GNOME's portal passes on also where it has no
// appearance setting for contrast yet (Debian 12's). Read once without
// waiting for the answer, then followed while the program runs.
#pragma once

#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <functional>

namespace forms::qt {

class PortalContrast final : public QObject {
  Q_OBJECT

 public:
  // changed runs each time the preference changes: when a first answer asks
  // for higher contrast, and at each change the portal signals. A session
  // without a bus or a portal, or a portal that says nothing of contrast,
  // is no preference, and nothing ever runs.
  explicit PortalContrast(std::function<void()> changed);

  // Whether the desktop asks for higher contrast, as far as it has said.
  bool Higher() const { return appearance_ || gnome_; }

 private slots:
  void SettingChanged(const QString& name_space, const QString& key, const QDBusVariant& value);

 private:
  // Asks the portal for a setting by one of its two methods for reading one.
  void Ask(const QString& method, const QString& name_space, const QString& key);
  void Take(const QString& name_space, const QString& key, const QVariant& value);

  std::function<void()> changed_;
  bool appearance_ = false;  // contrast 1
  bool gnome_ = false;       // high-contrast true
};

}  // namespace forms::qt
