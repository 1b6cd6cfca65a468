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
# the theme. HOME and the XDG directories are fresh, so that nothing of the
# user's settings is read; all goes at the end. Exits with the command's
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
  gtk_theme=
  case $theme in
    breeze-dark) desktop=KDE ;;
    gnome-dark) desktop=GNOME gtk_theme=Adwaita:dark ;;
    *) echo "unknown theme $theme" >&2; exit 2 ;;
  esac
  work=$(mktemp -d)
  mkdir -m 700 "$work/run"
  mkdir -p "$work/config"
  [ "$theme" = breeze-dark ] && cp "$(dirname "$0")/breeze-dark.kdeglobals" "$work/config/kdeglobals"
  HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache \
    XDG_RUNTIME_DIR=$work/run XDG_CURRENT_DESKTOP=$desktop KDE_SESSION_VERSION=5 \
    GTK_THEME=$gtk_theme SUMMA_DESKTOP_THEME=$theme LC_ALL=C.UTF-8 \
    dbus-run-session -- sh "$0" --in-session "$@"
  status=$?
  rm -rf "$work"
  exit $status
fi
shift
[ "$SUMMA_DESKTOP_THEME" = breeze-dark ] || unset KDE_SESSION_VERSION
[ -n "$GTK_THEME" ] || unset GTK_THEME
portal_program=$1
shift

. "$(dirname "$0")/../support/wait.sh"

portal_on_bus() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.portal.Desktop 2>/dev/null |
    grep -q "boolean true"
}

"$portal_program" org.freedesktop.appearance color-scheme 1 \
  org.freedesktop.appearance contrast 0 &
portal=$!
trap 'kill $portal 2>/dev/null' EXIT
wait_until -p "$portal" 20 "the settings portal on the bus" portal_on_bus || exit 1
"$@"
