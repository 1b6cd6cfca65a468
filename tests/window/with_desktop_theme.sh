#!/bin/sh
# with_desktop_theme.sh THEME PORTAL COMMAND [ARGUMENT...]: runs the command
# as a program on a desktop with a dark theme, in a D-Bus session of its own
# where PORTAL (summa_settings_portal) stands in for the desktop's settings
# portal, as a desktop session has one:
#   breeze-dark  KDE Plasma 5 with Breeze Dark: its colours in kdeglobals
#                (breeze-dark.kdeglobals), which Qt's KDE theme reads under
#                XDG_CURRENT_DESKTOP=KDE and KDE_SESSION_VERSION=5, and the
#                portal's colour scheme "prefer dark"
#   gnome-dark   GNOME with a dark GTK theme (Adwaita's dark variant,
#                GTK_THEME=Adwaita:dark), which Qt's GTK platform theme
#                (qt6-gtk-platformtheme) makes its palette under
#                XDG_CURRENT_DESKTOP=GNOME, and the portal's colour scheme
#                "prefer dark" (color-scheme 1), which Qt 6.8's GTK theme reads
# The portal says "no preference" for contrast until a test changes it
# (summa.test.SettingsStandIn.Change). SUMMA_DESKTOP_THEME tells the command
# the theme. The session is a fresh one (tests/support/fresh_session.sh), so
# that nothing of the user's settings is read. Exits with the command's
# status; 77 (skipped) when dbus-run-session or dbus-send is missing, or for
# gnome-dark Qt's GTK platform theme.
for program in dbus-run-session dbus-send; do
  command -v "$program" >/dev/null || { echo "no $program: skipped"; exit 77; }
done
if [ "$1" = gnome-dark ] && ! ls /usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so >/dev/null 2>&1; then
  echo "no Qt GTK platform theme (qt6-gtk-platformtheme): skipped"
  exit 77
fi

if [ "$1" != --in-session ]; then
  theme=$1
  shift
  case $theme in
    breeze-dark) desktop="XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5" ;;
    gnome-dark) desktop="XDG_CURRENT_DESKTOP=GNOME GTK_THEME=Adwaita:dark" ;;
    *) echo "unknown theme $theme" >&2; exit 2 ;;
  esac
  # shellcheck disable=SC2086 # the theme's NAME=VALUE pairs, one word each
  exec sh "$(dirname "$0")/../support/fresh_session.sh" $desktop SUMMA_DESKTOP_THEME="$theme" \
    sh "$0" --in-session "$@"
fi
shift
[ "$SUMMA_DESKTOP_THEME" = breeze-dark ] || unset KDE_SESSION_VERSION
[ "$SUMMA_DESKTOP_THEME" = gnome-dark ] || unset GTK_THEME
if [ "$SUMMA_DESKTOP_THEME" = breeze-dark ]; then
  mkdir -p "$XDG_CONFIG_HOME"
  cp "$(dirname "$0")/breeze-dark.kdeglobals" "$XDG_CONFIG_HOME/kdeglobals"
fi
portal_program=$1
shift

. "$(dirname "$0")/../support/teardown.sh"
. "$(dirname "$0")/../support/wait.sh"

portal_on_bus() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.portal.Desktop 2>/dev/null |
    grep -q "boolean true"
}

"$portal_program" org.freedesktop.appearance color-scheme 1 \
  org.freedesktop.appearance contrast 0 &
portal=$!
stop_at_exit "$portal"
wait_until -p "$portal" 20 "the settings portal on the bus" portal_on_bus || exit 1
"$@"
